/*
 * Checks MemTable's filter expressions. One parameterized table lists expressions, each with the
 * ids that should pass. A second lists malformed expressions, each with its exact error message,
 * and a last test edits and appends on a filtered table. Every case fills a MemTable from the
 * shared sample rows, so the expected id lists follow from those rows. A bad expression must leave
 * the previous filter and its visible records in place, whether it is rejected when the text is
 * set or when filtering is switched on.
 */
#include "platform/data/databaseerror.h"
#include "platform/data/memtable.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

struct FilterCase {
    const char *name;
    const char *expression;
    // Passing ids joined by commas in record order; empty when none pass.
    const char *ids; // ids that pass, in order
    FilterOptions options = 0;
};

class FilterExpressions : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterExpressions, SelectTheMatchingRecords)
{
    const FilterCase &c = GetParam();
    MemTable t;
    datatest::fill(t, datatest::sampleRows());
    t.setFilterOptions(c.options);
    t.setFilter(QString::fromUtf8(c.expression));
    t.setFiltered(true);
    // column lists the Id of each visible record, so the filtered order is compared as one string.
    EXPECT_EQ(datatest::column(t, QStringLiteral("Id")).join(QLatin1Char(',')), QString::fromLatin1(c.ids));
}

constexpr int kCi = static_cast<int>(FilterOption::CaseInsensitive);
constexpr int kNoPartial = static_cast<int>(FilterOption::NoPartialCompare);

// AND binds tighter than OR, so AndBeforeOr reads as Id = 1 OR (Id = 2 AND Width > 3000); Id 2's
// width of 2500 fails, leaving only 1. A doubled quote stands for one quote. A trailing * matches
// a prefix unless NoPartialCompare is set. Text compares with case unless CaseInsensitive is set,
// so 'al*' finds only Id 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterExpressions,
    ::testing::Values(
        FilterCase{"Equal", "Id = 3", "3"},
        FilterCase{"NotEqual", "Id <> 3", "1,2,4,5"},
        FilterCase{"Less", "Width < 2500", "4,5"},
        FilterCase{"LessOrEqual", "Width <= 2500", "2,4,5"},
        FilterCase{"Greater", "Width > 2500", "1,3"},
        FilterCase{"GreaterOrEqual", "Width >= 3210", "1,3"},
        FilterCase{"DecimalNumber", "Width = 1200.5", "4"},
        FilterCase{"NegativeNumber", "Width > -1", "1,2,3,4,5"},
        FilterCase{"ConstantFirst", "2500 = Width", "2"},
        FilterCase{"QuotedText", "Name = 'alfa'", "3"},
        FilterCase{"QuotedTextCaseInsensitive", "Name = 'alfa'", "2,3", kCi},
        FilterCase{"QuoteInsideQuotedText", "Name = 'o''brien'", "5"},
        FilterCase{"PartialCompare", "Name = 'al*'", "3"},
        FilterCase{"NoPartialCompare", "Name = 'al*'", "", kNoPartial},
        FilterCase{"And", "Width > 2000 AND Width < 5000", "1,2"},
        FilterCase{"Or", "Id = 1 or Id = 5", "1,5"},
        FilterCase{"Not", "NOT Id = 1", "2,3,4,5"},
        FilterCase{"AndBeforeOr", "Id = 1 OR Id = 2 AND Width > 3000", "1"},
        FilterCase{"Brackets", "(Id = 1 OR Id = 2) AND Width > 3000", "1"},
        FilterCase{"NestedNot", "NOT (Id < 3 OR NOT Width > 0)", "3,4"},
        FilterCase{"FieldAgainstField", "Id < Width", "1,2,3,4"},
        FilterCase{"BracketedFieldName", "[Name] = 'Zeta'", "4"},
        FilterCase{"TextOrdering", "Name >= 'a'", "1,3,5"},
        FilterCase{"NullComparesWithNothing", "Active = 1", ""},
        FilterCase{"EmptyFilterPassesAll", "  ", "1,2,3,4,5"}),
    [](const auto &row) { return std::string(row.param.name); });

struct BadFilter {
    const char *name;
    const char *expression;
    // The exact message, with a 1-based position: '&' is the eighth character of 'Id = 1 & Id =
    // 2', and a missing ')' is reported one past the end.
    const char *message;
};

class FilterErrors : public ::testing::TestWithParam<BadFilter> {};

TEST_P(FilterErrors, RaiseAClearErrorAndChangeNothing)
{
    const BadFilter &c = GetParam();
    MemTable t;
    datatest::fill(t, datatest::sampleRows());
    // A valid filter is in force first, so a failed change can be shown to keep it.
    t.setFilter(QStringLiteral("Id > 2"));
    t.setFiltered(true);
    try {
        t.setFilter(QString::fromUtf8(c.expression));
        FAIL() << "no error for " << c.expression;
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
    // The old text and its three passing records stay.
    EXPECT_EQ(t.filter(), QStringLiteral("Id > 2"));
    EXPECT_EQ(t.recordCount(), 3);

    // The same text set while unfiltered raises when the filter is switched on.
    MemTable u;
    datatest::fill(u, datatest::sampleRows());
    // Setting the text while unfiltered does not check it; the check comes when filtering is
    // switched on, which then stays off with all five records visible.
    u.setFilter(QString::fromUtf8(c.expression));
    EXPECT_THROW(u.setFiltered(true), DatabaseError);
    EXPECT_FALSE(u.isFiltered());
    EXPECT_EQ(u.recordCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterErrors,
    ::testing::Values(
        BadFilter{"MissingBracket", "(Id = 1", "Filter expression: expected ')' at position 8"},
        BadFilter{"UnterminatedText", "Name = 'abc", "Filter expression: unterminated text at position 8"},
        BadFilter{"MissingOperand", "Id =", "Filter expression: expression incomplete at position 5"},
        BadFilter{"MissingComparison", "Id 3", "Filter expression: expected a comparison at position 4"},
        BadFilter{"UnknownField", "Nope = 1", "Filter expression: field 'Nope' not found at position 1"},
        BadFilter{"TextForNumber", "Id = 'x'", "Filter expression: type mismatch at position 1"},
        BadFilter{"StrayCharacter", "Id = 1 & Id = 2", "Filter expression: unexpected character '&' at position 8"},
        BadFilter{"TrailingBracket", "Id = 1)", "Filter expression: unexpected ')' at position 7"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(FilteredTable, EditsFollowTheFilter)
{
    MemTable t;
    datatest::fill(t, datatest::sampleRows());
    t.setFilter(QStringLiteral("Width > 2000"));
    t.setFiltered(true);
    ASSERT_EQ(t.recordCount(), 3);
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("Width")).setAsFloat(10); // no longer passes
    t.post();
    // The edited record leaves the view at post, and the cursor lands on the next passing record.
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 2);
    t.append();
    t.fieldByName(QStringLiteral("Id")).setAsInteger(6);
    t.fieldByName(QStringLiteral("Width")).setAsFloat(9000);
    t.post();
    // The appended record passes the filter and shows after the existing ones.
    EXPECT_EQ(datatest::column(t, QStringLiteral("Id")).join(QLatin1Char(',')), QStringLiteral("2,3,6"));
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 6);
}

} // namespace
