// Jobs loaded from the example files, walked through the record views: every chain
// holds what the file says.
#include "report/base/records.h"

#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobbuild.h"
#include "platform/corlith/jobfile.h"
#include "testsupport/testfiles.h"

#include <gtest/gtest.h>

namespace {

using corlith::CutNodeData;
using corlith::JobData;

// Each file is read twice: by the JSON reader into m_data as the expected values, and by
// MrReadMATRICOLA into the current job that the record views walk.
class ExampleJob : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        m_path = testsupport::sourcePath(QStringLiteral("examples/jobs/") + QLatin1String(GetParam()));
        auto data = corlith::readJobFile(m_path);
        // An ASSERT in SetUp stops the test when the file cannot be read.
        ASSERT_TRUE(data) << qPrintable(data.error().toString());
        m_data = *data;
        ASSERT_EQ(MrReadMATRICOLA(GetLMain(), m_path.toUtf8().constData()), 0) << CorlithLastError();
    }
    // Clearing the current job keeps one file's job from reaching the next test.
    void TearDown() override { corlith::replaceCurrentJob(nullptr); }

    QString m_path;
    JobData m_data;
};

/// Depth-first cut positions with their depth, as the cut-sequence table walks them.
void flatten(const std::vector<CutNodeData> &nodes, int depth, QStringList &out)
{
    // Pre-order walk: a strip at 9000 with a child at 7000 gives "1:9000" then "2:7000".
    for (const CutNodeData &n : nodes) {
        out << QStringLiteral("%1:%2").arg(depth).arg(n.cutPosition);
        flatten(n.children, depth + 1, out);
    }
}

// The same walk over the loaded records: siblings until a null record, each followed by its
// children one level deeper, so the two lists are comparable.
void flatten(CutNodeRec node, int depth, QStringList &out)
{
    for (; node; node = node.nextSibling()) {
        out << QStringLiteral("%1:%2").arg(depth).arg(node.cutPosition());
        flatten(node.firstChild(), depth + 1, out);
    }
}

TEST_P(ExampleJob, ChainsHoldTheFileValues)
{
    const JobRec job = mainRec().currentJob();
    EXPECT_EQ(job.filePath(), m_path);
    EXPECT_EQ(job.description(), m_data.description);
    EXPECT_EQ(job.materialCode(), m_data.materialCode);
    EXPECT_DOUBLE_EQ(job.totalArea(), m_data.totalArea);
    EXPECT_DOUBLE_EQ(job.piecesPercent(), m_data.piecesPercent);
    EXPECT_EQ(job.cutLength(), m_data.cutLength);
    EXPECT_EQ(job.compaction(), m_data.compaction);

    std::vector<SheetRec> sheets;
    // at() throws when the chain is longer than the file's list, so the test fails instead of
    // reading past it.
    for (SheetRec s = job.firstSheet(); s; s = NextSheetMEM(s)) {
        const auto &d = m_data.sheets.at(sheets.size());
        EXPECT_EQ(s.dimX(), d.dimX);
        EXPECT_EQ(s.dimY(), d.dimY);
        EXPECT_EQ(s.trimX2(), d.trimX2);
        EXPECT_EQ(s.used(), d.used);
        EXPECT_EQ(s.rack(), d.rack);
        EXPECT_EQ(s.materialDescription(), d.materialDescription);
        EXPECT_DOUBLE_EQ(s.area(), d.area);
        // Sheets and pieces are kept in chain order so layouts can be checked against the file's
        // indexes.
        sheets.push_back(s);
    }
    EXPECT_EQ(sheets.size(), m_data.sheets.size());

    std::vector<PieceRec> pieces;
    for (PieceRec p = job.firstPiece(); p; p = NextPieceMEM(p)) {
        const auto &d = m_data.pieces.at(pieces.size());
        EXPECT_EQ(p.positionText(), d.positionText);
        EXPECT_EQ(p.dimX(), d.dimX);
        EXPECT_EQ(p.dimY(), d.dimY);
        EXPECT_EQ(p.required(), d.required);
        EXPECT_EQ(p.rotation(), d.rotation);
        EXPECT_EQ(p.customer(), d.customer);
        EXPECT_EQ(p.pieceId(), d.pieceId);
        EXPECT_EQ(p.grindY2(), d.grindY2);
        pieces.push_back(p);
    }
    EXPECT_EQ(pieces.size(), m_data.pieces.size());
    // positionCount must equal the number of pieces in the chain.
    EXPECT_EQ(job.positionCount(), std::int32_t(pieces.size()));

    std::size_t index = 0;
    for (LayoutRec l = job.firstLayout(); l; l = NextLayoutMEM(l), ++index) {
        const auto &d = m_data.layouts.at(index);
        // The layout's sheet must equal the chain record at the sheet index the file gives.
        EXPECT_EQ(l.sheet(), sheets.at(std::size_t(d.sheet)));
        EXPECT_EQ(l.repetitions(), d.repetitions);
        EXPECT_EQ(l.cutLength(), d.cutLength);
        EXPECT_DOUBLE_EQ(l.wastePercent(), d.wastePercent);
        std::size_t j = 0;
        for (PlacementRec p = l.firstPlacement(); p; p = NextPlacementMEM(p), ++j) {
            EXPECT_EQ(p.piece(), pieces.at(std::size_t(d.placements.at(j).piece)));
            EXPECT_EQ(p.positionKey(), d.placements.at(j).positionKey);
            EXPECT_EQ(p.countA(), d.placements.at(j).countA);
            EXPECT_EQ(p.countB(), d.placements.at(j).countB);
        }
        // The placement chain must end exactly when the file's placements do.
        EXPECT_EQ(j, d.placements.size());
        QStringList expected, actual;
        // Both trees start at depth 1 and are compared whole, so order, nesting and positions must
        // all agree.
        flatten(d.cutTree, 1, expected);
        flatten(l.cutTree(), 1, actual);
        EXPECT_EQ(actual, expected) << "layout " << index;
    }
    EXPECT_EQ(index, m_data.layouts.size());
    EXPECT_EQ(job.layoutCount(), std::int32_t(index));
}

