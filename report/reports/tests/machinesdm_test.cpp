/*
 * Tests the machine data module on machines files written by MachineFolder: which machines fill
 * the park table and the narrower second table and in what order, lookup by park name, and the
 * ordered values it pushes to the CNC call recorder. The rest covers the free job routines:
 * rounding to a step, sold area, recounting used sheets, summing layout repetitions and applying
 * job options. Each test builds its own folder, module and job. Tests that touch process-wide
 * state, the CNC call log and gIniSetup.ArrotMisure, clear or restore it themselves.
 */
#include "report/reports/machinesdm.h"

#include "machinefixture.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/testing/testjobs.h"
#include "report/base/inisetup.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Walks the table from first to eof, so the cursor is left at eof and a later field read needs a
// new locate.
QStringList column(data::DataSet &t, const QString &name)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(name).asString();
    return out;
}

} // namespace

TEST(MachinesDM, ExampleParkFillsBothTablesInParkOrder)
{
    MachineFolder folder(MachineFolder::example());
    TMachinesDM dm;
    data::MemTable &parco = *dm.ParcoMemTable();
    data::MemTable &can = *dm.ParcoCanMemTable();
    ASSERT_TRUE(parco.isActive());
    // The park table has 114 fields; the index checks pin field 0 as integer, field 3 as a 32-wide
    // text and field 41 as a real.
    EXPECT_EQ(parco.fieldCount(), 114);
    EXPECT_EQ(parco.field(3).fieldName(), QStringLiteral("DescrParco"));
    EXPECT_EQ(parco.field(3).size(), 32);
    EXPECT_EQ(parco.field(41).dataType(), data::FieldType::ftFloat);
    EXPECT_EQ(parco.field(0).dataType(), data::FieldType::ftInteger);
    EXPECT_EQ(column(parco, QStringLiteral("DescrParco")),
              (QStringList{"Acqua", "Banco grande", "Ceramica", "VEDOVUVAD"}));
    EXPECT_EQ(column(can, QStringLiteral("DescrParco")),
              (QStringList{"Assemblaggio", "Canalina", "Inglesina"})); // the laminating line is in neither

    // A successful locate moves the cursor to that row, so the reads below come from the VEDOVUVAD
    // machine.
    ASSERT_TRUE(dm.LocateParco(QStringLiteral("VEDOVUVAD")));
    EXPECT_EQ(dm.GetIntField(&parco, QStringLiteral("ID_REC")), 10);
    EXPECT_EQ(dm.GetFloatField(&parco, QStringLiteral("AngMax_ConCat")), 174.5);
    EXPECT_EQ(parco.fieldByName(QStringLiteral("TargetUnit")).asString(), QStringLiteral("WINCOM"));
    EXPECT_TRUE(dm.HasShape(&parco));
    // The lowercase lookup fails and the next line shows the cursor still on the row found before.
    EXPECT_FALSE(dm.LocateParco(QStringLiteral("vedovuvad"))); // exact match only
    EXPECT_EQ(parco.fieldByName(QStringLiteral("DescrParco")).asString(), QStringLiteral("VEDOVUVAD"));
    EXPECT_FALSE(dm.IsTableEmpty(&can));

    // Filling again changes nothing: the tables are open.
    dm.FillTables();
    // Still 4 rows, not 8: the second fill added nothing.
    EXPECT_EQ(parco.recordCount(), 4);
    dm.CloseTables();
    EXPECT_FALSE(parco.isActive());
}

// Type 32 has no park name and sorts first; only the type 8 machine reaches the second table,
// while the park table holds all three.
TEST(MachinesDM, MachineWithoutParkNameIsCopiedFirst)
{
    MachineFolder folder(MachineFolder::park({{1, "Zeta", "x"}, {32, "", "x"}, {8, "Alfa", "x"}}));
    TMachinesDM dm;
    EXPECT_EQ(column(*dm.ParcoMemTable(), QStringLiteral("DescrParco")), (QStringList{"", "Alfa", "Zeta"}));
    // A CAM machine fits both masks, so both tables show it.
    EXPECT_EQ(column(*dm.ParcoCanMemTable(), QStringLiteral("DescrParco")), (QStringList{"Alfa"}));
}

