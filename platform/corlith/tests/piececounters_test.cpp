// Piece counters and print orders: the pieces list's totals, the layout pages' running
// counts, and the print-order copies with their ownership.
#include "platform/corlith/corlith_counters.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/ownedchain.h"
#include "platform/corlith/recordstore.h"
#include "platform/corlith/testing/testjobs.h"

#include <gtest/gtest.h>

#include <limits>

using namespace corlith;

namespace {

PieceData piece(const char *id, int position, int required)
{
    PieceData p;
    p.id = QString::fromLatin1(id);
    p.positionText = QStringLiteral("P%1").arg(position);
    p.position = position;
    p.required = required;
    return p;
}

// Pieces at positions 3, 1, 2 (list order); layout 0 (2 sheets) cuts "c" 2 x 1 and
// "a" 1 x 3, then "c" again 1 x 1; layout 1 (1 sheet) cuts "b" 2 x 2 and "a" 1 x 1.
JobData countedJob()
{
    JobData job;
    SheetData sheet;
    sheet.id = QStringLiteral("S");
    job.sheets.push_back(sheet);
    job.pieces = {piece("a", 3, 10), piece("b", 1, 4), piece("c", 2, 6)};
    LayoutData first;
    first.repetitions = 2;
    first.placements = {{2, 20, 2, 1}, {0, 30, 1, 3}, {2, 20, 1, 1}};
    LayoutData second;
    second.repetitions = 1;
    second.placements = {{1, 10, 2, 2}, {0, 30, 1, 1}};
    job.layouts = {first, second};
    return job;
}

std::vector<int> usedCounters(void *job)
{
    std::vector<int> used;
    for (void *p = linkAt(job, rec::job::FirstPiece); p; p = nextRecord(p))
        used.push_back(readInt(p, rec::piece::Used));
    return used;
}

} // namespace

TEST(PieceCounters, PiecesListCountsEveryLayout)
{
    testjobs::ScopedJob scoped(countedJob());
    void *job = scoped.job();
    void *first = linkAt(job, rec::job::FirstPiece);
    writeInt(first, rec::piece::Used, 99);
    ClearNrUsato(first);
    EXPECT_EQ(usedCounters(job), (std::vector<int>{0, 0, 0}));
    // a: 3 x 2 + 1; b: 4; c: (2 + 1) x 2.
    EXPECT_EQ(NumTotPZUsed(job), 7 + 4 + 6);
    EXPECT_EQ(usedCounters(job), (std::vector<int>{7, 4, 6}));
}

TEST(PieceCounters, LayoutPagesCountWhatEarlierLayoutsCut)
{
    testjobs::ScopedJob scoped(countedJob());
    void *job = scoped.job();
    NumTotPZUsed(job);
    SetNrUsatoForUse(linkAt(job, rec::job::FirstPiece));
    EXPECT_EQ(usedCounters(job), (std::vector<int>{0, 0, 0}));
    void *layout = linkAt(job, rec::job::FirstLayout);
    DecreaseNrUsato(layout);
    EXPECT_EQ(usedCounters(job), (std::vector<int>{6, 0, 6}));
    DecreaseNrUsato(nextRecord(layout));
    EXPECT_EQ(usedCounters(job), (std::vector<int>{7, 4, 6}));
    DecreaseNrUsato(nullptr);
    EXPECT_EQ(NumTotPZUsed(nullptr), 0);
}

TEST(PrintOrders, PiecesByPositionAsOwnedCopies)
{
    testjobs::ScopedJob scoped(countedJob());
    const std::size_t live = RecordStore::instance().liveCount();
    OwnedChain list(OrdXPrintPZ(scoped.job()));
    std::vector<int> positions;
    for (void *p = list.get(); p; p = nextRecord(p)) {
        positions.push_back(readInt(p, rec::piece::Position));
        EXPECT_EQ(QString::fromUtf8(textAt(p, rec::piece::PositionText)),
                  QStringLiteral("P%1").arg(readInt(p, rec::piece::Position)));
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
    list.reset();
    // The copies' texts went with them; the job's own pieces are untouched.
    EXPECT_EQ(RecordStore::instance().liveCount(), live);
    EXPECT_STREQ(textAt(linkAt(scoped.job(), rec::job::FirstPiece), rec::piece::PositionText), "P3");
    EXPECT_EQ(OrdXPrintPZ(nullptr), nullptr);
}

TEST(PrintOrders, PlacementsGroupedByPositionSharingTheirPieces)
{
    testjobs::ScopedJob scoped(countedJob());
    void *layout = linkAt(scoped.job(), rec::job::FirstLayout);
    const std::size_t live = RecordStore::instance().liveCount();
    OwnedChain list(OrdXPrintVOL(layout));
    std::vector<std::pair<int, int>> keysAndCounts;
    for (void *p = list.get(); p; p = nextRecord(p)) {
        keysAndCounts.emplace_back(readInt(p, rec::placement::PositionKey), readInt(p, rec::placement::CountA));
        EXPECT_NE(linkAt(p, rec::placement::Piece), nullptr);
    }
    // Position 2 ("c", both placements together, in list order), then position 3 ("a").
    EXPECT_EQ(keysAndCounts, (std::vector<std::pair<int, int>>{{20, 2}, {20, 1}, {30, 1}}));
    void *piece = linkAt(list.get(), rec::placement::Piece);
    list.reset();
    EXPECT_EQ(RecordStore::instance().liveCount(), live);
    EXPECT_NE(RecordStore::instance().refOf(piece), 0u);
    EXPECT_EQ(OrdXPrintVOL(nextRecord(nextRecord(layout))), nullptr);
}

TEST(PieceCounters, CountsAtTheTopOf32BitsCapInsteadOfWrapping)
{
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    JobData data = countedJob();
    // Layout 0: 2^31-1 sheets of (2^31-1)^2 pieces "c"; layout 1: two placements of
    // 2^30 pieces "b" each, whose sum alone passes 32 bits.
    data.layouts[0].repetitions = kMax;
    data.layouts[0].placements = {{2, 20, kMax, kMax}};
    data.layouts[1].placements = {{1, 10, 1 << 15, 1 << 15}, {1, 10, 1 << 15, 1 << 15}};
    testjobs::ScopedJob scoped(data);
    void *job = scoped.job();
    ClearNrUsato(linkAt(job, rec::job::FirstPiece));
    EXPECT_EQ(NumTotPZUsed(job), kMax);
    EXPECT_EQ(usedCounters(job), (std::vector<int>{0, kMax, kMax}));
    // Counting on from the cap stays there.
    DecreaseNrUsato(linkAt(job, rec::job::FirstLayout));
    EXPECT_EQ(usedCounters(job), (std::vector<int>{0, kMax, kMax}));
}
