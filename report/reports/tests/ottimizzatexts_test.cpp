// Texts of the optimisation report computed from a job in memory, in millimetres and
// inches, under an Italian and an English language file.
#include "report/reports/ottimizzatexts.h"

#include "reportfixture.h"

#include "platform/corlith/testing/testjobs.h"

#include <gtest/gtest.h>

using namespace optreport;

namespace {

// One parameter set: a test name, the unit and language given to the settings fixture, and the
// expected texts that change with them.
struct UnitCase {
    const char *name;
    const char *unit;
    const char *language;
    const char *realArea, *realWeight, *finalArea, *usedSheets, *crossCutX, *cutLength, *state;
};

// Empty on purpose: each case comes from INSTANTIATE_TEST_SUITE_P below and is read with
// GetParam().
class SummaryTexts : public testing::TestWithParam<UnitCase> {};

} // namespace

TEST_P(SummaryTexts, FiguresOfAKnownJob)
{
    const UnitCase &c = GetParam();
    // The settings and the job are held in locals that live for the whole test, so every text
    // below is computed under them.
    reporttest::SettingsFolder settings(QString::fromLatin1(c.unit), QString::fromLatin1(c.language));
    corlith::testjobs::ScopedJob scoped(reporttest::knownJob(), QStringLiteral("/jobs/KNOWN-01.json"));
    const JobRec job(scoped.job());

    const TextMap header = jobHeaderTexts(job, job.firstSheet());
    // The job is loaded under a path with a folder, but only its file name is expected as the job
    // code.
    EXPECT_EQ(header.value("CodComPrint"), QStringLiteral("KNOWN-01.json"));
    EXPECT_EQ(header.value("DescMatComPrint"), QStringLiteral("Float 4 mm"));
    // Only the state text depends on the language file; the other header texts are the same in
    // both cases.
    EXPECT_EQ(header.value("StatoComPrint"), QString::fromUtf8(c.state));
    // Each field of the cutting time is padded with a blank to two characters.
    EXPECT_EQ(header.value("TempoDiTaglioPrint"), QStringLiteral(" 1: 2: 5"));

    const TextMap r = resultTexts(job);
    // Between the two cases these are the same quantities converted: 40 m² is 430.56 ft², 400 kg
    // is 881.85 lb, 25.4 mm is 1.000 in and 120 m is 393.70 ft. The percentages and counts read
    // the same under both units.
    EXPECT_EQ(r.value("RealAreaPrint"), QString::fromUtf8(c.realArea));
    EXPECT_EQ(r.value("RealPesoPrint"), QString::fromUtf8(c.realWeight));
    EXPECT_EQ(r.value("RealPercPrint"), QStringLiteral("95.24"));
    EXPECT_EQ(r.value("FinWasteAreaPrint"), QString::fromUtf8(c.finalArea));
    EXPECT_EQ(r.value("FinWastePercPrint"), QStringLiteral("10.25"));
    EXPECT_EQ(r.value("AreaLastreUsatePrint"), QString::fromUtf8(c.usedSheets));
    EXPECT_EQ(r.value("TravXPrint"), QString::fromUtf8(c.crossCutX));
    // Only this value is compared trimmed, so its padding is left unchecked.
    EXPECT_EQ(r.value("LungTaglioPrint").trimmed(), QString::fromUtf8(c.cutLength));
    EXPECT_EQ(r.value("NumPezziUsatiPrint"), QStringLiteral("0"));
    EXPECT_EQ(r.value("QtaPzTotPrint"), QStringLiteral("14"));
    // Counts are written as plain integers, with no decimals and no unit.
    EXPECT_EQ(r.value("TotLastrePrint"), QStringLiteral("6"));

    const TextMap sheet = sheetLineTexts(job.firstSheet());
    EXPECT_EQ(sheet.value("TipoLasPrint"), QStringLiteral("NO"));
    EXPECT_EQ(sheet.value("RimanenzaPrint"), QStringLiteral("2"));
    // Sheet waste takes two decimals, like the percentages above.
    EXPECT_EQ(sheet.value("ScartoLasPrint"), QStringLiteral("7.50"));
}

INSTANTIATE_TEST_SUITE_P(
    Units, SummaryTexts,
    testing::Values(UnitCase{"MillimetresEnglish", "MM", "English", "40.000 m²", "400.00 kg", "9.000 m²", "36.000 m²",
                             "25.4 mm", "120.00 m", "Optimised"},
                    UnitCase{"InchesItalian", "INCH", "Italiano", "430.56 ft²", "881.85 lb", "96.88 ft²",
                             "387.50 ft²", "1.000 in", "393.70 ft", "Ottimizzata"}),
    [](const testing::TestParamInfo<UnitCase> &info) { return std::string(info.param.name); });

TEST(PieceTexts, LineOfAPiece)
{
    reporttest::SettingsFolder settings(QStringLiteral("MM"), QStringLiteral("English"));
    corlith::testjobs::ScopedJob scoped(reporttest::knownJob());
    const PieceRec piece = JobRec(scoped.job()).firstPiece();
    const TextMap t = pieceLineTexts(piece);
    // Piece sizes in millimetres get one decimal.
    EXPECT_EQ(t.value("DimXPzPrint"), QStringLiteral("1000.0"));
    // The rack and priority are joined as rackWithPriority joins them.
    EXPECT_EQ(t.value("RackPzPrint"), QStringLiteral("R1/7"));
    EXPECT_EQ(t.value("TipoRotazPrint"), QStringLiteral("Rotate XY"));
    EXPECT_EQ(t.value("QtaPzlabPrint"), QStringLiteral("10"));
    // Under MM settings, the unit name of a piece reads mm.
    EXPECT_EQ(t.value("ID_UMPrint"), QStringLiteral("mm"));

    // Under a layout: 4 cut before, 6 in this layout.
    PieceRec(piece).setIntAt(124, 4);
    const TextMap line = layoutPieceLineTexts(piece, 6, 10);
    // "+" is what positionPrefix gives for 4 cut before, 10 required and 6 here: 4 + 6 reaches 10,
    // so this layout ends the position.
    EXPECT_EQ(line.value("PosVolPrint"), QStringLiteral("+1"));
    EXPECT_EQ(line.value("NrVolumiPrint"), QStringLiteral("6"));
    EXPECT_EQ(line.value("QRLabel184Print"), QStringLiteral("0"));
}

TEST(PlanTexts, BlocksAndRanges)
{
    reporttest::SettingsFolder settings(QStringLiteral("MM"), QStringLiteral("English"));
    corlith::testjobs::ScopedJob scoped(reporttest::knownJob());
    const LayoutRec first = JobRec(scoped.job()).firstLayout();
    const TextMap plan = planLineTexts(first, 1, 1);
    // Areas take three decimals and lengths one, each followed by its unit.
    EXPECT_EQ(plan.value("AreaElabPrint"), QStringLiteral("12.000 m²"));
    EXPECT_EQ(plan.value("DimXElabPrint"), QStringLiteral("3000.0 mm"));
    // The third layout is reached by stepping next() twice from the first.
    const TextMap band = layoutBandTexts(first.next().next(), 3, 4);
    // Three numbers from 4, in the form blockRangeText gives for a first number and a count.
    EXPECT_EQ(band.value("QRLabel316Print"), QStringLiteral("[ 4 - 6 ]"));
    // A trim is shown in brackets, with one decimal and its unit.
    EXPECT_EQ(trimCaption(first.sheet(), first.sheet().trimX1()), QStringLiteral("(10.0 mm)"));
}
