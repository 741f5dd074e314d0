/*
 * Tests the cut-sequence table builder on a cut tree held in a flat vector. appendCutRows gives
 * one row per cut in depth-first order, with the cut in its level's column. buildCutTable then
 * joins rows into staircases, turns runs of equal sibling cuts into one counted row, and puts
 * levels past the seventh column into the last column, prefixed with their level. FlatTree
 * supplies the node interface the builder walks, with -1 as the null node.
 */
#include "report/reports/cutsequence.h"

#include <gtest/gtest.h>

using namespace optreport;

namespace {

// A cut tree in a flat table: node i has a position, a first child and a next sibling.
struct FlatTree {
    using Node = int;
    struct Cut {
        int position;
        int child = -1;
        int sibling = -1;
    };
    std::vector<Cut> cuts;

    // -1 is the null node, so the default child and sibling mean no link.
    bool isNull(int n) const { return n < 0; }
    int firstChild(int n) const { return cuts[size_t(n)].child; }
    int nextSibling(int n) const { return cuts[size_t(n)].sibling; }
    int position(int n) const { return cuts[size_t(n)].position; }

    int add(int position)
    {
        cuts.push_back({position});
        return int(cuts.size()) - 1;
    }
    // Adds position as the last child of parent.
    int addChild(int parent, int position)
    {
        const int n = add(position);
        // Walks the sibling chain from the parent's child link to the first empty link, so
        // children keep the order they were added in.
        int *link = &cuts[size_t(parent)].child;
        while (*link >= 0)
            link = &cuts[size_t(*link)].sibling;
        *link = n;
        return n;
    }
};

QString mm(int position)
{
    // Positions are in tenths of a millimetre: 12000 prints as 1200 mm, and integer division drops
    // the rest, so 305 prints as 30 mm.
    return QString::number(position / 10) + QStringLiteral(" mm");
}

CutRow row(std::initializer_list<std::pair<int, const char *>> cells)
{
    // Only the listed columns are filled; the others keep CutRow's default.
    CutRow r;
    for (const auto &[column, text] : cells)
        r[size_t(column)] = QString::fromUtf8(text);
    return r;
}

// root { A { C }, B }
FlatTree rootABC()
{
    FlatTree t;
    const int root = t.add(10000);
    const int a = t.addChild(root, 2000);
    t.addChild(a, 300);
    t.addChild(root, 4000);
    return t;
}

} // namespace

TEST(CutSequence, RowsFollowTheTreeDepthFirst)
{
    const FlatTree t = rootABC();
    CutTable rows;
    appendCutRows(rows, t, 0, mm);
    // Depth-first order: the root in column 0, A in 1, C under A in 2, then B back in 1.
    const CutTable expected{row({{0, "1000 mm"}}), row({{1, "200 mm"}}), row({{2, "30 mm"}}), row({{1, "400 mm"}})};
    EXPECT_EQ(rows, expected);
}

TEST(CutSequence, FoldingMakesAStaircase)
{
    const FlatTree t = rootABC();
    // Root, A and C, each one column further right, share one row; B returns to column 1 and
    // starts a new row.
    const CutTable expected{row({{0, "1000 mm"}, {1, "200 mm"}, {2, "30 mm"}}), row({{1, "400 mm"}})};
    EXPECT_EQ(buildCutTable(t, 0, mm), expected);
}

TEST(CutSequence, EqualRowsBecomeOneCountedRow)
{
    // Three equal strips in a sheet, then a different one.
    FlatTree t;
    const int root = t.add(32100);
    for (int i = 0; i < 3; ++i)
        t.addChild(root, 12000);
    t.addChild(root, 5000);
    // 32100 prints as 3210 mm; the three 12000 cuts become the single row 3 *1200 mm, and the 5000
    // cut stays separate.
    const CutTable expected{row({{0, "3210 mm"}, {1, "3 *1200 mm"}}), row({{1, "500 mm"}})};
    EXPECT_EQ(buildCutTable(t, root, mm), expected);
}

TEST(CutSequence, SiblingsOfTheRootAreWalkedAndCounted)
{
    FlatTree t;
    const int first = t.add(100);
    // Three roots linked only as siblings: the walk starts at first and follows the siblings, so
    // the two 100 cuts count as 2 *10 mm.
    t.cuts[size_t(first)].sibling = t.add(100);
    t.cuts[1].sibling = t.add(200);
    const CutTable expected{row({{0, "2 *10 mm"}}), row({{0, "20 mm"}})};
    EXPECT_EQ(buildCutTable(t, first, mm), expected);
}

TEST(CutSequence, NoTreeGivesNoRows)
{
    // A start of -1 means there is no tree.
    EXPECT_TRUE(buildCutTable(FlatTree{}, -1, mm).empty());
}

TEST(CutSequence, CutsDeeperThanTheTableGoToTheLastColumnWithTheirLevel)
{
    // A chain of nine levels: levels 8 and 9 have no column of their own.
    FlatTree t;
    int node = t.add(10);
    for (int level = 2; level <= 9; ++level)
        node = t.addChild(node, level * 10);
    CutTable rows;
    appendCutRows(rows, t, 0, mm);
    ASSERT_EQ(rows.size(), 9u);
    // Column 6 is the last one: level 7 fills it plainly, and levels 8 and 9 land there with their
    // level and a colon.
    EXPECT_EQ(rows[6], row({{6, "7 mm"}}));
    EXPECT_EQ(rows[7], row({{6, "8: 8 mm"}}));
    EXPECT_EQ(rows[8], row({{6, "9: 9 mm"}}));

    // The staircase ends at the last column; the deeper cuts keep rows of their own.
    const CutTable table = buildCutTable(t, 0, mm);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0][0], QStringLiteral("1 mm"));
    EXPECT_EQ(table[0][6], QStringLiteral("7 mm"));
    EXPECT_EQ(table[1], row({{6, "8: 8 mm"}}));
    EXPECT_EQ(table[2], row({{6, "9: 9 mm"}}));
}

TEST(CutSequence, AVeryDeepTreeIsWalkedWithoutRecursion)
{
    FlatTree t;
    int node = t.add(10);
    // 200,000 nested children; the row count and the last label, level 200001 at 10 / 10 = 1 mm,
    // show that the walk reached the bottom.
    for (int i = 0; i < 200000; ++i)
        node = t.addChild(node, 10);
    CutTable rows;
    appendCutRows(rows, t, 0, mm);
    EXPECT_EQ(rows.size(), 200001u);
    EXPECT_EQ(rows.back()[6], QStringLiteral("200001: 1 mm"));
}
