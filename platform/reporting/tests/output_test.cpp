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

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool have(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

/// A one-band report with a title, a rectangle and a barcode.
struct SmallReport {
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
    Barcode *barcode = nullptr;
};

} // namespace

TEST(Output, PdfPrinterIsAlwaysInTheCatalogue)
{
    PrinterCatalogue &catalogue = PrinterCatalogue::instance();
    const int pdf = catalogue.indexOf(PrinterCatalogue::pdfPrinterName());
    ASSERT_GE(pdf, 0);
    EXPECT_TRUE(catalogue.entry(pdf)->pdf);
    EXPECT_EQ(catalogue.names().size(), catalogue.count());
    EXPECT_NE(catalogue.entry(-1), nullptr);
    catalogue.setCurrentIndex(catalogue.count() + 5);
    EXPECT_LT(catalogue.currentIndex(), catalogue.count());
}

TEST(Output, PrintedPdfHoldsTheTextsAndADecodableBarcode)
{
    if (!have("pdftotext") || !have("pdftoppm"))
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    SmallReport small;
    const QString pdf = dir.filePath("small.pdf");
    small.report.printerSettings().printerIndex = PrinterCatalogue::instance().indexOf(PrinterCatalogue::pdfPrinterName());
    small.report.printerSettings().outputFileName = pdf;
    ASSERT_TRUE(small.report.print());

    const QString text = run("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("Cutting report 4711")) << text.toStdString();
    EXPECT_TRUE(text.contains("0700001")) << text.toStdString();

    run("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, dir.filePath("page")});
    QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 1240, 2); // A4 at 150 dpi
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 500);
    if (have("zbarimg")) {
        const QString decoded = run("zbarimg", {"-q", dir.filePath("page.png")});
        EXPECT_TRUE(decoded.contains("CODE-39:0700001")) << decoded.toStdString();
    }
}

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

TEST(Output, UnwritablePdfFails)
{
    SmallReport small;
    ASSERT_TRUE(small.report.prepare());
    auto result = writePdf(small.report.pages(), "/nonexistent-folder/x/report.pdf", "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, sys::ErrorCode::WriteFailed);
}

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
    text::setWriteFunctionForTesting(nullptr);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, sys::ErrorCode::WriteFailed);
    EXPECT_EQ(testsupport::readAll(path), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"}) << "no temporary file left";
}

TEST(Output, FontSizesAreConvertedPerDevice)
{
    // 10 points on a 1200-dpi device, painted in tenths of a millimetre, is 35.3 units tall.
    EXPECT_NEAR(pointsForDevice(10, 1200) * 1200 / 72.0, 10 * 254 / 72.0, 1e-9);
    FontSpec spec;
    spec.points = 12;
    QImage image(100, 100, QImage::Format_RGB32);
    image.setDotsPerMeterY(int(300 / 0.0254));
    EXPECT_NEAR(spec.toFont(&image).pointSizeF(), 12 * 254.0 / 300, 0.01);
}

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