TEST(MachinesDM, PushesFlagsInOrder)
{
    MachineFolder folder(MachineFolder::example());
    TMachinesDM dm;
    ASSERT_TRUE(dm.LocateParco(QStringLiteral("VEDOVUVAD")));
    // Cleared first so the log holds only what PushMachineFlags records: 23 Field calls, then the
    // minimum and maximum angles, 25 in all.
    corlith::clearTabCncCalls();
    dm.PushMachineFlags();
    const auto calls = corlith::tabCncCalls();
    ASSERT_EQ(calls.size(), 25u);
    // (index, value) of the 23 flags of VEDOVUVAD in push order, then the two angles.
    const std::pair<int, int> expected[] = {
        {1, 1}, {9, 1}, {13, 0}, {14, 1}, {18, 1}, {17, 1}, {15, 0}, {16, 0}, {20, 0}, {21, 1}, {22, 0}, {23, 0},
        {24, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {10, 1}, {11, 0}, {12, 0},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(calls[i].what, corlith::TabCncCall::What::Field) << i;
        EXPECT_EQ(calls[i].index, expected[i].first) << i;
        EXPECT_EQ(calls[i].value, expected[i].second) << i;
    }
    EXPECT_EQ(calls[23].what, corlith::TabCncCall::What::CatAngMin);
    EXPECT_EQ(calls[23].value, 5.5);
    EXPECT_EQ(calls[24].what, corlith::TabCncCall::What::CatAngMax);
    // Same 174.5 that GetFloatField read from AngMax_ConCat for this machine.
    EXPECT_EQ(calls[24].value, 174.5);
    // Cleared again so the shared log does not carry these calls into later tests.
    corlith::clearTabCncCalls();
}

TEST(MachinesDM, EmptyParkPushesNeutralValues)
{
    // "{}" has no park key, so the tables are empty; the push still records 25 calls, each with
    // value 0.
    MachineFolder folder("{}");
    TMachinesDM dm;
    EXPECT_TRUE(dm.IsTableEmpty(dm.ParcoMemTable()));
    EXPECT_FALSE(dm.LocateParco(QStringLiteral("VEDOVUVAD")));
    corlith::clearTabCncCalls();
    dm.PushMachineFlags();
    const auto calls = corlith::tabCncCalls();
    ASSERT_EQ(calls.size(), 25u);
    for (const auto &c : calls)
        EXPECT_EQ(c.value, 0);
    corlith::clearTabCncCalls();
}

struct StepCase {
    const char *name;
    double step, value, expected;
};

class RoundUpToStepCases : public ::testing::TestWithParam<StepCase> {};

// From the rows: 1000 with step 400 becomes 1200, 800.002 also goes up but 1200.0004 stays, so a
// small excess over a whole step is kept; a step of zero or below returns the value unchanged.
TEST_P(RoundUpToStepCases, RoundsUpToWholeSteps)
{
    EXPECT_DOUBLE_EQ(RoundUpToStep(GetParam().step, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundUpToStepCases,
    ::testing::Values(StepCase{"RemainderRoundsUp", 400, 1000, 1200},
                      StepCase{"RemainderWithinTolerance", 400, 1200.0004, 1200.0004},
                      StepCase{"WholeSteps", 400, 800, 800},
                      StepCase{"JustAboveTolerance", 400, 800.002, 1200},
                      StepCase{"BelowOneStep", 400, 1, 400},
                      StepCase{"Zero", 400, 0, 0},
                      StepCase{"ZeroStepKeepsValue", 0, 1010, 1010},
                      StepCase{"NegativeStepKeepsValue", -400, 1010, 1010}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// One 32100 × 22500 sheet plus a piece per (dimX, dimY, used) tuple, with required set equal to
// used and ids P0, P1 and so on.
corlith::JobData pieceJob(const std::vector<std::tuple<int, int, int>> &pieces)
{
    corlith::JobData job;
    corlith::SheetData sheet;
    sheet.id = QStringLiteral("S");
    sheet.dimX = 32100;
    sheet.dimY = 22500;
    job.sheets.push_back(sheet);
    int n = 0;
    for (const auto &[x, y, used] : pieces) {
        corlith::PieceData p;
        p.id = QStringLiteral("P%1").arg(n++);
        p.dimX = x;
        p.dimY = y;
        p.used = used;
        p.required = used;
        job.pieces.push_back(p);
    }
    return job;
}

struct SoldCase {
    const char *name;
    double arrotMisure;
    std::vector<std::tuple<int, int, int>> pieces;
    double expected;
};

class SoldAreaCases : public ::testing::TestWithParam<SoldCase> {};

} // namespace

// Checks both the returned area and job.soldArea(), so CalcSoldArea must also store its result on
// the job.
TEST_P(SoldAreaCases, SumsRoundedAreasAndStoresThem)
{
    const SoldCase &c = GetParam();
    const double saved = gIniSetup.ArrotMisure;
    // ArrotMisure is a global, so it is saved and set back below; with 40 a 1010 × 395 piece
    // counts as 1200 × 400 = 480000, twice for 960000, and with 0 it counts its plain 1010 × 395 =
    // 398950.
    gIniSetup.ArrotMisure = c.arrotMisure;
    corlith::testjobs::ScopedJob scoped(pieceJob(c.pieces));
    const JobRec job(scoped.job());
    ASSERT_TRUE(job);
    EXPECT_DOUBLE_EQ(CalcSoldArea(job), c.expected);
    EXPECT_DOUBLE_EQ(job.soldArea(), c.expected);
    gIniSetup.ArrotMisure = saved;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoldAreaCases,
    ::testing::Values(SoldCase{"OnePieceUsedTwice", 40, {{1010, 395, 2}}, 960000},
                      SoldCase{"UnusedPieceCountsNothing", 40, {{1010, 395, 0}, {400, 400, 1}}, 160000},
                      SoldCase{"SeveralPieces", 10, {{1010, 395, 1}, {100, 100, 3}}, 1100 * 400 + 3 * 100 * 100},
                      SoldCase{"NoRoundingStep", 0, {{1010, 395, 1}}, 398950}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JobRoutines, NilJobs)
{
    // A null job gives zero area, a failed recount and a zero sum rather than a crash.
    EXPECT_EQ(CalcSoldArea(JobRec()), 0);
    EXPECT_FALSE(RecountUsedSheets(JobRec()));
    EXPECT_EQ(SumLayoutRepeats(JobRec()), 0);
}

TEST(JobRoutines, RecountUsedSheetsAndSumRepeats)
{
    corlith::JobData data = corlith::testjobs::smallJob();
    corlith::SheetData second;
    second.id = QStringLiteral("S2");
    second.dimX = 10000;
    second.dimY = 10000;
    // Both stale counts, 7 here and 99 on the first sheet, must be replaced by the recount.
    second.used = 7; // stale: no layout uses it
    data.sheets.push_back(second);
    data.sheets[0].used = 99;
    data.layouts[0].repetitions = 3;
    data.layouts[1].repetitions = 2;
    corlith::testjobs::ScopedJob scoped(data);
    const JobRec job(scoped.job());
    // Repetitions 3 + 2 = 5; the recount then gives the first sheet 5 and the sheet no layout uses
    // 0.
    EXPECT_EQ(SumLayoutRepeats(job), 5);
    EXPECT_TRUE(RecountUsedSheets(job));
    EXPECT_EQ(job.firstSheet().used(), 5);
    EXPECT_EQ(job.firstSheet().next().used(), 0);
}

TEST(JobRoutines, RepeatsAtTheTopOf32BitsCapInsteadOfWrapping)
{
    corlith::JobData data = corlith::testjobs::smallJob();
    for (auto &l : data.layouts)
        l.repetitions = std::numeric_limits<std::int32_t>::max();
    corlith::testjobs::ScopedJob scoped(data);
    const JobRec job(scoped.job());
    // Two repetitions of INT32_MAX would wrap to a negative 32-bit sum; the result stays at
    // INT32_MAX, and the sheet count does too.
    EXPECT_EQ(SumLayoutRepeats(job), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(RecountUsedSheets(job));
    EXPECT_EQ(job.firstSheet().used(), std::numeric_limits<std::int32_t>::max());
}

TEST(JobRoutines, ApplyJobOptionsClearsDrawnFlagsAndRecounts)
{
    // Runs once with no option file and once with an unreadable one; drawn flags are cleared in
    // both.
    for (const bool badFile : {false, true}) {
        corlith::JobData data = corlith::testjobs::smallJob();
        for (auto &l : data.layouts)
            l.drawnFlag = 1;
        data.sheets[0].used = 42;
        QTemporaryDir dir;
        // The option file sits beside the job file; a missing one applies nothing.
        if (badFile) {
            ASSERT_TRUE(testsupport::writeAll(dir.filePath(QStringLiteral("OPTION.DAT")), "not options"));
        }
        // The job path lies inside the temporary folder, so OPTION.DAT written there is the option
        // file beside it.
        corlith::testjobs::ScopedJob scoped(data, dir.filePath(QStringLiteral("job.json")));
        const MainRec root(scoped.root());
        // 0 when nothing is found to apply, -1 when the file cannot be read as options.
        EXPECT_EQ(ApplyJobOptions(root), badFile ? -1 : 0);
        for (LayoutRec l = root.currentJob().firstLayout(); l; l = l.next())
            EXPECT_EQ(l.drawnFlag(), 0);
        // Recounted from the layouts only when the options were applied.
        EXPECT_EQ(root.currentJob().firstSheet().used(), badFile ? 42 : SumLayoutRepeats(root.currentJob()));
    }
}
