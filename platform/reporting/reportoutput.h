#pragma once
// Output of recorded pages: replayed on a PDF writer or a system printer.
#include "platform/reporting/displaylist.h"
#include "platform/reporting/pagestore.h"
#include "platform/reporting/report.h"
#include "platform/system/result.h"

#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace reporting {

/// A print that takes the pages one by one while the run makes them, so that a
/// finished page can be dropped at once. The PDF printer makes its document in memory
/// and saves it in finish(); a failed run saves nothing and a printer's job is abandoned.
class PrintJob {
public:
    /// A job for the catalogue printer of settings; fails when there is no such printer
    /// or it is not available. The PDF file is asked for, when settings name none, in finish().
    static sys::Result<std::unique_ptr<PrintJob>> open(const PrinterSettings &settings, const QString &title);
    /// A job that writes a PDF file.
    static sys::Result<std::unique_ptr<PrintJob>> openPdf(const QString &path, const QString &title);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    /// Draws one page on the device; the first page opens the painter.
    sys::Result<void> addPage(const PageStore &pages, int page);
    sys::Result<void> addPage(const Page &page);
    /// Ends the document: a PDF is saved (an empty one as a blank page), a printer's job sent.
    sys::Result<void> finish();
    /// Drops what was drawn: no file is written, the printer's job is abandoned.
    void abort();

private:
    struct Impl;
    explicit PrintJob(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

/// Writes the pages to a PDF file; fails when the file cannot be written.
sys::Result<void> writePdf(const PageStore &pages, const QString &path, const QString &title);
sys::Result<void> writePdf(const std::vector<Page> &pages, const QString &path, const QString &title);

/// Replays the pages on an open paged device, one page per page; used by both outputs.
sys::Result<void> renderPages(const PageStore &pages, QPagedPaintDevice &device);
sys::Result<void> renderPages(const std::vector<Page> &pages, QPagedPaintDevice &device);

/// Prints the pages on the catalogue printer of `settings`. The PDF printer writes
/// settings.outputFileName, asking for a file through the prompt service when it is empty.
sys::Result<void> printPages(const PageStore &pages, const PrinterSettings &settings, const QString &title);
sys::Result<void> printPages(const std::vector<Page> &pages, const PrinterSettings &settings, const QString &title);

} // namespace reporting
