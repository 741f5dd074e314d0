// The one-sheet report over a range of layouts, checked on its display lists.
#include "report/reports/ottimizza1lastraqr.h"

#include "reportfixture.h"

#include "platform/corlith/testing/testjobs.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the one-sheet tests: each test builds its own scoped job, calls run once, then reads
// the display lists that run copied into pages.
class OneSheetReport : public testing::Test {
protected:
    // Millimetre units and English captions for every test, so the widths and cuts checked below
    // print with "mm".
    reporttest::SettingsFolder settings{QStringLiteral("MM"), QStringLiteral("English")};

    // Known job plus a fourth layout: a copy of the second layout whose cut tree is one node of
    // 15000, which the last layout's cut table prints as 1500.0 mm.
    static corlith::JobData fourLayouts()
    {
        corlith::JobData job = reporttest::knownJob();
        corlith::LayoutData fourth = job.layouts[1];
        fourth.cutTree = {corlith::CutNodeData{15000, {}}};
        job.layouts.push_back(fourth);
        return job;
    }

    // Runs the report on the job as the print dialog binds it.
    void run(corlith::testjobs::ScopedJob &job, std::int32_t options, int first, int last)
    {
        TOttimizza1LastraQR report;
        // The optimisation cursor reads the job in memory and is opened before prepare.
        report.Optimization->SetUseInMemory(true);
        report.Optimization->SetActive(true);
        report.SetOptions(options);
        report.SetFirstLayout(first);
        report.SetLastLayout(last);
        // Controls tagged 98 are enabled before prepare, so whatever they print is part of the
        // pages read below.
        report.EnableControlsByTag(98, true);
        // An ASSERT in a void helper only leaves run early; pages then stays empty and the test's
        // own checks fail.
        ASSERT_TRUE(report.prepare().ok());
        pages = report.pages();
        (void)job;
    }
    // Non-empty texts of text items whose component name ends with suffix, in page and item order;
    // the suffix is matched as given, with no underscore added.
    QStringList valuesOf(const QString &suffix) const
    {
        QStringList values;
        for (const reporting::Page &page : pages)
            for (const reporting::DisplayItem &item : page.items)
                if (item.kind == reporting::ItemKind::Text && item.component.endsWith(suffix) && !item.text.isEmpty())
                    values << item.text;
        return values;
    }
    // Counts only drawing items among the QRXOptimization components of all pages, so the total is
    // one per layout drawn.
    int drawings() const
    {
        int n = 0;
        for (const reporting::Page &page : pages)
            for (const reporting::DisplayItem *item : page.itemsOf(QStringLiteral("QRXOptimization")))
                n += item->kind == reporting::ItemKind::Drawing;
        return n;
    }
    std::vector<reporting::Page> pages;
};

// Used counters of the host job's pieces in record order, to compare with what the job held before
// the run.
std::vector<int> usedCounters(void *job)
{
    std::vector<int> used;
    for (PieceRec p = JobRec(job).firstPiece(); p; p = p.next())
        used.push_back(p.used());
    return used;
}

} // namespace

TEST_F(OneSheetReport, RangeTwoToThreeOfFourLayouts)
{
    corlith::testjobs::ScopedJob job(fourLayouts(), QStringLiteral("/jobs/FOUR.json"));
    // Layouts 2 and 3 with piece lines and cut table: one drawing and one job code per layout, the
    // code being the file name of the job's path.
    run(job, TOttimizza1LastraQR::optLayoutPieces | TOttimizza1LastraQR::optCutTable, 2, 3);
    EXPECT_EQ(drawings(), 2);
    EXPECT_EQ(valuesOf(QStringLiteral("_CodComPrint")), (QStringList{QStringLiteral("FOUR.json"), QStringLiteral("FOUR.json")}));
    // Layout 2 completes position 2 (2 cut by layout 1), layout 3 position 1.
    EXPECT_EQ(valuesOf(QStringLiteral("_PosVolPrint")), (QStringList{QStringLiteral("+2"), QStringLiteral("+1")}));
    EXPECT_EQ(valuesOf(QStringLiteral("_DimXVolPrint")), (QStringList{QStringLiteral("800.0 mm"), QStringLiteral("1000.0 mm")}));
    // Neither layout 2 nor 3 has a cut tree: the table headers print without rows.
    EXPECT_EQ(valuesOf(QStringLiteral("CutLetterX")).size(), 2);
    EXPECT_TRUE(valuesOf(QStringLiteral("Elab")).isEmpty());
}

TEST_F(OneSheetReport, CutTableOfTheFirstLayoutOfTheRange)
{
    corlith::testjobs::ScopedJob job(fourLayouts());
    run(job, TOttimizza1LastraQR::optCutTable, 1, 1);
    EXPECT_EQ(drawings(), 1);
    // Layout 1 alone: its four cut rows in print order, and no piece lines because optLayoutPieces
    // is not set.
    EXPECT_EQ(valuesOf(QStringLiteral("Elab")), (QStringList{QStringLiteral("2000.0 mm"), QStringLiteral("600.0 mm"),
                                                             QStringLiteral("300.0 mm"), QStringLiteral("500.0 mm")}));
    EXPECT_TRUE(valuesOf(QStringLiteral("_PosVolPrint")).isEmpty());
}

TEST_F(OneSheetReport, EveryLayoutIsWalkedWithoutPieceLinesAndTheHostsCountersStay)
{
    corlith::testjobs::ScopedJob job(fourLayouts());
    // The whole range 1..4 with the cut table alone: every layout is drawn and no piece line
    // prints.
    run(job, TOttimizza1LastraQR::optCutTable, 1, 4);
    EXPECT_EQ(drawings(), 4);
    EXPECT_TRUE(valuesOf(QStringLiteral("_PosVolPrint")).isEmpty());
    // The counters the run walked with are the host's again afterwards.
    EXPECT_EQ(usedCounters(job.job()), (std::vector<int>{0, 0, 0}));
    // The last layout's table: one cut of 1500.
    EXPECT_EQ(valuesOf(QStringLiteral("Elab")).last(), QStringLiteral("1500.0 mm"));
}

TEST_F(OneSheetReport, JobWithoutLayoutsPrintsNoBands)
{
    corlith::testjobs::ScopedJob job(reporttest::emptyJob());
    // A range of 1..1 over a job with no layouts draws nothing, yet prepare still succeeds.
    run(job, TOttimizza1LastraQR::optLayoutPieces | TOttimizza1LastraQR::optCutTable, 1, 1);
    EXPECT_EQ(drawings(), 0);
}
