// End to end: a base report with a layout drawing and a barcode printed through the PDF
// printer, read back with poppler.
#include "report/reports/baseqr.h"
#include "report/reports/qrxoptimization.h"
#include "report/reports/tests/layoutjob.h"

#include "platform/corlith/testing/testjobs.h"
#include "platform/reporting/barcode.h"
#include "platform/reporting/printercatalogue.h"
#include "report/base/inisetup.h"

#include <gtest/gtest.h>

#include <QImage>
#include "testsupport/testfiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>


TEST(ReportPdf, LayoutAndBarcodeReachThePdf)
{
    // The check needs both poppler tools: one to read the PDF's text and one to render it as an
    // image.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    // The setup path is redirected to the temporary folder and restored before the print result is
    // asserted, because a failing ASSERT returns and would otherwise leave it changed.
    const QString previous = GetSetupPath();
    SetSetupPath(dir.path());
    corlith::testjobs::ScopedJob job(layoutJob(2));

    TBaseQR report;
    TOptimization cursor(&report);
    // The cursor is given the job's result directly; it is only activated in the before-print
    // handler.
    cursor.AssignResult(JobRec(job.job()));
    report.TitleLab->setCaption("Layouts of the job");
    report.DetailBand->setHeight(150);
    auto *drawing = new TQRXOptimization(report.DetailBand);
    drawing->setObjectName("QRXOptimization");
    drawing->setGeometry(QRectF(0, 30, 190, 110));
    drawing->SetOptimization(&cursor);
    drawing->Display()->SetMono(false);
    auto *barcode = new reporting::Barcode(report.DetailBand);
    barcode->setObjectName("BarCode1");
    barcode->setText("0700001");
    barcode->setGeometry(QRectF(0, 2, 80, 25));
    int records = 0;
    // Exactly one record is printed. The first call sees 0 < 1 and asks for more; the second sees
    // 1 < 1 and stops.
    report.setNeedData([&](reporting::Report &, bool &more) { more = records++ < 1; });
    // The base report's own handler runs first, then the cursor is activated so the drawing has
    // layouts to draw.
    report.setBeforePrint([&](reporting::Report &sender, bool &print) {
        report.BaseQRBeforePrint(&sender, print);
        cursor.SetActive(true);
    });

    const QString pdf = dir.filePath("layouts.pdf");
    // Printing goes to the PDF printer, chosen by its index in the catalogue, and writes the named
    // output file.
    report.printerSettings().printerIndex =
        reporting::PrinterCatalogue::instance().indexOf(reporting::PrinterCatalogue::pdfPrinterName());
    report.printerSettings().outputFileName = pdf;
    auto result = report.print();
    SetSetupPath(previous);
    ASSERT_TRUE(result) << result.error().toString().toStdString();

    const QString text = testsupport::runTool("pdftotext", {"-layout", pdf, "-"});
    for (const char *expected : {"Layouts of the job", "Pag. 1", "L0", "1000 x 500", "0700001"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    testsupport::runTool("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, dir.filePath("page")});
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // The layout's piece fill shows up in colour in the drawing's area.
    int coloured = 0;
    // Every second pixel in each direction is sampled. Greys, black and white have equal red and
    // blue, so only coloured fills are counted.
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) {
            const QColor c = page.pixelColor(x, y);
            coloured += (c.red() != c.blue()) ? 1 : 0;
        }
    EXPECT_GT(coloured, 1000);
}
