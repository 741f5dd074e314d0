/*
 * Checks the summary helpers of the optimisation report one function at a time, feeding literal
 * values with no job or settings loaded. It covers the totals over sheets and pieces, the weight
 * of an area, and the formatters that turn numbers and codes into report texts.
 */
#include "report/reports/ottimizzasummary.h"

#include <gtest/gtest.h>

using namespace optreport;

TEST(Summary, TotalsOverSheetsAndPieces)
{
    // Two used of 1 m2 and three of 2 m2: 8 m2 of sheets.
    const JobTotals t = jobTotals({{2, 1e8}, {3, 2e8}, {0, 5e8}}, {{10, 10}, {4, 6}, {0, 0}});
    EXPECT_DOUBLE_EQ(t.usedSheetsArea / 1e8, 8.0);
    // Piece pairs read as required then used: 10 + 4 gives the 14 required and 10 + 6 the 16 used.
    // The 2 in excess is both 16 − 14 and the second piece's 6 − 4. A sheet with a count of 0 adds
    // no area, whatever its size.
    EXPECT_EQ(t.piecesUsed, 16);
    EXPECT_EQ(t.piecesRequired, 14);
    EXPECT_EQ(t.piecesExceed, 2);
    const JobTotals empty = jobTotals({}, {});
    EXPECT_EQ(empty.usedSheetsArea, 0);
    EXPECT_EQ(empty.piecesUsed, 0);
}

TEST(Summary, WeightBaseOfOneSquareMetreOfFourMillimetreGlass)
{
    // 4 mm (40 tenths), 1 m2, specific weight 2.5 stored as 25: 4 * 2.5 = 10.
    EXPECT_DOUBLE_EQ(weightBaseOfArea(40, 1e8, 25), 10.0);
    // Zero area gives zero weight.
    EXPECT_DOUBLE_EQ(weightBaseOfArea(40, 0, 25), 0.0);
}

TEST(Summary, PercentagesHaveTwoDecimals)
{
    EXPECT_EQ(percentText(12.5 - 2.25), QStringLiteral("10.25"));
    EXPECT_EQ(percentText(0), QStringLiteral("0.00"));
    // The value is rounded, not cut, so 99.999 becomes 100.00.
    EXPECT_EQ(percentText(99.999), QStringLiteral("100.00"));
}

TEST(Summary, CodedValuesToTexts)
{
    EXPECT_EQ(jobStateCode(0), 2);
    EXPECT_EQ(jobStateCode(1), 0);
    // Both 1 and -3 give 0; only 0 is shown giving 2.
    EXPECT_EQ(jobStateCode(-3), 0);
    EXPECT_EQ(crossCutTypeText(1), QStringLiteral("X"));
    EXPECT_EQ(crossCutTypeText(2), QStringLiteral("Y"));
    EXPECT_EQ(crossCutTypeText(3), QStringLiteral("XY"));
    // A type outside 1 to 3 yields an empty string.
    EXPECT_EQ(crossCutTypeText(4), QString());
    EXPECT_EQ(offcutKey(1), QStringLiteral("NO"));
    EXPECT_EQ(offcutKey(2), QStringLiteral("YES"));
    EXPECT_EQ(rotationKey(2), QStringLiteral("XY"));
    EXPECT_EQ(rotationKey(1), QStringLiteral("NO"));
}

TEST(Summary, RackWithPriority)
{
    EXPECT_EQ(rackWithPriority(QStringLiteral("R1 "), 7), QStringLiteral("R1/7"));
    EXPECT_EQ(rackWithPriority(QStringLiteral("R1 "), 0), QStringLiteral("R1"));
    // Trailing blanks are dropped, and a priority of 0 adds no suffix. A blank rack gives an empty
    // text whatever the priority.
    EXPECT_EQ(rackWithPriority(QStringLiteral("  "), 7), QString());
}

TEST(Summary, BlockRange)
{
    EXPECT_EQ(blockRangeText(3, 1), QStringLiteral("[ 3 - 3 ]"));
    // The arguments are a first number and a count: 4 and 4 end at 4 + 4 − 1 = 7. A count of 1
    // shows the same number twice.
    EXPECT_EQ(blockRangeText(4, 4), QStringLiteral("[ 4 - 7 ]"));
}

TEST(Summary, TargetUnitTexts)
{
    // With WINCOM the second argument is shown; with a path, the first one is.
    EXPECT_EQ(targetUnitText(QStringLiteral("WINCOM"), QStringLiteral("COM2")), QStringLiteral("COM2"));
    EXPECT_EQ(targetUnitText(QStringLiteral("D:\\cnc"), QStringLiteral("COM2")), QStringLiteral("D:\\cnc"));
    EXPECT_EQ(targetUnitKind(QStringLiteral("SERIAL")), QStringLiteral("serial"));
    EXPECT_EQ(targetUnitKind(QStringLiteral("D:\\cnc")), QStringLiteral("path"));
}

TEST(Summary, PriceRoundsToThreeDecimals)
{
    // 8 × 12.5 = 100 is written with no trailing zeros, and 1.234 × 1.0005 = 1.234617 rounds up to
    // 1.235. Leading blanks are skipped, and text that is no number counts as 0.
    EXPECT_EQ(priceText(QStringLiteral("8.00"), 12.5), QStringLiteral("100"));
    EXPECT_EQ(priceText(QStringLiteral(" 1.234"), 1.0005), QStringLiteral("1.235"));
    EXPECT_EQ(priceText(QStringLiteral("not a number"), 3), QStringLiteral("0"));
    // Areas written under a comma-decimal locale.
    EXPECT_EQ(priceText(QStringLiteral("8,00"), 12.5), QStringLiteral("100"));
    // 36 × 12.5 = 450, with the leading blanks skipped as well.
    EXPECT_EQ(priceText(QStringLiteral("   36,00"), 12.5), QStringLiteral("450"));
}
