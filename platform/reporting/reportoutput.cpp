/*
 * Replays recorded pages on a paged paint device. PageRenderer sets the device's page layout
 * whenever the page size changes, opens the painter on the first page and starts a new device page
 * for each later one. PrintJob puts a renderer over either a QPdfWriter writing into an in-memory
 * buffer or a QPrinter; pages are added one by one, then finish() ends the printer job, or ends
 * the PDF and saves the bytes to a path, asking for one when none was given. abort(), and the
 * destructor of an unfinished job that drew pages, drop everything. The free functions run a whole
 * store through these, wrapping a vector of pages in a store first.
 */
#include "platform/reporting/reportoutput.h"

#include "platform/reporting/printercatalogue.h"
#include "platform/system/prompt.h"

#include "platform/text/safesave.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace reporting {

namespace {

// QPageSize gets the upright size and the orientation the turn, so a 297 × 210 mm page becomes a
// 210 × 297 mm size in landscape; margins are zero.
QPageLayout layoutFor(const QSizeF &units)
{
    const QSizeF mm = units / kUnitsPerMm;
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Draws pages one after the other on an open paged device.
class PageRenderer {
public:
    explicit PageRenderer(QPagedPaintDevice &device) : m_device(device) {}
    ~PageRenderer()
    {
        if (m_painter.isActive())
            m_painter.end();
    }

    int pageCount() const { return m_pages; }

    sys::Result<void> add(const PageStore &pages, int page)
    {
        // Pages of one size, the usual case, set the device's layout once.
        const QSizeF size = pages.pageSize(page);
        // On later pages the layout is set before newPage(), so it applies to the page being
        // started.
        if (m_pages == 0 || size != m_size) {
            m_device.setPageLayout(layoutFor(size));
            m_size = size;
        }
        if (m_pages == 0) {
            // A painter that fails to begin leaves the count at 0, so a later add() tries to begin
            // again.
            if (!m_painter.begin(&m_device))
                return sys::makeError(sys::ErrorCode::WriteFailed, QStringLiteral("The printer could not be opened"));
        } else {
            m_device.newPage();
        }
        // Whole paper from its top left: margins are already part of the display list.
        pages.render(page, m_painter, m_device.logicalDpiX() / kUnitsPerInch);
        ++m_pages;
        return {};
    }

    sys::Result<void> end()
    {
        // With no page drawn the painter never began, and end() succeeds doing nothing.
        if (m_painter.isActive() && !m_painter.end())
            return sys::makeError(sys::ErrorCode::WriteFailed, QStringLiteral("The printer could not finish the document"));
        return {};
    }

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    QSizeF m_size;
    int m_pages = 0;
};

} // namespace

namespace {

PageStore storeOf(const std::vector<Page> &pages)
{
    PageStore store(PageStore::Use::Pass);
    for (const Page &page : pages)
        store.addPage(page);
    return store;
}

} // namespace

sys::Result<void> renderPages(const PageStore &pages, QPagedPaintDevice &device)
{
    PageRenderer renderer(device);
    for (int page = 0; page < pages.pageCount(); ++page)
        if (auto added = renderer.add(pages, page); !added)
            return added;
    return renderer.end();
}

sys::Result<void> renderPages(const std::vector<Page> &pages, QPagedPaintDevice &device)
{
    return renderPages(storeOf(pages), device);
}

struct PrintJob::Impl {
    QString title;
    // The PDF printer: the document in memory, saved in one piece by finish(), so
    // that a failed print leaves an earlier file as it was.
    bool pdf = false;
    QString path; ///< empty: asked for in finish()
    QByteArray document;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<PageRenderer> renderer; ///< declared last: ends before its device goes

