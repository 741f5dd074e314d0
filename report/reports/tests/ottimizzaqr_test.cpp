// The full optimisation report run on a job in memory, checked on its display lists.
#include "report/reports/ottimizzaqr.h"

#include "reportfixture.h"

#include "platform/corlith/testing/testjobs.h"
#include "platform/data/field.h"
#include "platform/data/memtable.h"
#include "report/base/records.h"

#include <QLocale>

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Fixture for the full report: run prepares one report per call and keeps its pages, so valuesOf
// always reads the most recent run.
class FullReport : public testing::Test {
protected:
    reporttest::SettingsFolder settings{QStringLiteral("MM"), QStringLiteral("English")};

    // Runs the report with an option word over layouts first..last; all pages' texts.
    QStringList run(const corlith::JobData &data, std::int32_t options, int first = 1, int last = 3)
    {
        // The job exists only for the length of run; its path's file name is what the summary
        // prints as the job code.
        corlith::testjobs::ScopedJob job(data, QStringLiteral("/jobs/KNOWN-01.json"));
        TOttimizzaQR report;
        report.Optimization->SetUseInMemory(true);
        report.SetOptions(options);
        report.SetFirstLayout(first);
        report.SetLastLayout(last);
        // EXPECT rather than ASSERT keeps run returning a list, possibly empty, when prepare
        // fails.
        const auto result = report.prepare();
        EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().toString().toStdString());
        pages = report.pages();
        QStringList texts;
        for (const reporting::Page &page : pages)
            texts << page.texts();
        return texts;
    }
    // Texts printed by labels whose name ends with the handler's name, in order.
    QStringList valuesOf(const QString &handler) const
    {
        QStringList values;
        for (const reporting::Page &page : pages)
            for (const reporting::DisplayItem &item : page.items)
                if (item.kind == reporting::ItemKind::Text && item.component.endsWith(QLatin1Char('_') + handler))
                    values << item.text;
        return values;
    }
    std::vector<reporting::Page> pages;
};

} // namespace

TEST_F(FullReport, SummaryAloneWithOptionEight)
{
    // Option 8 alone: job code, results and sheet formats on a single page, with no pieces or
    // plans section.
    const QStringList texts = run(reporttest::knownJob(), TOttimizzaQR::optSummary);
    EXPECT_TRUE(texts.contains(QStringLiteral("KNOWN-01.json")));
    EXPECT_TRUE(texts.contains(QStringLiteral("10.25")));           // final waste percentage
    EXPECT_TRUE(texts.contains(QStringLiteral("36.000 m²")));       // area of the sheets used
    EXPECT_TRUE(texts.contains(QStringLiteral("SHEET FORMATS")));
    EXPECT_EQ(valuesOf(QStringLiteral("PosLasPrint")), QStringList{QStringLiteral("1")});
    EXPECT_FALSE(texts.contains(QStringLiteral("PIECES TO CUT")));
    EXPECT_FALSE(texts.contains(QStringLiteral("CUTTING PLANS")));
    EXPECT_TRUE(valuesOf(QStringLiteral("PianoPrint")).isEmpty());
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(FullReport, SummaryHeaderShowsEveryCaptionUnderItsGroupTitle)
{
    run(reporttest::knownJob(), TOttimizzaQR::optSummary);
    // The left column top down; keys missing from the fixture's language print as "?KEY" (the
    // cutting time, tag 99, prints here because no print dialog disabled it).
    std::vector<const reporting::DisplayItem *> column;
    // Only summary header captions lying left of 100 mm, the left column.
    for (const reporting::DisplayItem &item : pages.at(0).items)
        if (item.component.startsWith(QLatin1String("RiepHeader_")) && item.component.endsWith(QLatin1String("Cap")) &&
            item.rect.left() < 100 * reporting::kUnitsPerMm)
            column.push_back(&item);
    // stable_sort orders the captions top down and keeps the list's order for captions on the same
    // line.
    std::stable_sort(column.begin(), column.end(), [](auto *a, auto *b) { return a->rect.top() < b->rect.top(); });
    QStringList captions;
    for (const reporting::DisplayItem *item : column)
        captions << item->text;
    EXPECT_EQ(captions.join(QStringLiteral(", ")).toStdString(),
              "?MATRICOLA, ?CODCOM, ?DESCCOM, ?DATA, ?U.M., ?STATO, ?MATERIALE, ?CODMAT, ?DESCMAT, ?SPESMAT, ?Peso, "
              "?Tempo di Taglio");
    // The job's code stands beside its caption.
    const auto *code = pages[0].itemsOf(QStringLiteral("RiepHeader_CodComPrint")).at(0);
    EXPECT_EQ(code->text, QStringLiteral("KNOWN-01.json"));
    // The code shares its caption's top, so the two print on one line.
    EXPECT_DOUBLE_EQ(code->rect.top(), pages[0].itemsOf(QStringLiteral("RiepHeader_CODCOMCap")).at(0)->rect.top());
}

TEST_F(FullReport, CompactSummaryHasNoResultsBand)
{
    // With the compact bit the results band, which carries the 10.25 waste figure, is left out
    // while the header and the sheet formats stay.
    const QStringList texts = run(reporttest::knownJob(), TOttimizzaQR::optSummary | TOttimizzaQR::optCompact);
    EXPECT_TRUE(texts.contains(QStringLiteral("KNOWN-01.json")));
    EXPECT_TRUE(texts.contains(QStringLiteral("SHEET FORMATS")));
    EXPECT_FALSE(texts.contains(QStringLiteral("10.25")));
}

// One row of the section table: name becomes the test's name, options is the raw option word,
// present and absent are section titles.
struct SectionCase {
    const char *name;
    std::int32_t options;
    const char *present;
    const char *absent;
};

class FullReportSections : public FullReport, public testing::WithParamInterface<SectionCase> {};

TEST_P(FullReportSections, OptionBitsSwitchSections)
{
    const SectionCase &c = GetParam();
    const QStringList texts = run(reporttest::knownJob(), c.options);
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.present))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(texts.contains(QString::fromUtf8(c.absent)));
}

