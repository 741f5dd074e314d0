// Flag and number helpers.
#include "report/base/flags.h"

#include <gtest/gtest.h>

namespace {

// One row of the HasFlags table. The name becomes the test's suffix.
struct HasFlagsCase {
    const char *name;
    std::int32_t value, mask;
    bool expected;
};

class HasFlagsTable : public ::testing::TestWithParam<HasFlagsCase> {};

// HasFlags holds only when every mask bit is set in the value. 32 against 160 (32|128) lacks 128,
// while an empty mask holds for any value, including -1.
TEST_P(HasFlagsTable, AllBitsOfTheMaskMustBeSet)
{
    EXPECT_EQ(HasFlags(GetParam().value, GetParam().mask), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HasFlagsTable,
    ::testing::Values(HasFlagsCase{"OneOfTwoBitsIsNotEnough", 32, 160, false},
                      HasFlagsCase{"ExactlyTheMask", 160, 160, true},
                      HasFlagsCase{"MoreBitsThanTheMask", 8191, 160, true},
                      HasFlagsCase{"EmptyMaskAlwaysHolds", 0, 0, true},
                      HasFlagsCase{"EmptyMaskOnAnyValue", -1, 0, true},
                      HasFlagsCase{"ThreeBitMaskMissingOne", 1 | 4, 1 | 2 | 4, false},
                      HasFlagsCase{"SignBit", std::int32_t(0x80000001u), std::int32_t(0x80000000u), true}),
    [](const auto &row) { return std::string(row.param.name); });

// Clearing a bit that is already clear leaves the word unchanged, and SetFlags adds bits with OR.
// AndFlags returns the shared bits: 8|32 against the word gives 8, because 32 is not set.
TEST(FlagWords, SetClearAnd)
{
    std::int32_t word = 1 | 8 | 256 | 8192;
    ClearFlags(word, 256);
    EXPECT_EQ(word, 1 | 8 | 8192);
    ClearFlags(word, 256);
    EXPECT_EQ(word, 1 | 8 | 8192);
    SetFlags(word, 16 | 1);
    EXPECT_EQ(word, 1 | 8 | 16 | 8192);
    EXPECT_EQ(AndFlags(word, 8 | 32), 8);
}

TEST(NumberAndTextTests, Boundaries)
{
    // The zero band is strictly below 0.001 in magnitude. ±0.001 itself counts as nonzero.
    EXPECT_TRUE(IsZeroEps(0.0));
    EXPECT_TRUE(IsZeroEps(-0.0009));
    EXPECT_TRUE(IsZeroEps(0.000999));
    EXPECT_FALSE(IsZeroEps(0.001));
    EXPECT_FALSE(IsZeroEps(-0.001));
    EXPECT_TRUE(IsEmptyStr(QString()));
    EXPECT_TRUE(IsEmptyStr(QStringLiteral("")));
    // IsEmptyStr does not trim, so two blanks are not empty. IntToBool treats any nonzero value,
    // -1 included, as true.
    EXPECT_FALSE(IsEmptyStr(QStringLiteral("  ")));
    EXPECT_FALSE(IntToBool(0));
    EXPECT_TRUE(IntToBool(-1));
}

} // namespace