    void openPdf()
    {
        pdf = true;
        // The chain is buffer over document, writer over buffer, renderer over writer; abort() and
        // finish() tear it down renderer first.
        buffer = std::make_unique<QBuffer>(&document);
        buffer->open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(buffer.get());
        writer->setTitle(title);
        writer->setCreator(QStringLiteral("Pranzel"));
        // This resolution is what add() reads back as logicalDpiX for its scale.
        writer->setResolution(600);
        renderer = std::make_unique<PageRenderer>(*writer);
    }
};

PrintJob::PrintJob(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

PrintJob::~PrintJob()
{
    // A job that drew pages but never finished (finish() resets the renderer) is aborted, so
    // nothing is saved.
    if (d->renderer && d->renderer->pageCount() > 0)
        abort();
}

sys::Result<std::unique_ptr<PrintJob>> PrintJob::openPdf(const QString &path, const QString &title)
{
    // Only a direct PDF job needs its path now; through open() an empty path is asked for in
    // finish().
    if (path.isEmpty())
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("No file name for the PDF output"));
    auto impl = std::make_unique<Impl>();
    impl->title = title;
    impl->path = path;
    impl->openPdf();
    return std::unique_ptr<PrintJob>(new PrintJob(std::move(impl)));
}

sys::Result<std::unique_ptr<PrintJob>> PrintJob::open(const PrinterSettings &settings, const QString &title)
{
    const PrinterEntry *entry = PrinterCatalogue::instance().entry(settings.printerIndex);
    if (!entry)
        return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("No such printer"), QString::number(settings.printerIndex));
    auto impl = std::make_unique<Impl>();
    impl->title = title;
    if (entry->pdf) {
        impl->path = settings.outputFileName;
        impl->openPdf();
    } else {
        impl->printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(entry->name), QPrinter::HighResolution);
        impl->printer->setDocName(title);
        // Zero or negative copies print once.
        impl->printer->setCopyCount(std::max(1, settings.copies));
        if (!impl->printer->isValid())
            return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("The printer is not available"), entry->name);
        impl->renderer = std::make_unique<PageRenderer>(*impl->printer);
    }
    return std::unique_ptr<PrintJob>(new PrintJob(std::move(impl)));
}

sys::Result<void> PrintJob::addPage(const PageStore &pages, int page)
{
    if (auto added = d->renderer->add(pages, page); !added)
        return d->pdf && !d->path.isEmpty() ? added.error().withContext(d->path) : added.error();
    return {};
}

sys::Result<void> PrintJob::addPage(const Page &page)
{
    PageStore store(PageStore::Use::Pass);
    store.addPage(page);
    return addPage(store, 0);
}

void PrintJob::abort()
{
    // The printer's job is abandoned only when painting on it began.
    if (d->printer && d->renderer && d->renderer->pageCount() > 0)
        d->printer->abort();
    // Renderer before writer: its painter ends while the writer still exists.
    d->renderer.reset();
    d->writer.reset();
    // Nothing is left to save; a later finish() fails as abandoned.
    d->document.clear();
}

sys::Result<void> PrintJob::finish()
{
    if (!d->renderer)
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("The print was abandoned"));
    if (!d->pdf) {
        // A second finish() finds no renderer and fails as abandoned.
        const auto ended = d->renderer->end();
        d->renderer.reset();
        return ended;
    }
    if (d->renderer->pageCount() == 0) {
        // An empty report still gives a valid, blank document.
        QPainter blank(d->writer.get());
    } else if (auto ended = d->renderer->end(); !ended) {
        return d->path.isEmpty() ? ended : ended.error().withContext(d->path);
    }
    d->renderer.reset();
    d->writer.reset();
    // Empty bytes once the writer is gone mean nothing was written.
    if (d->document.isEmpty())
        return sys::makeError(sys::ErrorCode::WriteFailed, QStringLiteral("The PDF file could not be written"), d->path);
    QString path = d->path;
    if (path.isEmpty()) {
        sys::FileRequest request;
        request.title = d->title;
        // Example: title Sales suggests Sales.pdf; no title suggests report.pdf.
        request.fileName = d->title.isEmpty() ? QStringLiteral("report.pdf") : d->title + QStringLiteral(".pdf");
        request.filter = QStringLiteral("PDF (*.pdf)");
        request.defaultSuffix = QStringLiteral("pdf");
        path = sys::prompts().saveFileName(request);
        // A cancelled dialog saves nothing and reports Cancelled.
        if (path.isEmpty())
            return sys::makeError(sys::ErrorCode::Cancelled, QStringLiteral("Printing cancelled"));
    }
    return text::saveFile(path, d->document);
}

namespace {

sys::Result<void> printAll(sys::Result<std::unique_ptr<PrintJob>> job, const PageStore &pages)
{
    if (!job)
        return job.error();
    // The first failing page ends the loop; the job then goes out of scope with pages drawn, so
    // its destructor aborts it.
    for (int page = 0; page < pages.pageCount(); ++page)
        if (auto added = (*job)->addPage(pages, page); !added)
            return added;
    return (*job)->finish();
}

} // namespace

sys::Result<void> writePdf(const PageStore &pages, const QString &path, const QString &title)
{
    return printAll(PrintJob::openPdf(path, title), pages);
}

sys::Result<void> writePdf(const std::vector<Page> &pages, const QString &path, const QString &title)
{
    return writePdf(storeOf(pages), path, title);
}

sys::Result<void> printPages(const PageStore &pages, const PrinterSettings &settings, const QString &title)
{
    return printAll(PrintJob::open(settings, title), pages);
}

sys::Result<void> printPages(const std::vector<Page> &pages, const PrinterSettings &settings, const QString &title)
{
    return printPages(storeOf(pages), settings, title);
}

} // namespace reporting
