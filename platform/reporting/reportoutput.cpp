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

QPageLayout layoutFor(const Page &page)
{
    const QSizeF mm = page.size / kUnitsPerMm;
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

sys::Result<void> renderPages(const std::vector<Page> &pages, QPagedPaintDevice &device)
{
    if (pages.empty())
        return {};
    device.setPageLayout(layoutFor(pages.front()));
    QPainter painter;
    if (!painter.begin(&device))
        return sys::makeError(sys::ErrorCode::WriteFailed, QStringLiteral("The printer could not be opened"));
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(layoutFor(pages[i]));
            device.newPage();
        }
        // Whole paper from its top left: margins are already part of the display list.
        const double scale = device.logicalDpiX() / kUnitsPerInch;
        renderPage(pages[i], painter, scale);
    }
    if (!painter.end())
        return sys::makeError(sys::ErrorCode::WriteFailed, QStringLiteral("The printer could not finish the document"));
    return {};
}

sys::Result<void> writePdf(const std::vector<Page> &pages, const QString &path, const QString &title)
{
    if (path.isEmpty())
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("No file name for the PDF output"));
    // The document is made in memory and saved in one piece, so that a failed print
    // leaves an earlier file as it was.
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Pranzel"));
        writer.setResolution(600);
        if (pages.empty()) {
            // An empty report still gives a valid, blank document.
            QPainter blank(&writer);
        } else if (auto result = renderPages(pages, writer); !result) {
            return result.error().withContext(path);
        }
    }
    if (document.isEmpty())
        return sys::makeError(sys::ErrorCode::WriteFailed, QStringLiteral("The PDF file could not be written"), path);
    return text::saveFile(path, document);
}

sys::Result<void> printPages(const std::vector<Page> &pages, const PrinterSettings &settings, const QString &title)
{
    const PrinterEntry *entry = PrinterCatalogue::instance().entry(settings.printerIndex);
    if (!entry)
        return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("No such printer"), QString::number(settings.printerIndex));
    if (entry->pdf) {
        QString path = settings.outputFileName;
        if (path.isEmpty()) {
            sys::FileRequest request;
            request.title = title;
            request.fileName = title.isEmpty() ? QStringLiteral("report.pdf") : title + QStringLiteral(".pdf");
            request.filter = QStringLiteral("PDF (*.pdf)");
            request.defaultSuffix = QStringLiteral("pdf");
            path = sys::prompts().saveFileName(request);
            if (path.isEmpty())
                return sys::makeError(sys::ErrorCode::Cancelled, QStringLiteral("Printing cancelled"));
        }
        return writePdf(pages, path, title);
    }
    QPrinter printer(QPrinterInfo::printerInfo(entry->name), QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setCopyCount(std::max(1, settings.copies));
    if (!printer.isValid())
        return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("The printer is not available"), entry->name);
    return renderPages(pages, printer);
}

} // namespace reporting