// Test names are the file names up to the first dot: "small" and "realistic".
INSTANTIATE_TEST_SUITE_P(Files, ExampleJob, ::testing::Values("small.json", "realistic.json"),
                         [](const auto &row) { return std::string(row.param).substr(0, std::string(row.param).find('.')); });

TEST(SmallExampleJob, HoldsTheHandWrittenValues)
{
    const QString path = testsupport::sourcePath(QStringLiteral("examples/jobs/small.json"));
    ASSERT_EQ(MrReadMATRICOLA(GetLMain(), path.toUtf8().constData()), 0) << CorlithLastError();
    const JobRec job = mainRec().currentJob();
    EXPECT_EQ(job.description(), QStringLiteral("Kitchen windows"));
    // Year offset from 1980 shifted by 9, month by 5, plus the day: (45 << 9) + (11 << 5) + 3 =
    // 23040 + 352 + 3 = 23395.
    EXPECT_EQ(job.packedDate(), ((2025 - 1980) << 9) + (11 << 5) + 3);
    EXPECT_DOUBLE_EQ(job.thicknessFirst(), 60.0);
    EXPECT_EQ(job.offcutX(), 3000);
    EXPECT_EQ(job.firstSheet().trimX1(), 150);
    // Two NextPieceMEM steps from the first piece reach the third.
    const PieceRec third = NextPieceMEM(NextPieceMEM(job.firstPiece()));
    EXPECT_EQ(third.customer(), QStringLiteral("Serramenti Bianchi"));
    EXPECT_EQ(third.grinding(), 20);
    EXPECT_EQ(third.grindX1(), 5);
    const LayoutRec second = NextLayoutMEM(job.firstLayout());
    EXPECT_EQ(second.repetitions(), 2);
    // The position text is right-aligned in four characters.
    EXPECT_EQ(second.firstPlacement().piece().positionText(), QStringLiteral("   4"));
    EXPECT_EQ(second.cutTree().firstChild().cutPosition(), 7000);
    // The cut tree record is the first strip, so two nextSibling steps reach the third strip.
    const CutNodeRec third_strip = job.firstLayout().cutTree().nextSibling().nextSibling();
    EXPECT_EQ(third_strip.cutPosition(), 9000);
    // GetElmMEM with 4 from the third strip's first child gives a non-null address, read here as a
    // cut node whose first child is at 7000.
    EXPECT_EQ(GetElmMEM(third_strip.firstChild().address(), 4) != nullptr, true);
    EXPECT_EQ(CutNodeRec(GetElmMEM(third_strip.firstChild().address(), 4)).firstChild().cutPosition(), 7000);
    // This plain test has no TearDown, so it clears the current job itself.
    corlith::replaceCurrentJob(nullptr);
}

} // namespace
