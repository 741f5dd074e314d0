// Recorded pages written through the PDF printer and read back with poppler and zbar.
#include "platform/reporting/band.h"
#include "platform/reporting/barcode.h"
#include "platform/reporting/printercatalogue.h"
#include "platform/reporting/recordingpainter.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"
#include "platform/reporting/reportoutput.h"
#include "testsupport/scriptedprompts.h"

#include "platform/text/safesave.h"
#include "testsupport/testfiles.h"
#include <QDir>
#include <cerrno>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace reporting;

namespace {

// Starts the program and waits up to 60 seconds. It returns only what the program wrote to
// standard output, decoded as UTF-8, and returns an empty string if the program does not finish in
// time or cannot be started, so callers see a missing result as missing text.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Looks the program up on the executable search path, so tests can skip instead of failing on
// machines without poppler or zbar.
bool have(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

/// A one-band report with a title, a rectangle and a barcode.
struct SmallReport {
    // Builds one detail band 60 high holding a 14-point title, a rectangle and a barcode. All
    // three are created with new and given the band as parent, and nothing here deletes them. The
    // caption and the barcode text are the strings the PDF test later searches for in the
    // extracted text and in the decoded barcode.
    SmallReport()
    {
        report.setObjectName("Small");
        report.setReportTitle("Small report");
        auto *band = new Band(BandType::Detail, &report);
        band->setHeight(60);
        auto *title = new Label(band);
        title->setObjectName("Title");
        title->setCaption("Cutting report 4711");
        QFont font("Arial");
        font.setPointSizeF(14);
        title->setFont(font);
        title->setGeometry(QRectF(0, 0, 100, 8));
        auto *box = new Shape(band);
        box->setGeometry(QRectF(0, 10, 120, 40));
        barcode = new Barcode(band);
        barcode->setObjectName("BarCode1");
        barcode->setText("0700001");
        barcode->setGeometry(QRectF(5, 15, 90, 25));
    }
    Report report;
    // Points at the barcode inside the report's band, so tests can reach it without searching the
    // band.
    Barcode *barcode = nullptr;
};

} // namespace

// Checks the catalogue's rules: the PDF printer is always listed, entry(-1) still yields an entry,
// and an index past the end is kept below count().
TEST(Output, PdfPrinterIsAlwaysInTheCatalogue)
{
    PrinterCatalogue &catalogue = PrinterCatalogue::instance();
    // indexOf gives a negative value for an unknown name, so the assertion stops the test before
    // entry() is called with it.
    const int pdf = catalogue.indexOf(PrinterCatalogue::pdfPrinterName());
    ASSERT_GE(pdf, 0);
    EXPECT_TRUE(catalogue.entry(pdf)->pdf);
    EXPECT_EQ(catalogue.names().size(), catalogue.count());
    EXPECT_NE(catalogue.entry(-1), nullptr);
    catalogue.setCurrentIndex(catalogue.count() + 5);
    EXPECT_LT(catalogue.currentIndex(), catalogue.count());
}

// Prints the small report to a real PDF, then checks it three ways: the texts with pdftotext, the
// ink with a pdftoppm raster, and, if zbarimg is present, the barcode by decoding the raster.
TEST(Output, PrintedPdfHoldsTheTextsAndADecodableBarcode)
{
    if (!have("pdftotext") || !have("pdftoppm"))
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    SmallReport small;
    const QString pdf = dir.filePath("small.pdf");
    // Selects the PDF printer and gives it a file name, so print() writes directly without asking
    // for one; compare the cancel test below.
    small.report.printerSettings().printerIndex = PrinterCatalogue::instance().indexOf(PrinterCatalogue::pdfPrinterName());
    small.report.printerSettings().outputFileName = pdf;
    ASSERT_TRUE(small.report.print());

    // The "-" argument sends the extracted text to standard output, where run() collects it.
    const QString text = run("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("Cutting report 4711")) << text.toStdString();
    EXPECT_TRUE(text.contains("0700001")) << text.toStdString();

    // With -singlefile, pdftoppm renders only the first page and adds no page number to the name,
    // so the image is exactly page.png.
    run("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, dir.filePath("page")});
    QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // 210 mm / 25.4 × 150 dpi = 1240.2 pixels, so the page was laid out as A4 portrait.
    EXPECT_NEAR(page.width(), 1240, 2); // A4 at 150 dpi
    // Samples every second row and column and counts pixels with grey below 128. More than 500
    // dark samples means the rectangle and the bars were really drawn, not just the text.
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 500);
    if (have("zbarimg")) {
        // -q drops zbar's summary line. Each result line reads type:data, so the string also
        // proves the bars were read as Code 39.
        const QString decoded = run("zbarimg", {"-q", dir.filePath("page.png")});
        EXPECT_TRUE(decoded.contains("CODE-39:0700001")) << decoded.toStdString();
    }
}

// With no output file, printing to PDF asks for a name. The scripted prompt answers with an empty
// name, which print() must report as Cancelled after asking exactly once.
TEST(Output, PdfPrinterWithoutFileAsksAndHonoursCancel)
{
    testsupport::ScriptedPrompts prompts;
    SmallReport small;
    small.report.printerSettings().printerIndex = PrinterCatalogue::instance().indexOf(PrinterCatalogue::pdfPrinterName());
    prompts.answerFile(QString());
    auto result = small.report.print();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, sys::ErrorCode::Cancelled);
    ASSERT_EQ(prompts.fileRequests().size(), 1);
}

// prepare() lays out the pages without printing, so writePdf is tested on its own. A path under a
// folder that does not exist must give WriteFailed, not a crash or success.
TEST(Output, UnwritablePdfFails)
{
    SmallReport small;
    ASSERT_TRUE(small.report.prepare());
    auto result = writePdf(small.report.pages(), "/nonexistent-folder/x/report.pdf", "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, sys::ErrorCode::WriteFailed);
}

// Writes a good PDF, then makes every low-level write fail with ENOSPC. The second writePdf must
// fail and leave the first file byte for byte, with no temporary file beside it.
TEST(Output, AFailedPdfLeavesTheEarlierFile)
{
    QTemporaryDir dir;
    SmallReport small;
    ASSERT_TRUE(small.report.prepare());
    const QString path = dir.filePath("report.pdf");
    ASSERT_TRUE(writePdf(small.report.pages(), path, "x"));
    const QByteArray earlier = testsupport::readAll(path);
    ASSERT_TRUE(earlier.startsWith("%PDF"));
    // A full disk half way.
    text::setWriteFunctionForTesting([](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    auto result = writePdf(small.report.pages(), path, "other title");
    // The hook is cleared before any assertion, because a failing ASSERT returns at once and would
    // leave every later write in the process failing.
    text::setWriteFunctionForTesting(nullptr);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, sys::ErrorCode::WriteFailed);
    EXPECT_EQ(testsupport::readAll(path), earlier);
    // A temporary file written beside the target and not removed would show up here as a second
    // entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"}) << "no temporary file left";
}

// The device-unit result is 10 × 254 / 72 ≈ 35.28 tenths of a millimetre: the 10-point font must
// come out as 10 real points tall on a 1200-dpi device that is painted in tenth-millimetre units.
TEST(Output, FontSizesAreConvertedPerDevice)
{
    // 10 points on a 1200-dpi device, painted in tenths of a millimetre, is 35.3 units tall.
    EXPECT_NEAR(pointsForDevice(10, 1200) * 1200 / 72.0, 10 * 254 / 72.0, 1e-9);
    // toFont reads the target's vertical resolution: at 300 dpi, 12 points becomes 12 × 254 / 300
    // ≈ 10.16 points.
    FontSpec spec;
    spec.points = 12;
    QImage image(100, 100, QImage::Format_RGB32);
    image.setDotsPerMeterY(int(300 / 0.0254));
    EXPECT_NEAR(spec.toFont(&image).pointSizeF(), 12 * 254.0 / 300, 0.01);
}

// drawCode39 must draw the bars and the readable text for valid input, with more than 20
// rectangles or paths. For text holding characters it does not accept, it must return false before
// drawing anything, which the empty op list shows.
TEST(Output, BarcodeDrawsBarsAndRefusesBadText)
{
    RecordingPainter recorder;
    ASSERT_TRUE(drawCode39(recorder.painter(), QRectF(0, 0, 900, 250), "0700001"));
    auto drawing = recorder.finish();
    EXPECT_GT(drawing->count(DrawOp::Kind::Rects) + drawing->count(DrawOp::Kind::Path), 20);
    EXPECT_TRUE(drawing->texts().join("").contains("0700001"));

    RecordingPainter bad;
    auto result = drawCode39(bad.painter(), QRectF(0, 0, 900, 250), QString::fromUtf8("a\xc3\xa8?"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(bad.finish()->ops.empty());
}

// Records a red line and a text, then replays them at four pixels per unit. The line at y 10 lands
// near pixel row 40, and the text height shows that the recorded font came back at its recorded
// size.
TEST(Output, RecordedDrawingReplaysTextWithItsFont)
{
    RecordingPainter recorder;
    QPainter &painter = recorder.painter();
    painter.setPen(QPen(Qt::red, 3));
    painter.drawLine(QPointF(10, 10), QPointF(200, 10));
    QFont font("Arial");
    font.setPointSizeF(10);
    painter.setFont(font);
    painter.drawText(QPointF(20, 100), "Pos 12");
    auto drawing = recorder.finish();
    ASSERT_EQ(drawing->texts(), QStringList{"Pos 12"});
    EXPECT_EQ(drawing->count(DrawOp::Kind::Lines), 1);

    // Replayed at 4 pixels per unit the text is about 4 x 35 pixels tall, in red... and black.
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter target(&image);
    target.scale(4, 4);
    renderDrawing(*drawing, target);
    target.end();
    // top is the first dark row and bottom the last. Rows up to 60 are skipped so the line, which
    // spans about rows 34 to 46 at this scale, does not count. Columns 60 to 700 cover the text,
    // which starts at x 20 × 4 = 80.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 60; x < 700; ++x)
            if (y > 60 && qGray(image.pixel(x, y)) < 100) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    EXPECT_EQ(QColor(image.pixel(100, 40)).red(), 255);
    ASSERT_GT(top, 0);
    // Cap height of a 10-point font: about 0.7 x 35 units x 4 = 100 pixels.
    EXPECT_NEAR(bottom - top, 100, 25);
}

namespace {

/// Seven records, three to a page, with a page header and a numbered page footer.
struct PagedReport {
    // Header 10, detail 80 and footer 10 mm. With A4 and 10 mm margins, 277 − 20 = 257 mm of body
    // holds three 80 mm details (240 mm) but not four, so seven records give pages of 3, 3 and 1.
    // The callbacks capture this, so the struct must stay where it was built: a copy would keep
    // feeding the original.
    PagedReport()
    {
        auto *header = new Band(BandType::PageHeader, &report);
        header->setHeight(10);
        auto *title = new Label(header);
        title->setCaption("Header of the run");
        title->setGeometry(QRectF(0, 0, 80, 6));
        auto *detail = new Band(BandType::Detail, &report);
        detail->setHeight(80);
        auto *line = new Label(detail);
        line->setGeometry(QRectF(0, 0, 80, 6));
        line->setOnPrint([this](Label &, QString &text) { text = QStringLiteral("Record %1").arg(record); });
        auto *footer = new Band(BandType::PageFooter, &report);
        footer->setHeight(10);
        auto *number = new Label(footer);
        number->setGeometry(QRectF(0, 0, 80, 6));
        number->setOnPrint([this](Label &, QString &text) { text = QStringLiteral("Footer %1").arg(report.pageNumber()); });
        // more turns false after the seventh record. failAt 0 never matches, because record is at
        // least 1 when compared, so only tests that set failAt make the run abort.
        report.setNeedData([this](Report &sender, bool &more) {
            more = ++record <= 7;
            if (more && record == failAt)
                sender.abortRun(sys::makeError(sys::ErrorCode::Invalid, "stopped on purpose"));
        });
        report.printerSettings().printerIndex = PrinterCatalogue::instance().indexOf(PrinterCatalogue::pdfPrinterName());
    }
    Report report;
    int record = 0;
    int failAt = 0;
};

} // namespace

// Prints page by page, then splits pdftotext's output at form feeds to check each page on its own.
// Each page must carry its own records, the header, and the footer with its own page number.
TEST(Output, PrintedPagesEachCarryTheirOwnRecordsHeaderAndFooter)
{
    if (!have("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    PagedReport paged;
    paged.report.printerSettings().outputFileName = dir.filePath("paged.pdf");
    ASSERT_TRUE(paged.report.print());

    // Each page is printed as soon as it is finished: what it shows must be complete.
    const QStringList pages = run("pdftotext", {"-layout", dir.filePath("paged.pdf"), "-"}).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    const QList<QStringList> records = {{"Record 1", "Record 2", "Record 3"}, {"Record 4", "Record 5", "Record 6"}, {"Record 7"}};
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pages[p].contains("Header of the run")) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Footer %1").arg(p + 1))) << pages[p].toStdString();
        for (const QString &record : records[p])
            EXPECT_TRUE(pages[p].contains(record)) << record.toStdString() << " on page " << p + 1;
        // The count catches a record printed twice or left on the wrong page, which the contains
        // checks alone would miss.
        EXPECT_EQ(pages[p].count("Record "), records[p].size()) << pages[p].toStdString();
    }
    // The printed pages were let go; their numbers stay.
    ASSERT_EQ(paged.report.pages().size(), 3u);
    EXPECT_EQ(paged.report.pages().back().number, 3);
}

// Six labels on one band. Labels 0–2 are 15 mm wide and auto-sized, and labels 3–5 are fixed.
// Label 5 is only 12 mm wide and gets a long text that must be elided. The same report is printed
// page by page and also prepared and written from the kept pages, and the two PDFs are compared
// word for word and pixel for pixel.
TEST(Output, PrintedPageByPageTheTextsStandWhereTheKeptPagesPutThem)
{
    // Printed while the run goes on, auto-sized labels are not measured; kept, they
    // are, and fixed labels are elided alike. Both PDFs must show the same words at
    // the same places.
    if (!have("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    Report report;
    auto *band = new Band(BandType::Detail, &report);
    band->setHeight(40);
    int records = 0;
    report.setNeedData([&](Report &, bool &more) { more = ++records <= 3; });
    const int alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 6; ++i) {
        auto *label = new Label(band);
        label->setObjectName(QStringLiteral("L%1").arg(i));
        // x = 10 + (i % 3) × 60 and y = (i / 3) × 12. For example, label 4 sits at 70,12 with
        // width 40, centred, and label 5 at 130,12 with width 12, right-aligned.
        label->setGeometry(QRectF(10 + (i % 3) * 60, (i / 3) * 12, i == 5 ? 12 : i < 3 ? 15 : 40, 5));
        label->setAlignment(alignments[i % 3]);
        label->setAutoSize(i < 3);
        label->setOnPrint([&records, i](Label &, QString &text) {
            text = i == 5 ? QStringLiteral("Too long for its label %1").arg(records)
                          : QStringLiteral("Text %1 of record %2").arg(i).arg(records);
        });
    }
    QTemporaryDir dir;
    report.printerSettings().printerIndex = PrinterCatalogue::instance().indexOf(PrinterCatalogue::pdfPrinterName());
    report.printerSettings().outputFileName = dir.filePath("printed.pdf");
    ASSERT_TRUE(report.print());
    // Reset so the second run's onPrint texts carry the same record numbers as the printed run.
    records = 0;
    ASSERT_TRUE(report.prepare());
    ASSERT_TRUE(writePdf(report.pages(), dir.filePath("kept.pdf"), report.objectName()));

    // pdftotext -bbox writes HTML. Only the part from <doc> on is compared, because the head
    // before it holds the title and metadata, which the two PDFs get from different sources.
    auto words = [&](const QString &file) {
        const QString html = run("pdftotext", {"-bbox", dir.filePath(file), "-"});
        return html.mid(html.indexOf("<doc>"));
    };
    const QString printed = words("printed.pdf");
    EXPECT_TRUE(printed.contains(">Text</word>")) << printed.toStdString();
    // U+2026 is the ellipsis that eliding puts in place of the cut text of label 5.
    EXPECT_TRUE(printed.contains(QChar(0x2026))) << "the long text is elided: " << printed.toStdString();
    EXPECT_EQ(printed, words("kept.pdf"));
    // Text extraction ignores clipping: the drawn pages must match too.
    if (!have("pdftoppm"))
        return;
    auto picture = [&](const QString &file) {
        run("pdftoppm", {"-r", "100", "-png", "-singlefile", dir.filePath(file), dir.filePath(file + "-page")});
        return QImage(dir.filePath(file + "-page.png"));
    };
    const QImage printedPage = picture("printed.pdf");
    ASSERT_FALSE(printedPage.isNull());
    EXPECT_TRUE(printedPage == picture("kept.pdf"));
}

// A first run writes the file. A second run to the same path aborts at record 7, after records 1
// to 6 have been placed and at least one page has gone to the printer. The earlier file must stay
// unchanged, and no temporary file may remain.
TEST(Output, ARunFailingAfterPrintedPagesLeavesTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("paged.pdf");
    PagedReport first;
    first.report.printerSettings().outputFileName = path;
    ASSERT_TRUE(first.report.print());
    const QByteArray earlier = testsupport::readAll(path);

    // The first page is already drawn when the run fails.
    PagedReport failing;
    failing.failAt = 7;
    failing.report.printerSettings().outputFileName = path;
    auto result = failing.report.print();
    ASSERT_FALSE(result);
    // The message given to abortRun must reach print()'s result unchanged.
    EXPECT_EQ(result.error().message, "stopped on purpose");
    EXPECT_EQ(testsupport::readAll(path), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"paged.pdf"});
}

// Four items on a 400 × 200 page: a blue-filled rectangle, the same rectangle with no fill, then a
// red 40-point text and a bold black text. The replay must apply each item's own fill, colour and
// font.
TEST(Output, ReplayResetsPenAndBrushBetweenItems)
{
    // Items that differ from the one before in fill, colour or font only: a replay
    // that skipped the change would draw them with the previous item's.
    Page page;
    page.size = QSizeF(400, 200);
    DisplayItem filled;
    filled.kind = ItemKind::Rectangle;
    filled.rect = QRectF(10, 10, 80, 80);
    filled.fill = Qt::blue;
    DisplayItem hollow = filled;
    hollow.rect = QRectF(110, 10, 80, 80);
    hollow.fill = QColor();
    DisplayItem red;
    red.kind = ItemKind::Text;
    red.text = "MMMM";
    red.font.points = 40;
    red.color = Qt::red;
    red.rect = QRectF(210, 10, 180, 80);
    DisplayItem black = red;
    black.color = Qt::black;
    black.font.bold = true;
    black.rect = QRectF(210, 110, 180, 80);
    page.items = {filled, hollow, red, black};

    QImage image(400, 200, QImage::Format_RGB32);
    // One page unit per pixel at scale 1.0, and fonts sized by device resolution come out at the
    // same size as on a device in page units.
    image.setDotsPerMeterX(int(kUnitsPerInch / 0.0254));
    image.setDotsPerMeterY(int(kUnitsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(page, painter, 1.0);
    painter.end();

    // (50,50) lies inside the filled rectangle and (150,50) inside the hollow one. x 110 is the
    // hollow rectangle's left edge, where only its outline can be.
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(150, 50), QColor(Qt::white)) << "the second rectangle has no fill";
    EXPECT_EQ(image.pixelColor(110, 50), QColor(Qt::black)) << "its outline is drawn";
    // Counts the pixels in an area that pass the given colour test.
    auto count = [&](QRect area, auto test) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    const auto isBlack = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    // The black text's area must hold no red at all, so the red pen did not carry over. It must
    // also hold more black pixels than the normal-weight red text has red ones, which shows the
    // bold font was used.
    EXPECT_GT(count(QRect(210, 10, 180, 80), isRed), 200);
    EXPECT_EQ(count(QRect(210, 110, 180, 80), isRed), 0);
    EXPECT_GT(count(QRect(210, 110, 180, 80), isBlack), count(QRect(210, 10, 180, 80), isRed))
        << "the bold text is drawn in its own font";
}
