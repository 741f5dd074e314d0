// The typed record views over a job in memory, and nil handling of the walks.
#include "report/base/records.h"

#include "platform/corlith/testing/testjobs.h"

#include <gtest/gtest.h>

namespace {

using corlith::testjobs::ScopedJob;
using corlith::testjobs::smallJob;

TEST(RecordWalks, NilGivesNil)
{
    EXPECT_EQ(NextMEM(nullptr), nullptr);
    EXPECT_TRUE(NextPieceMEM(PieceRec()).isNull());
    EXPECT_TRUE(NextSheetMEM(SheetRec()).isNull());
    EXPECT_TRUE(NextLayoutMEM(LayoutRec()).isNull());
    EXPECT_TRUE(NextPlacementMEM(PlacementRec()).isNull());
    EXPECT_EQ(NextSetupNodeMEM(nullptr), nullptr);
    // A nil view reads zeros and nils and ignores writes.
    const LayoutRec nil;
    EXPECT_EQ(nil.repetitions(), 0);
    EXPECT_TRUE(nil.sheet().isNull());
    EXPECT_EQ(nil.sheet().rack(), QString());
    // Writing through a nil view is ignored; the test passes as long as this does not crash.
    nil.setDrawnFlag(1);
}

TEST(RecordWalks, NoJobInMemoryWalksNothing)
{
    // Before any ScopedJob, no job is in memory.
    ASSERT_TRUE(mainRec().currentJob().isNull());
    EXPECT_TRUE(mainRec().currentJob().firstLayout().isNull());
    EXPECT_TRUE(mainRec().currentJob().firstPiece().next().isNull());
}

TEST(RecordViews, SmallJobReadsItsValues)
{
    // ScopedJob puts smallJob in memory under the given path for this test only.
    ScopedJob scoped(smallJob(), QStringLiteral("/jobs/small.json"));
    const JobRec job = mainRec().currentJob();
    ASSERT_FALSE(job.isNull());
    EXPECT_EQ(job.address(), scoped.job());
    EXPECT_EQ(job.filePath(), QStringLiteral("/jobs/small.json"));
    EXPECT_EQ(job.materialCode(), QStringLiteral("FLOAT4"));
    EXPECT_EQ(job.positionCount(), 3);
    EXPECT_EQ(job.layoutCount(), 2);
    EXPECT_DOUBLE_EQ(job.thicknessFirst(), 40.0);
    // The test checks only the sum of the two cut times, 345.
    EXPECT_EQ(job.cutTimeA() + job.cutTimeB(), 345);

    const SheetRec sheet = job.firstSheet();
    EXPECT_EQ(sheet.dimX(), 32100);
    EXPECT_EQ(sheet.dimY(), 22500);
    EXPECT_EQ(sheet.rack(), QStringLiteral("A1"));
    EXPECT_TRUE(NextSheetMEM(sheet).isNull());

    QStringList positions;
    // positionText is padded to three characters, giving "  1".
    for (PieceRec p = job.firstPiece(); p; p = NextPieceMEM(p))
        positions << p.positionText() + QLatin1Char(':') + QString::number(p.dimX()) + QLatin1Char('x')
                         + QString::number(p.dimY()) + QLatin1Char('/') + QString::number(p.required());
    EXPECT_EQ(positions, (QStringList{"  1:10000x8000/4", "  2:6000x5000/6", "  3:11000x3000/2"}));

    const LayoutRec first = job.firstLayout();
    EXPECT_EQ(first.sheet(), sheet);
    EXPECT_EQ(first.repetitions(), 1);
    PlacementRec placement = first.firstPlacement();
    EXPECT_EQ(placement.positionKey(), 1);
    // 4 placed pieces of position 1 match its required count of 4.
    EXPECT_EQ(placement.countA() * placement.countB(), 4);
    EXPECT_EQ(placement.piece(), job.firstPiece());
    placement = NextPlacementMEM(placement);
    EXPECT_EQ(placement.piece().positionText(), QStringLiteral("  3"));
    EXPECT_TRUE(NextPlacementMEM(placement).isNull());

    // Depth first: 20000 > 8000 > 10000, 10000; 8000 > ...; then 11000 > 3000, 3000.
    const CutNodeRec root = first.cutTree();
    EXPECT_EQ(root.cutPosition(), 20000);
    EXPECT_EQ(root.firstChild().cutPosition(), 8000);
    EXPECT_EQ(root.firstChild().firstChild().nextSibling().cutPosition(), 10000);
    EXPECT_TRUE(root.firstChild().firstChild().firstChild().isNull());
    EXPECT_EQ(root.nextSibling().cutPosition(), 11000);
    EXPECT_TRUE(root.nextSibling().nextSibling().isNull());

    const LayoutRec second = NextLayoutMEM(first);
    EXPECT_EQ(second.repetitions(), 2);
    EXPECT_EQ(second.firstPlacement().piece().dimX(), 6000);
    EXPECT_TRUE(NextLayoutMEM(second).isNull());
}

TEST(RecordViews, WritesLandAtTheirOffsets)
{
    ScopedJob scoped(smallJob());
    const JobRec job = mainRec().currentJob();
    // Writes go straight into the record, and each read back below goes through the same offset.
    job.setSoldArea(1.5e8);
    job.firstSheet().setUsed(7);
    job.firstLayout().setDrawnFlag(1);
    EXPECT_DOUBLE_EQ(job.soldArea(), 1.5e8);
    EXPECT_EQ(job.firstSheet().used(), 7);
    EXPECT_EQ(job.firstLayout().drawnFlag(), 1);
    // Neighbouring fields stay as they were.
    EXPECT_DOUBLE_EQ(job.piecesArea(), 566e6);
    // 32100 × 22500 = 722,250,000.
    EXPECT_DOUBLE_EQ(job.firstSheet().area(), 722'250'000.0);
    EXPECT_EQ(job.firstLayout().repetitions(), 1);
}

} // namespace