// The word 32 | 64 | 128 prints the report title but no "Cutting plan" page, and 1 | 8 | 16 | 32 |
// 64 prints the plans without a cut list, since 512 is absent.
INSTANTIATE_TEST_SUITE_P(
    Bits, FullReportSections,
    testing::Values(SectionCase{"PiecesOnly", 1, "PIECES TO CUT", "SHEET FORMATS"},
                    SectionCase{"PlansOnly", 16, "CUTTING PLANS", "PIECES SUMMARY"},
                    SectionCase{"LayoutsOnly", 32, "Cutting plan", "CUTTING PLANS"},
                    SectionCase{"LayoutsLeftToTheOneSheetReport", 32 | 64 | 128, "Optimisation report",
                                "Cutting plan"},
                    SectionCase{"CutTableWithLayouts", 32 | 512, "CUT LIST", "PIECES TO CUT"},
                    SectionCase{"PrintDialogWord", 1 | 8 | 16 | 32 | 64, "CUTTING PLANS", "CUT LIST"}),
    [](const testing::TestParamInfo<SectionCase> &row) { return std::string(row.param.name); });

TEST_F(FullReport, PiecesListLeavesOutNothingRequiredAndTotalsTheUsed)
{
    run(reporttest::knownJob(), TOttimizzaQR::optPieces);
    // Position 3 has Required 0.
    EXPECT_EQ(valuesOf(QStringLiteral("PosPzPrint")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Used recounted from the layouts: 4 + 6 and 2 + 2.
    EXPECT_EQ(valuesOf(QStringLiteral("QtaPzUsedPrint")), (QStringList{QStringLiteral("10"), QStringLiteral("4")}));
    // Total used 10 + 4 = 14, the area of those pieces 30 m², none cut beyond what is required.
    EXPECT_EQ(valuesOf(QStringLiteral("PzQtaTotPrint")), QStringList{QStringLiteral("14")});
    EXPECT_EQ(valuesOf(QStringLiteral("PzExceedPrint")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(valuesOf(QStringLiteral("PzAreaTotPrint")), QStringList{QStringLiteral("30.000 m²")});
    EXPECT_EQ(valuesOf(QStringLiteral("RackPzPrint")), (QStringList{QStringLiteral("R1/7"), QStringLiteral("R2")}));
}

TEST_F(FullReport, PlansNumberBlocksBySheetsCut)
{
    run(reporttest::knownJob(), TOttimizzaQR::optPlans);
    // Block numbers 1, 3, 4 fit numbering by sheets cut before each plan: the first plan starts at
    // sheet 1, uses two sheets, so the second starts at 3, and so on.
    EXPECT_EQ(valuesOf(QStringLiteral("BloccoElabPrint")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(valuesOf(QStringLiteral("PosElabPrint")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(FullReport, LayoutPieceLinesCarryPrefixAndRemaining)
{
    run(reporttest::knownJob(), TOttimizzaQR::optLayouts | TOttimizzaQR::optLayoutPieces);
    // Layout 1: positions 1 and 2 start; layout 2 completes 2; layout 3 completes 1.
    EXPECT_EQ(valuesOf(QStringLiteral("PosVolPrint")),
              (QStringList{QStringLiteral("-1"), QStringLiteral("-2"), QStringLiteral("+2"), QStringLiteral("+1")}));
    // Cut counts per line: position 1 has 4 on layout 1 and 6 on layout 3, position 2 has 2 on
    // each of layouts 1 and 2.
    EXPECT_EQ(valuesOf(QStringLiteral("NrVolumiPrint")),
              (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("6")}));
    // Remaining after each line: position 1 goes 10 - 4 = 6, then 0; position 2 goes 4 - 2 = 2,
    // then 0.
    EXPECT_EQ(valuesOf(QStringLiteral("QRLabel184Print")),
              (QStringList{QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(valuesOf(QStringLiteral("PianoPrint")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(FullReport, RemainingCountsWhatTheLayoutsPlaceAndIsNeverNegative)
{
    corlith::JobData data = reporttest::knownJob();
    data.pieces[0].required = 8; // the layouts place 10 of position 1
    run(data, TOttimizzaQR::optLayouts | TOttimizzaQR::optLayoutPieces);
    // Remaining is what later layouts still place, not Required minus cut: with Required 8,
    // position 1 still shows 10 - 4 = 6, then 0, never -2.
    EXPECT_EQ(valuesOf(QStringLiteral("QRLabel184Print")),
              (QStringList{QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(FullReport, RangeStartsNumberingAtOneButCountsEarlierLayouts)
{
    // Plan numbers restart at 1 for the range, but signs come from counting layout 1 as well, so
    // both positions are completions.
    run(reporttest::knownJob(), TOttimizzaQR::optLayouts | TOttimizzaQR::optLayoutPieces, 2, 3);
    EXPECT_EQ(valuesOf(QStringLiteral("PianoPrint")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(valuesOf(QStringLiteral("PosVolPrint")), (QStringList{QStringLiteral("+2"), QStringLiteral("+1")}));
}

TEST_F(FullReport, OneLayoutWithItsPiecesAndCutTable)
{
    run(reporttest::knownJob(), TOttimizzaQR::optLayouts | TOttimizzaQR::optLayoutPieces | TOttimizzaQR::optCutTable, 1, 1);
    EXPECT_EQ(valuesOf(QStringLiteral("PianoPrint")), QStringList{QStringLiteral("1")});
    // One line each for positions 1 and 2, both started on layout 1.
    EXPECT_EQ(valuesOf(QStringLiteral("PosVolPrint")).size(), 2);
    QStringList cells;
    for (const reporting::Page &page : pages)
        for (const reporting::DisplayItem &item : page.items)
            if (item.component.endsWith(QLatin1String("Elab")) && !item.text.isEmpty())
                cells << item.component + QLatin1Char('=') + item.text;
    // root 2000 in X with A 600 in Y and C 300 in Z; then B 500 in Y.
    EXPECT_EQ(cells, (QStringList{QStringLiteral("X2Elab=2000.0 mm"), QStringLiteral("Y2Elab=600.0 mm"),
                                  QStringLiteral("ZElab=300.0 mm"), QStringLiteral("Y2Elab=500.0 mm")}));
}

TEST_F(FullReport, SeveralLayoutsPerBandReplaceTheSingleLayoutBands)
{
    // With the several-per-band bits the single-layout bands, and their PianoPrint numbers, are
    // not printed.
    run(reporttest::knownJob(), TOttimizzaQR::optLayouts | TOttimizzaQR::optTwoPerBand | TOttimizzaQR::optFourPerBand);
    EXPECT_TRUE(valuesOf(QStringLiteral("PianoPrint")).isEmpty());
    // Two bands of 2 x 1 cells for three layouts: one drawing item each (the image
    // item a band also adds is no drawing).
    int drawings = 0;
    for (const reporting::Page &page : pages)
        for (const reporting::DisplayItem *item : page.itemsOf(QStringLiteral("QRXOptimization2")))
            drawings += item->kind == reporting::ItemKind::Drawing;
    EXPECT_EQ(drawings, 2);
}

TEST_F(FullReport, EmptyJobPrintsItsHeadersAndNoLines)
{
    // The empty job gets every section header the option word asks for, yet no piece line and no
    // plan number.
    const QStringList texts = run(reporttest::emptyJob(), 1 | 8 | 16 | 32 | 64 | 512);
    EXPECT_TRUE(texts.contains(QStringLiteral("SHEET FORMATS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("PIECES TO CUT")));
    EXPECT_TRUE(texts.contains(QStringLiteral("CUTTING PLANS")));
    EXPECT_TRUE(valuesOf(QStringLiteral("PosPzPrint")).isEmpty());
    EXPECT_TRUE(valuesOf(QStringLiteral("PianoPrint")).isEmpty());
}

TEST(FullReportUnits, SummaryInInchesUnderItalian)
{
    // A plain TEST with its own settings folder: inch units with Italian captions, areas in ft²,
    // weight in lb and thickness in inches.
    reporttest::SettingsFolder settings(QStringLiteral("INCH"), QStringLiteral("Italiano"));
    corlith::testjobs::ScopedJob job(reporttest::knownJob());
    TOttimizzaQR report;
    report.Optimization->SetUseInMemory(true);
    report.SetOptions(TOttimizzaQR::optSummary);
    ASSERT_TRUE(report.prepare().ok());
    const QStringList texts = report.pages().front().texts();
    // 10.25 keeps its point under Italian captions here, since the default locale is left
    // unchanged in this test.
    for (const char *expected : {"Ottimizzata", "430.56 ft²", "881.85 lb", "10.25", "387.50 ft²", "1.000 in"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(FullReport, BarcodeAndPriceFromTheirDataSets)
{
    // Job dataset whose CODCOM feeds the barcode, which then reads "-J0042-".
    data::MemTable jobs;
    jobs.addFieldDef(QStringLiteral("CODCOM"), data::FieldType::ftString, 20);
    jobs.createDataSet();
    jobs.append();
    jobs.fieldByName(QStringLiteral("CODCOM")).setAsString(QStringLiteral("J0042"));
    jobs.post();
    data::MemTable prices;
    prices.addFieldDef(QStringLiteral("CODMAT"), data::FieldType::ftString, 20);
    prices.addFieldDef(QStringLiteral("PREZZO"), data::FieldType::ftFloat);
    prices.createDataSet();
    // GLASS8 matches no material of the job; float4 is the one priced.
    for (const auto &[code, price] : {std::pair{"GLASS8", 3.0}, std::pair{"float4", 12.5}}) {
        prices.append();
        prices.fieldByName(QStringLiteral("CODMAT")).setAsString(QString::fromLatin1(code));
        prices.fieldByName(QStringLiteral("PREZZO")).setAsFloat(price);
        prices.post();
    }

    corlith::testjobs::ScopedJob job(reporttest::knownJob());
    TOttimizzaQR report;
    report.Optimization->SetUseInMemory(true);
    report.SetOptions(TOttimizzaQR::optSummary | TOttimizzaQR::optBarcode);
    report.SetBarcodeDataSet(&jobs);
    report.SetPriceDataSet(&prices);
    ASSERT_TRUE(report.prepare().ok());
    pages = report.pages();
    EXPECT_EQ(report.BarCode1->text(), QStringLiteral("-J0042-"));
    EXPECT_TRUE(report.BarCode1->isEnabled());
    // 36 m2 of sheets used at 12.5 (material code matched without regard to case).
    EXPECT_EQ(valuesOf(QStringLiteral("PrezzoValQRLabPrint")), QStringList{QStringLiteral("450")});

    // Without the datasets the barcode and the price stay off.
    TOttimizzaQR plain;
    // A second report on the same job without datasets: the barcode stays disabled and no price
    // prints.
    plain.Optimization->SetUseInMemory(true);
    plain.SetOptions(TOttimizzaQR::optSummary | TOttimizzaQR::optBarcode);
    ASSERT_TRUE(plain.prepare().ok());
    pages = plain.pages();
    EXPECT_FALSE(plain.BarCode1->isEnabled());
    EXPECT_TRUE(valuesOf(QStringLiteral("PrezzoValQRLabPrint")).isEmpty());
}

namespace {

// A price list with one material, as the job dataset of the host would give it.
void fillPrices(data::MemTable &prices, const char *code, double price)
{
    // One row with the given code and price.
    prices.addFieldDef(QStringLiteral("CODMAT"), data::FieldType::ftString, 20);
    prices.addFieldDef(QStringLiteral("PREZZO"), data::FieldType::ftFloat);
    prices.createDataSet();
    prices.append();
    prices.fieldByName(QStringLiteral("CODMAT")).setAsString(QString::fromLatin1(code));
    prices.fieldByName(QStringLiteral("PREZZO")).setAsFloat(price);
    prices.post();
}

// Used counters of the host job's pieces, in record order.
std::vector<std::int32_t> usedCounters(void *job)
{
    std::vector<std::int32_t> used;
    for (PieceRec p = JobRec(job).firstPiece(); p; p = p.next())
        used.push_back(p.used());
    return used;
}

} // namespace

TEST_F(FullReport, TwoRunsPrintTheSameFiguresAndLeaveTheHostsCounters)
{
    corlith::JobData data = reporttest::knownJob();
    // A value the layouts would not recount to, so any write-back by the report shows up.
    data.pieces[0].used = 7; // what the host last counted; the report must not change it
    corlith::testjobs::ScopedJob job(data, QStringLiteral("/jobs/KNOWN-01.json"));
    const std::vector<std::int32_t> before = usedCounters(job.job());
    const double soldBefore = JobRec(job.job()).soldArea();
    // One clock for both runs: the page header prints the time.
    TBaseQR::setClock([] { return QDateTime(QDate(2024, 3, 14), QTime(9, 30)); });
    // Texts of both runs, compared once the loop ends; a fixed clock keeps the header time equal.
    std::vector<QStringList> runs;
    for (int i = 0; i < 2; ++i) {
        TOttimizzaQR report;
        report.Optimization->SetUseInMemory(true);
        report.SetOptions(TOttimizzaQR::optSummary | TOttimizzaQR::optPieces | TOttimizzaQR::optLayouts |
                          TOttimizzaQR::optLayoutPieces);
        report.SetFirstLayout(2);
        report.SetLastLayout(3);
        ASSERT_TRUE(report.prepare().ok());
        pages = report.pages();
        QStringList texts;
        for (const reporting::Page &page : pages)
            texts << page.texts();
        runs.push_back(texts);
        // The summary agrees with the pieces list: 10 + 4 placed.
        EXPECT_EQ(valuesOf(QStringLiteral("NumPezziUsatiPrint")), QStringList{QStringLiteral("14")});
        EXPECT_EQ(valuesOf(QStringLiteral("PzQtaTotPrint")), QStringList{QStringLiteral("14")});
        // The summary prints a sold area of its own, while the host's soldArea must stay
        // unchanged.
        EXPECT_NE(valuesOf(QStringLiteral("SoldAreaPrint")), QStringList{QStringLiteral("0.000 m²")});
        EXPECT_EQ(usedCounters(job.job()), before);
        EXPECT_EQ(JobRec(job.job()).soldArea(), soldBefore);
    }
    // Restore the default clock so later tests print the real time.
    TBaseQR::setClock({});
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(FullReport, FiguresUnderACommaDecimalLocale)
{
    // The default locale is saved, then restored right after prepare and before the ASSERT, so a
    // failure cannot leave Italian formatting for later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    data::MemTable prices;
    fillPrices(prices, "float4", 12.5);
    corlith::testjobs::ScopedJob job(reporttest::knownJob());
    TOttimizzaQR report;
    report.Optimization->SetUseInMemory(true);
    report.SetOptions(TOttimizzaQR::optSummary);
    report.SetPriceDataSet(&prices);
    const bool ok = report.prepare().ok();
    QLocale::setDefault(saved);
    ASSERT_TRUE(ok);
    pages = report.pages();
    // 36 m² at 12.5, although the area reads "36,00" on the way.
    EXPECT_EQ(valuesOf(QStringLiteral("PrezzoValQRLabPrint")), QStringList{QStringLiteral("450")});
    EXPECT_EQ(valuesOf(QStringLiteral("AreaLastreUsatePrint")), QStringList{QStringLiteral("36,000 m²")});
    // Percentages take the same separator as the areas beside them; the job's date its four-digit year.
    EXPECT_EQ(valuesOf(QStringLiteral("FinWastePercPrint")), QStringList{QStringLiteral("10,25")});
    // Percentages use the same comma as the areas.
    EXPECT_EQ(valuesOf(QStringLiteral("RealPercPrint")), QStringList{QStringLiteral("95,24")});
    EXPECT_EQ(valuesOf(QStringLiteral("DatacomPrint")), QStringList{QStringLiteral("14/03/2024")});
}

// One handler that must throw: the name goes to the test's name, handler is what the error message
// must contain.
struct MissingFieldCase {
    const char *name;
    bool barcode;       ///< a job dataset without CODCOM, else a price list without PREZZO
    const char *handler;
};

class FullReportMissingField : public FullReport, public testing::WithParamInterface<MissingFieldCase> {};

// The table only has CODMAT, so as the job dataset it lacks CODCOM and as the price list it lacks
// PREZZO.
TEST_P(FullReportMissingField, AThrowingHandlerEndsTheRunWithItsNameAndLeavesTheEngineWhole)
{
    data::MemTable table;
    table.addFieldDef(QStringLiteral("CODMAT"), data::FieldType::ftString, 20);
    table.createDataSet();
    table.append();
    table.fieldByName(QStringLiteral("CODMAT")).setAsString(QStringLiteral("FLOAT4"));
    table.post();
    corlith::testjobs::ScopedJob job(reporttest::knownJob());
    const std::vector<std::int32_t> before = usedCounters(job.job());
    TOttimizzaQR report;
    report.Optimization->SetUseInMemory(true);
    report.SetOptions(TOttimizzaQR::optSummary | TOttimizzaQR::optBarcode | TOttimizzaQR::optLayouts);
    if (GetParam().barcode)
        report.SetBarcodeDataSet(&table);
    else
        report.SetPriceDataSet(&table);
    const auto result = report.prepare();
    ASSERT_FALSE(result.ok());
    const QString message = result.error().toString();
    EXPECT_TRUE(message.contains(QString::fromLatin1(GetParam().handler))) << message.toStdString();
    // After the error the report is neither generating nor previewing, so a second prepare may
    // start.
    EXPECT_FALSE(report.isGenerating());
    EXPECT_FALSE(report.isPreviewing());
    // After print ran: the cursor is closed and the host's counters are back.
    EXPECT_FALSE(report.Optimization->Active());
    EXPECT_EQ(usedCounters(job.job()), before);
    // The engine runs again once the data is right.
    report.SetBarcodeDataSet(nullptr);
    report.SetPriceDataSet(nullptr);
    EXPECT_TRUE(report.prepare().ok());
    EXPECT_FALSE(report.pages().empty());
}

INSTANTIATE_TEST_SUITE_P(Handlers, FullReportMissingField,
                         testing::Values(MissingFieldCase{"Barcode", true, "RiepHeaderBeforePrint"},
                                         MissingFieldCase{"Price", false, "RiepHeaderChildBandBeforePrint"}),
                         [](const testing::TestParamInfo<MissingFieldCase> &row) { return std::string(row.param.name); });

TEST_F(FullReport, UsedFormatsOnlySkipsUnusedSheets)
{
    corlith::JobData data = reporttest::knownJob();
    corlith::SheetData spare = data.sheets.front();
    spare.id = QStringLiteral("S2");
    spare.position = 2;
    // Copy of the first sheet as position 2: with no layout cutting it, the summary lists it only
    // without optUsedFormatsOnly.
    data.sheets.push_back(spare); // no layout cuts it: Used is recounted to 0
    run(data, TOttimizzaQR::optSummary);
    EXPECT_EQ(valuesOf(QStringLiteral("PosLasPrint")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    run(data, TOttimizzaQR::optSummary | TOttimizzaQR::optUsedFormatsOnly);
    EXPECT_EQ(valuesOf(QStringLiteral("PosLasPrint")), QStringList{QStringLiteral("1")});
}

TEST_F(FullReport, ExtraPieceColumnsOnlyWithTheirBit)
{
    QStringList texts = run(reporttest::knownJob(), TOttimizzaQR::optPieces);
    // Keys missing from the fixture's language print as "?KEY", so "?MOLATURA" marks the grinding
    // column's caption.
    EXPECT_FALSE(texts.contains(QStringLiteral("?MOLATURA")));
    EXPECT_TRUE(valuesOf(QStringLiteral("MolaturaPrint")).isEmpty());
    texts = run(reporttest::knownJob(), TOttimizzaQR::optPieces | TOttimizzaQR::optPieceExtras);
    // Without the settings' MolY the overall grinding shows and the per-side one does not.
    EXPECT_TRUE(texts.contains(QStringLiteral("?MOLATURA")));
    EXPECT_FALSE(texts.contains(QStringLiteral("?MX1")));
    // Two grinding values, one per piece line, matching the two required positions.
    EXPECT_EQ(valuesOf(QStringLiteral("MolaturaPrint")).size(), 2);
}

TEST_F(FullReport, CountsAtTheTopOf32BitsPrintNoWrappedFigures)
{
    // Every count the report adds up is set to the int32 maximum, so any unchecked sum would wrap.
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    corlith::JobData data = reporttest::knownJob();
    data.cutTimeA = data.cutTimeB = kMax;
    data.sheets[0].available = kMax;
    for (corlith::PieceData &p : data.pieces)
        if (p.required > 0)
            p.required = kMax;
    for (corlith::LayoutData &l : data.layouts) {
        l.repetitions = kMax;
        l.cutTimeA = l.cutTimeB = kMax;
        for (corlith::PlacementData &p : l.placements)
            p.countA = p.countB = kMax;
    }
    const QStringList texts =
        run(data, TOttimizzaQR::optPieces | TOttimizzaQR::optSummary | TOttimizzaQR::optPlans | TOttimizzaQR::optLayouts
                      | TOttimizzaQR::optLayoutPieces | TOttimizzaQR::optCutTable | TOttimizzaQR::optLayoutPieceExtras
                      | TOttimizzaQR::optPieceExtras);
    // "-2147" starts any wrapped negative int32, so no item may show it.
    for (const reporting::Page &page : pages)
        for (const reporting::DisplayItem &item : page.items)
            EXPECT_FALSE(item.text.contains(QStringLiteral("-2147"))) << item.component.toStdString() << ": "
                                                                      << item.text.toStdString();
    const QString max = QString::number(kMax);
    // A narrow column cuts the cap with an ellipsis; what it shows must still be the cap.
    const auto shown = [this, &max](const QString &component) {
        QStringList values = valuesOf(component);
        for (QString &v : values)
            if (v.endsWith(QChar(0x2026)) && max.startsWith(v.chopped(1)))
                v = max;
        return values;
    };
    // The sheets used and the blocks count on from the cap, not past it.
    EXPECT_EQ(shown(QStringLiteral("UtilizzatePrint")), QStringList{max});
    // Block 1, then 1 + kMax sheets would pass the cap, so blocks 2 and 3 both print the cap.
    EXPECT_EQ(shown(QStringLiteral("BloccoElabPrint")), (QStringList{QStringLiteral("1"), max, max}));
    EXPECT_EQ(shown(QStringLiteral("QtaPzUsedPrint")).value(0), max);
    // The first cut count on a layout line is the cap itself, not a sum.
    EXPECT_EQ(shown(QStringLiteral("NrVolumiPrint")).value(0), max);
    // Cut time: both times together capped at 2^31-1 seconds.
    EXPECT_TRUE(texts.contains(QStringLiteral("596523:14: 7"))) << texts.join(QLatin1Char('|')).toStdString();
}
