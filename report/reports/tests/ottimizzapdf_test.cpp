// End to end: the realistic example job's full report, with layouts, printed through the
// PDF printer and read back with poppler.
#include "report/reports/ottimizzaqr.h"

#include "reportfixture.h"

#include "platform/corlith/jobfile.h"
#include "platform/corlith/testing/testjobs.h"
#include "platform/reporting/printercatalogue.h"
#include "testsupport/testfiles.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>


TEST(FullReportPdf, RealisticJobReachesThePdf)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    reporttest::SettingsFolder settings(QStringLiteral("MM"), QStringLiteral("English"));
    const QString path = testsupport::sourcePath(QStringLiteral("examples/jobs/realistic.json"));
    auto data = corlith::readJobFile(path);
    ASSERT_TRUE(data.ok()) << data.error().toString().toStdString();
    corlith::testjobs::ScopedJob job(*data, path);

    TOttimizzaQR report;
    report.Optimization->SetUseInMemory(true);
    report.SetOptions(1 | 8 | 16 | 32 | 64 | 512);
    report.SetFirstLayout(1);
    report.SetLastLayout(JobRec(job.job()).layoutCount());
    const QString pdf = settings.path() + QStringLiteral("/full.pdf");
    report.printerSettings().printerIndex =
        reporting::PrinterCatalogue::instance().indexOf(reporting::PrinterCatalogue::pdfPrinterName());
    report.printerSettings().outputFileName = pdf;
    const auto result = report.print();
    ASSERT_TRUE(result.ok()) << result.error().toString().toStdString();

    const QString text = testsupport::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Job code, summary figures (total and final waste), a piece line, the first
    // layout's position labels and its cut rows (two equal strips counted).
    for (const char *expected : {"realistic.json", "39.14", "29.36", "ORD-1000", "SHEET FORMATS", "PIECES TO CUT",
                                 "CUTTING PLANS", "CUT LIST", "1010.0 mm", "2 *1210.0 mm"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The page header's date has a four-digit year and its time no time zone.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4} +\\d{1,2}:\\d\\d:\\d\\d [AP]M - \\S+ 1\\s"))))
        << text.left(300).toStdString();
    // The first layout's page: P1 (8 required, 6 cut here) opens with "-".
    const QStringList pagesText = text.split(QLatin1Char('\f'));
    int layoutPage = 0;
    while (layoutPage < pagesText.size() && !pagesText[layoutPage].contains(QStringLiteral("Cutting plan")))
        ++layoutPage;
    ASSERT_LT(layoutPage, pagesText.size());
    EXPECT_TRUE(pagesText[layoutPage].contains(QRegularExpression(QStringLiteral("(^|\\s)-1\\s"))))
        << pagesText[layoutPage].toStdString();

    testsupport::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QString::number(layoutPage + 1), QStringLiteral("-singlefile"), pdf,
                                         settings.path() + QStringLiteral("/layout")});
    const QImage page(settings.path() + QStringLiteral("/layout.png"));
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    // The layout drawing puts far more ink on the page than its texts alone.
    EXPECT_GT(dark, page.width() * page.height() / 100);
}
