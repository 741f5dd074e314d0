// Merging a filter into statements: the clauses are words of the statement, never
// letters inside names, literals, comments or sub-selects.
#include "report/access/filtermerge.h"

#include <gtest/gtest.h>

namespace {

struct MergeCase {
    const char *name;
    const char *statement;
    const char *filter;
    const char *merged;
};

class FilterMerge : public ::testing::TestWithParam<MergeCase> {};

// The result is compared as std::string so that a failing row prints both statements in full, with
// their CR LF pairs.
TEST_P(FilterMerge, KeepsTheStatementAroundTheNewClause)
{
    const MergeCase &c = GetParam();
    EXPECT_EQ(MergeSQLFilter(QString::fromUtf8(c.statement), QString::fromUtf8(c.filter)).toStdString(),
              std::string(c.merged));
}

// When a top-level WHERE exists, a line break is put before it and the filter is appended as two
// spaces, AND and the filter; another line break goes before the next clause. So WHERE A = 1 with
// ID=5 becomes WHERE A = 1  AND ID=5. Without a WHERE, the clause and the filter are inserted
// before ORDER BY, or added at the end, with CR LF around them. Keywords inside names, quoted
// literals, brackets, double quotes, sub-selects and line comments are not matched, and a blank
// filter returns the statement unchanged.
INSTANTIATE_TEST_SUITE_P(
    Statements, FilterMerge,
    ::testing::Values(
        MergeCase{"WhereAndOrderBy", "SELECT * FROM T WHERE A = 1 ORDER BY B", "ID=5",
                  "SELECT * FROM T \r\nWHERE A = 1  AND ID=5\r\nORDER BY B"},
        MergeCase{"WhereGroupByOrderBy", "SELECT A, COUNT(*) FROM T WHERE A > 0 GROUP BY A ORDER BY A", "B=2",
                  "SELECT A, COUNT(*) FROM T \r\nWHERE A > 0  AND B=2\r\nGROUP BY A ORDER BY A"},
        MergeCase{"Neither", "SELECT * FROM T", "ID=5", "SELECT * FROM T\r\nWHERE ID=5\r\n"},
        MergeCase{"OnlyOrderBy", "SELECT * FROM T ORDER BY B", "ID=5", "SELECT * FROM T \r\nWHERE ID=5\r\nORDER BY B"},
        MergeCase{"LowerCaseAcrossLines", "select *\r\nfrom t\r\nwhere a=1\r\norder  by b", "ID=5",
                  "select *\r\nfrom t\r\n\r\nwhere a=1\r\n AND ID=5\r\norder  by b"},
        MergeCase{"WhereInsideColumnNames", "SELECT SOMEWHERE, ORDER_BY, WHERE_X FROM T", "ID=5",
                  "SELECT SOMEWHERE, ORDER_BY, WHERE_X FROM T\r\nWHERE ID=5\r\n"},
        MergeCase{"WhereInsideALiteral", "SELECT * FROM T WHERE NOTE = 'group by where' ORDER BY B", "ID=5",
                  "SELECT * FROM T \r\nWHERE NOTE = 'group by where'  AND ID=5\r\nORDER BY B"},
        MergeCase{"QuoteInsideALiteral", "SELECT * FROM T WHERE NOTE = 'it''s where' ORDER BY B", "ID=5",
                  "SELECT * FROM T \r\nWHERE NOTE = 'it''s where'  AND ID=5\r\nORDER BY B"},
        MergeCase{"BracketedAndQuotedNames", "SELECT [order by], \"where\" FROM T", "ID=5",
                  "SELECT [order by], \"where\" FROM T\r\nWHERE ID=5\r\n"},
        MergeCase{"SubSelectKeepsItsWhere", "SELECT (SELECT MAX(X) FROM U WHERE U.A = T.A) AS M FROM T ORDER BY M",
                  "ID=5", "SELECT (SELECT MAX(X) FROM U WHERE U.A = T.A) AS M FROM T \r\nWHERE ID=5\r\nORDER BY M"},
        MergeCase{"LineComment", "SELECT * FROM T -- no where here", "ID=5",
                  "SELECT * FROM T -- no where here\r\nWHERE ID=5\r\n"},
        MergeCase{"BlankFilter", "SELECT * FROM T WHERE A = 1", "  ", "SELECT * FROM T WHERE A = 1"}),
    [](const ::testing::TestParamInfo<MergeCase> &row) { return std::string(row.param.name); });

} // namespace
