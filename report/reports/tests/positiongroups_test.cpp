/*
 * Tests how a piece position spread over several layouts is marked and counted. The prefix tells
 * whether a layout starts the position, continues it, ends it or holds all of it. Alongside it
 * come the pieces still to place after that layout, the label built from the prefix, and the sum
 * of placements grouped by consecutive equal keys.
 */
#include "report/reports/positiongroups.h"

#include <gtest/gtest.h>

using namespace optreport;

struct PrefixCase {
    const char *name;
    int used, required, count;
    const char *prefix;
    int placed; ///< pieces of the position the job's layouts place in all
    int remaining;
};

class PositionPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(PositionPrefix, PrefixAndRemaining)
{
    const PrefixCase &c = GetParam();
    EXPECT_EQ(positionPrefix(c.used, c.required, c.count), QString::fromUtf8(c.prefix));
    EXPECT_EQ(remainingAfterLayout(c.placed, c.used, c.count), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionPrefix,
    testing::Values(PrefixCase{"WholePositionInOneLayout", 0, 6, 6, "\u00B1", 6, 0},
                    PrefixCase{"LastLayoutOfThePosition", 4, 10, 6, "+", 10, 0},
                    PrefixCase{"FirstOfSeveralLayouts", 0, 10, 4, "-", 10, 6},
                    PrefixCase{"LayoutInTheMiddle", 4, 10, 3, " ", 10, 3},
                    PrefixCase{"CutMoreThanRequiredInOneLayout", 0, 5, 8, "-", 8, 0},
                    PrefixCase{"PlacedMoreThanRequiredCountsWhatIsPlaced", 0, 5, 3, "-", 8, 5},
                    PrefixCase{"NeverNegative", 3, 5, 3, " ", 4, 0},
                    PrefixCase{"NothingRequired", 0, 0, 0, "\u00B1", 0, 0}),
    [](const testing::TestParamInfo<PrefixCase> &info) { return std::string(info.param.name); });

TEST(PositionLabel, PrefixBeforeTheTextWithoutLeadingBlanks)
{
    // The leading blanks of the text go before the prefix is put in front.
    EXPECT_EQ(positionLabel(4, 10, 6, QStringLiteral("   12 A")), QStringLiteral("+12 A"));
    EXPECT_EQ(positionLabel(0, 10, 6, QString()), QStringLiteral("-"));
}

TEST(PositionGroups, ConsecutiveEqualKeysFormOneGroupCountedWithRepetitions)
{
    const std::vector<PlacementCount> placements{{7, 2, 1}, {7, 1, 3}, {8, 1, 1}, {7, 1, 1}};
    const PositionGroup first = positionGroupAt(placements, 0, 2);
    // Each placement adds its last two numbers multiplied together, and the group total is
    // multiplied by the call's last argument.
    EXPECT_EQ(first.count, (2 * 1 + 1 * 3) * 2);
    EXPECT_EQ(first.next, 2u);
    const PositionGroup second = positionGroupAt(placements, first.next, 2);
    // The lone key 8 counts 1 × 1 × 2.
    EXPECT_EQ(second.count, 2);
    EXPECT_EQ(second.next, 3u);
    // Key 7 again after another key starts a group of its own.
    const PositionGroup third = positionGroupAt(placements, second.next, 2);
    EXPECT_EQ(third.count, 2);
    EXPECT_EQ(third.next, 4u);
}

TEST(PositionGroups, HugeCountsSaturate)
{
    const std::vector<PlacementCount> placements{{1, 100000, 100000}};
    // 100000 × 100000 × 1000 exceeds an int, so the count stops at the largest int. A start at the
    // end of the list comes back as next.
    EXPECT_EQ(positionGroupAt(placements, 0, 1000).count, std::numeric_limits<int>::max());
    EXPECT_EQ(positionGroupAt(placements, 1, 1).next, 1u);
}
