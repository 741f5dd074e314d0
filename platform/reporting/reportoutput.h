#pragma once
// Output of recorded pages: replayed on a PDF writer or a system printer.
#include "platform/reporting/displaylist.h"
#include "platform/reporting/report.h"
#include "platform/system/result.h"

#include <vector>

class QPagedPaintDevice;

namespace reporting {

/// Writes the pages to a PDF file; fails when the file cannot be written.
sys::Result<void> writePdf(const std::vector<Page> &pages, const QString &path, const QString &title);

/// Replays the pages on an open paged device, one page per page; used by both outputs.
sys::Result<void> renderPages(const std::vector<Page> &pages, QPagedPaintDevice &device);

/// Prints the pages on the catalogue printer of `settings`. The PDF printer writes
/// settings.outputFileName, asking for a file through the prompt service when it is empty.
sys::Result<void> printPages(const std::vector<Page> &pages, const PrinterSettings &settings, const QString &title);

} // namespace reporting
