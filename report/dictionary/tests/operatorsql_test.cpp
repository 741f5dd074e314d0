// Every default operator rendered for both engines with its bound values, values that
// stay values on SQLite, and the mended date operators run on rows on both sides of a
// year boundary.
#include "report/dictionary/conditionsql.h"
#include "report/dictionary/tests/dictionaryfixture.h"

using namespace dicttest;
using data::ConditionValue;
using data::SqlEngine;

namespace {

// Chooses the values valuesOf hands to the renderer: text gives two strings, number two integers,
// list a single list value and sub a single subquery. An operator takes only what its template
// uses, so Equal gets two strings yet its row expects only "x" among the parameters.
enum class V { text, number, list, sub };

// One row of the rendering table: the operator's name, the kind of values it gets, the exact text
// expected from each engine, and the bound parameters in order. One parameter list serves both
// engines, since the test checks each rendering against the same list.
struct RenderCase {
    const char *op;
    V values;
    const char *sqlServer;
    const char *sqlite;
    QVariantList params;
};

// Lets the test framework name a failing row by its operator alone, without printing its strings
// and variants.
void PrintTo(const RenderCase &c, std::ostream *os)
{
    *os << c.op;
}

// Builds a fresh value list on each call. Numbers go in as int, yet the date-part rows expect
// qlonglong(3) among the parameters. Operators without placeholders, such as IsNull or Today,
// expect no parameters at all although two numbers are passed.
QList<ConditionValue> valuesOf(V kind)
{
    switch (kind) {
    case V::text: return {QStringLiteral("x"), QStringLiteral("y")};
    case V::number: return {3, 5};
    case V::list: return {ConditionValue::list({1, 2})};
    case V::sub:
        // The subquery brings its own text and one bound value, 9. Rendering splices the text into
        // the condition and carries 9 into the parameters, as the SubQuery and NotSubQuery rows
        // expect.
        return {ConditionValue::subQuery(data::SqlFragment{QStringLiteral("select ID from U where K = ?"), {9}})};
    }
    // Reached only for a value outside the enumerators, since every case above returns.
    return {};
}

// Carries no state of its own; each instance receives one RenderCase through GetParam.
class EveryOperator : public ::testing::TestWithParam<RenderCase> {};

} // namespace

// Renders one default operator on OrderDate for SQL Server and for SQLite and compares text and
// parameters exactly, spacing included. GreaterThan expects '>?' with no space and YearGreater a
// space after the '?', so any change to a template's spacing fails here.
TEST_P(EveryOperator, RendersForBothEngines)
{
    const RenderCase &c = GetParam();
    // A new sample dictionary per row keeps operators and fields from leaking between rows. The
    // expected texts show both dialects name its orders table O, in brackets or in double quotes.
    SampleDictionary s;
    TDSField *field = s.addData(s.orders, QStringLiteral("OrderDate"));
    // Looks the operator up by the row's name. If a name in the table is not a default operator,
    // ASSERT stops the row before the null pointer is dereferenced.
    const TDSOperator *op = s.dict.OperatorByName(QLatin1String(c.op));
    ASSERT_NE(op, nullptr) << c.op;
    // The same operator, field and values go to both dialects, so only the dialect accounts for
    // the difference between the two expected texts, such as WEEK against 'WEEK'.
    for (SqlEngine engine : {SqlEngine::SqlServer, SqlEngine::SQLite}) {
        auto r = RenderCondition(data::sqlDialect(engine), *op, *field, valuesOf(c.values));
        // On a render error the error's text is printed and the row stops, since r then holds no
        // text to compare.
        ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
        EXPECT_EQ(r->text, QString::fromUtf8(engine == SqlEngine::SqlServer ? c.sqlServer : c.sqlite));
        // Values travel as bound parameters on both engines, and the '?' marks are filled from
        // this list in order, e.g. Between gets x then y. StartsWith turns x into x% and Contains
        // into %x%: the pattern goes into the parameter, not into the text.
        EXPECT_EQ(r->params, c.params);
    }
}

// Each default operator, its values and what each engine receives.
INSTANTIATE_TEST_SUITE_P(
    Defaults, EveryOperator,
    ::testing::Values(
        RenderCase{"Equal", V::text, "[O].[OrderDate] = ?", "\"O\".\"OrderDate\" = ?", {QStringLiteral("x")}},
        RenderCase{"NotEqual", V::text, "[O].[OrderDate] <> ?", "\"O\".\"OrderDate\" <> ?", {QStringLiteral("x")}},
        RenderCase{"LessThan", V::text, "[O].[OrderDate] < ?", "\"O\".\"OrderDate\" < ?", {QStringLiteral("x")}},
        RenderCase{"LessOrEqual", V::text, "[O].[OrderDate] <= ?", "\"O\".\"OrderDate\" <= ?", {QStringLiteral("x")}},
        RenderCase{"GreaterThan", V::text, "[O].[OrderDate] >?", "\"O\".\"OrderDate\" >?", {QStringLiteral("x")}},
        RenderCase{"GreaterOrEqual", V::text, "[O].[OrderDate] >= ?", "\"O\".\"OrderDate\" >= ?", {QStringLiteral("x")}},
        RenderCase{"IsNull", V::number, "[O].[OrderDate] is null", "\"O\".\"OrderDate\" is null", {}},
        RenderCase{"InList", V::list, "[O].[OrderDate] in (?, ?)", "\"O\".\"OrderDate\" in (?, ?)", {1, 2}},
        RenderCase{"NotInList", V::list, "NOT ([O].[OrderDate] in (?, ?))", "NOT (\"O\".\"OrderDate\" in (?, ?))", {1, 2}},
        RenderCase{"StartsWith", V::text, "[O].[OrderDate] like ? ESCAPE '\\'", "\"O\".\"OrderDate\" like ? ESCAPE '\\'", {QStringLiteral("x%")}},
        RenderCase{"NotStartsWith", V::text, "not([O].[OrderDate] like ? ESCAPE '\\')", "not(\"O\".\"OrderDate\" like ? ESCAPE '\\')", {QStringLiteral("x%")}},
        RenderCase{"Contains", V::text, "[O].[OrderDate] like ? ESCAPE '\\'", "\"O\".\"OrderDate\" like ? ESCAPE '\\'", {QStringLiteral("%x%")}},
        RenderCase{"NotContains", V::text, "not([O].[OrderDate] like ? ESCAPE '\\')", "not(\"O\".\"OrderDate\" like ? ESCAPE '\\')", {QStringLiteral("%x%")}},
        RenderCase{"Between", V::text, "[O].[OrderDate] between ? and ?", "\"O\".\"OrderDate\" between ? and ?", {QStringLiteral("x"), QStringLiteral("y")}},
        RenderCase{"NotBetween", V::text, "NOT ([O].[OrderDate] between ? and ?)", "NOT (\"O\".\"OrderDate\" between ? and ?)", {QStringLiteral("x"), QStringLiteral("y")}},
        RenderCase{"WeekEqual", V::number, "DATEPART ( WEEK, [O].[OrderDate] ) = ?", "DATEPART ( 'WEEK', \"O\".\"OrderDate\" ) = ?", {qlonglong(3)}},
        RenderCase{"WeekNotEqual", V::number, "NOT ( DATEPART ( WEEK, [O].[OrderDate] ) = ? )", "NOT ( DATEPART ( 'WEEK', \"O\".\"OrderDate\" ) = ? )", {qlonglong(3)}},
        RenderCase{"WeekBetween", V::number, "DATEPART ( WEEK, [O].[OrderDate] ) between ? and ?", "DATEPART ( 'WEEK', \"O\".\"OrderDate\" ) between ? and ?", {qlonglong(3), qlonglong(5)}},
        RenderCase{"WeekNotBetween", V::number, "NOT ( DATEPART ( WEEK, [O].[OrderDate] ) between ? and ? )", "NOT ( DATEPART ( 'WEEK', \"O\".\"OrderDate\" ) between ? and ? )", {qlonglong(3), qlonglong(5)}},
        RenderCase{"WeekGreaterOrEqual", V::number, "DATEPART ( WEEK, [O].[OrderDate] ) >= ?", "DATEPART ( 'WEEK', \"O\".\"OrderDate\" ) >= ?", {qlonglong(3)}},
        RenderCase{"WeekGreater", V::number, "DATEPART ( WEEK, [O].[OrderDate] ) > ?", "DATEPART ( 'WEEK', \"O\".\"OrderDate\" ) > ?", {qlonglong(3)}},
        RenderCase{"WeekLessOrEqual", V::number, "DATEPART ( WEEK, [O].[OrderDate] ) <= ?", "DATEPART ( 'WEEK', \"O\".\"OrderDate\" ) <= ?", {qlonglong(3)}},
        RenderCase{"WeekLess", V::number, "DATEPART ( WEEK, [O].[OrderDate] ) < ?", "DATEPART ( 'WEEK', \"O\".\"OrderDate\" ) < ?", {qlonglong(3)}},
        RenderCase{"MonthEqual", V::number, "DATEPART ( MONTH, [O].[OrderDate] ) = ?", "DATEPART ( 'MONTH', \"O\".\"OrderDate\" ) = ?", {qlonglong(3)}},
        RenderCase{"MonthNotEqual", V::number, "NOT ( DATEPART ( MONTH, [O].[OrderDate] ) = ? )", "NOT ( DATEPART ( 'MONTH', \"O\".\"OrderDate\" ) = ? )", {qlonglong(3)}},
        RenderCase{"MonthBetween", V::number, "DATEPART ( MONTH, [O].[OrderDate] ) between ? and ?", "DATEPART ( 'MONTH', \"O\".\"OrderDate\" ) between ? and ?", {qlonglong(3), qlonglong(5)}},
        RenderCase{"MonthNotBetween", V::number, "NOT ( DATEPART ( MONTH, [O].[OrderDate] ) between ? and ? )", "NOT ( DATEPART ( 'MONTH', \"O\".\"OrderDate\" ) between ? and ? )", {qlonglong(3), qlonglong(5)}},
        RenderCase{"MonthGreaterOrEqual", V::number, "DATEPART ( MONTH, [O].[OrderDate] ) >= ?", "DATEPART ( 'MONTH', \"O\".\"OrderDate\" ) >= ?", {qlonglong(3)}},
        RenderCase{"MonthGreater", V::number, "DATEPART ( MONTH, [O].[OrderDate] ) > ?", "DATEPART ( 'MONTH', \"O\".\"OrderDate\" ) > ?", {qlonglong(3)}},
        RenderCase{"MonthLessOrEqual", V::number, "DATEPART ( MONTH, [O].[OrderDate] ) <= ?", "DATEPART ( 'MONTH', \"O\".\"OrderDate\" ) <= ?", {qlonglong(3)}},
        RenderCase{"MonthLess", V::number, "DATEPART ( MONTH, [O].[OrderDate] ) < ?", "DATEPART ( 'MONTH', \"O\".\"OrderDate\" ) < ?", {qlonglong(3)}},
        RenderCase{"YearEqual", V::number, "DATEPART ( YEAR, [O].[OrderDate] ) = ?", "DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) = ?", {qlonglong(3)}},
        RenderCase{"YearNotEqual", V::number, "NOT ( DATEPART ( YEAR, [O].[OrderDate] ) = ? )", "NOT ( DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) = ? )", {qlonglong(3)}},
        RenderCase{"YearBetween", V::number, "DATEPART ( YEAR, [O].[OrderDate] ) between ? and ?", "DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) between ? and ?", {qlonglong(3), qlonglong(5)}},
        RenderCase{"YearNotBetween", V::number, "NOT ( DATEPART ( YEAR, [O].[OrderDate] ) between ? and ? )", "NOT ( DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) between ? and ? )", {qlonglong(3), qlonglong(5)}},
        RenderCase{"YearGreaterOrEqual", V::number, "DATEPART ( YEAR, [O].[OrderDate] ) >= ?", "DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) >= ?", {qlonglong(3)}},
        RenderCase{"YearGreater", V::number, "DATEPART ( YEAR, [O].[OrderDate] ) > ? ", "DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) > ? ", {qlonglong(3)}},
        RenderCase{"YearLessOrEqual", V::number, "DATEPART ( YEAR, [O].[OrderDate] ) <= ? ", "DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) <= ? ", {qlonglong(3)}},
        RenderCase{"YearLess", V::number, "DATEPART ( YEAR, [O].[OrderDate] ) < ? ", "DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) < ? ", {qlonglong(3)}},
        RenderCase{"QuarterEqual", V::number, "DATEPART ( QUARTER, [O].[OrderDate] ) = ?", "DATEPART ( 'QUARTER', \"O\".\"OrderDate\" ) = ?", {qlonglong(3)}},
        RenderCase{"QuarterNotEqual", V::number, "NOT ( DATEPART ( QUARTER, [O].[OrderDate] ) = ? )", "NOT ( DATEPART ( 'QUARTER', \"O\".\"OrderDate\" ) = ? )", {qlonglong(3)}},
        RenderCase{"QuarterBetween", V::number, "DATEPART ( QUARTER, [O].[OrderDate] ) between ? and ?", "DATEPART ( 'QUARTER', \"O\".\"OrderDate\" ) between ? and ?", {qlonglong(3), qlonglong(5)}},
        RenderCase{"QuarterNotBetween", V::number, "NOT ( DATEPART ( QUARTER, [O].[OrderDate] ) between ? and ? )", "NOT ( DATEPART ( 'QUARTER', \"O\".\"OrderDate\" ) between ? and ? )", {qlonglong(3), qlonglong(5)}},
        RenderCase{"QuarterGreaterOrEqual", V::number, "DATEPART ( QUARTER, [O].[OrderDate] ) >= ?", "DATEPART ( 'QUARTER', \"O\".\"OrderDate\" ) >= ?", {qlonglong(3)}},
        RenderCase{"QuarterGreater", V::number, "DATEPART ( QUARTER, [O].[OrderDate] ) > ? ", "DATEPART ( 'QUARTER', \"O\".\"OrderDate\" ) > ? ", {qlonglong(3)}},
        RenderCase{"QuarterLessOrEqual", V::number, "DATEPART ( QUARTER, [O].[OrderDate] ) <= ? ", "DATEPART ( 'QUARTER', \"O\".\"OrderDate\" ) <= ? ", {qlonglong(3)}},
        RenderCase{"QuarterLess", V::number, "DATEPART ( QUARTER, [O].[OrderDate] ) < ? ", "DATEPART ( 'QUARTER', \"O\".\"OrderDate\" ) < ? ", {qlonglong(3)}},
        RenderCase{"SubQuery", V::sub, "[O].[OrderDate] in (select ID from U where K = ?)", "\"O\".\"OrderDate\" in (select ID from U where K = ?)", {9}},
        RenderCase{"BetweenQuoted", V::text, "[O].[OrderDate] between ? and ?", "\"O\".\"OrderDate\" between ? and ?", {QStringLiteral("x"), QStringLiteral("y")}},
        RenderCase{"IsNotNull", V::number, "[O].[OrderDate] is not null", "\"O\".\"OrderDate\" is not null", {}},
        RenderCase{"Today", V::number, "CONVERT ( date, [O].[OrderDate] ) = CONVERT ( date, GETDATE() )", "date( \"O\".\"OrderDate\" ) = date( GETDATE() )", {}},
        RenderCase{"Past", V::number, "[O].[OrderDate] < round(  (convert( float, getdate())  ) , 0, 1)", "julianday( \"O\".\"OrderDate\" ) < julianday( date( GETDATE() ) )", {}},
        RenderCase{"Future", V::number, "[O].[OrderDate] > round(  (convert( float, getdate())  ) , 0, 1)", "julianday( \"O\".\"OrderDate\" ) > julianday( date( GETDATE() ) )", {}},
        RenderCase{"Yesterday", V::number, "CONVERT ( date, [O].[OrderDate] ) = DATEADD ( day, -1, CONVERT ( date, GETDATE() ) )", "date( \"O\".\"OrderDate\" ) = date( GETDATE(), '-1 day' )", {}},
        RenderCase{"Tomorrow", V::number, "CONVERT ( date, [O].[OrderDate] ) = DATEADD ( day, 1, CONVERT ( date, GETDATE() ) )", "date( \"O\".\"OrderDate\" ) = date( GETDATE(), '+1 day' )", {}},
        RenderCase{"ThisWeek", V::number, "DATEPART ( WEEK, [O].[OrderDate] ) = DATEPART( WEEK, GETDATE() ) and DATEPART ( YEAR, [O].[OrderDate] ) = DATEPART( YEAR, GETDATE() )", "DATEPART ( 'WEEK', \"O\".\"OrderDate\" ) = DATEPART( 'WEEK', GETDATE() ) and DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) = DATEPART( 'YEAR', GETDATE() )", {}},
        RenderCase{"NextWeek", V::number, "DATEDIFF ( WEEK, GETDATE(), [O].[OrderDate] ) = 1", "DATEDIFF ( 'WEEK', GETDATE(), \"O\".\"OrderDate\" ) = 1", {}},
        RenderCase{"PrevWeek", V::number, "DATEDIFF ( WEEK, GETDATE(), [O].[OrderDate] ) = -1", "DATEDIFF ( 'WEEK', GETDATE(), \"O\".\"OrderDate\" ) = -1", {}},
        RenderCase{"IntegerBetween", V::number, "TRY_CONVERT ( int, [O].[OrderDate] ) between ? and ? ", "TRY_CONVERT ( 'int', \"O\".\"OrderDate\" ) between ? and ? ", {qlonglong(3), qlonglong(5)}},
        RenderCase{"ThisMonth", V::number, "DATEPART ( MONTH, [O].[OrderDate] ) = DATEPART( MONTH, GETDATE() ) and DATEPART ( YEAR, [O].[OrderDate] ) = DATEPART( YEAR, GETDATE() )", "DATEPART ( 'MONTH', \"O\".\"OrderDate\" ) = DATEPART( 'MONTH', GETDATE() ) and DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) = DATEPART( 'YEAR', GETDATE() )", {}},
        RenderCase{"NextMonth", V::number, "DATEDIFF ( MONTH, GETDATE(), [O].[OrderDate] ) = 1", "DATEDIFF ( 'MONTH', GETDATE(), \"O\".\"OrderDate\" ) = 1", {}},
        RenderCase{"LastMonth", V::number, "DATEDIFF ( MONTH, GETDATE(), [O].[OrderDate] ) = -1", "DATEDIFF ( 'MONTH', GETDATE(), \"O\".\"OrderDate\" ) = -1", {}},
        RenderCase{"ThisQuarter", V::number, "DATEPART ( QUARTER, [O].[OrderDate] ) = DATEPART( QUARTER, GETDATE() ) and DATEPART ( YEAR, [O].[OrderDate] ) = DATEPART( YEAR, GETDATE() )", "DATEPART ( 'QUARTER', \"O\".\"OrderDate\" ) = DATEPART( 'QUARTER', GETDATE() ) and DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) = DATEPART( 'YEAR', GETDATE() )", {}},
        RenderCase{"NextQuarter", V::number, "DATEDIFF ( QUARTER, GETDATE(), [O].[OrderDate] ) = 1", "DATEDIFF ( 'QUARTER', GETDATE(), \"O\".\"OrderDate\" ) = 1", {}},
        RenderCase{"LastQuarter", V::number, "DATEDIFF ( QUARTER, GETDATE(), [O].[OrderDate] ) = -1", "DATEDIFF ( 'QUARTER', GETDATE(), \"O\".\"OrderDate\" ) = -1", {}},
        RenderCase{"30DaysAgo", V::number, "DATEDIFF ( day, [O].[OrderDate], round(  (convert( float, getdate())  ), 0, 1) )  between 0 and 30", "DATEDIFF ( 'day', \"O\".\"OrderDate\", GETDATE() )  between 0 and 30", {}},
        RenderCase{"60DaysAgo", V::number, "DATEDIFF ( day, [O].[OrderDate], round(  (convert( float, getdate())  ), 0, 1) )  between 0 and 60", "DATEDIFF ( 'day', \"O\".\"OrderDate\", GETDATE() )  between 0 and 60", {}},
        RenderCase{"90DaysAgo", V::number, "DATEDIFF ( day, [O].[OrderDate], round(  (convert( float, getdate())  ), 0, 1) )  between 0 and 90", "DATEDIFF ( 'day', \"O\".\"OrderDate\", GETDATE() )  between 0 and 90", {}},
        RenderCase{"NotSubQuery", V::sub, "[O].[OrderDate] not in (select ID from U where K = ?)", "\"O\".\"OrderDate\" not in (select ID from U where K = ?)", {9}},
        RenderCase{"Last6Month", V::number, "DATEDIFF ( MONTH, GETDATE(), [O].[OrderDate] ) >= -6 and DATEPART ( YEAR, [O].[OrderDate] ) <= DATEPART( YEAR, GETDATE() )", "DATEDIFF ( 'MONTH', GETDATE(), \"O\".\"OrderDate\" ) >= -6 and DATEPART ( 'YEAR', \"O\".\"OrderDate\" ) <= DATEPART( 'YEAR', GETDATE() )", {}}),
    [](const auto &info) { return "op" + std::string(info.param.op); });

// Checks that the dictionary's operators match DefaultOperators one for one and in order, so the
// rendering table above covers each default. Then it checks that a template changed by hand is
// kept as written.
TEST(OperatorSql, TheTableCoversEveryDefaultOperatorAndStoredTemplatesStayExact)
{
    TKDBStructure dict;
    // The count check, together with the index-by-index comparison below, makes any operator added
    // to, dropped from or moved in DefaultOperators fail here.
    ASSERT_EQ(dict.GetOperatorCount(), DefaultOperators().size());
    for (int i = 0; i < dict.GetOperatorCount(); ++i) {
        const TDSOperator *op = dict.GetOperator(i);
        // The stored SQLExpr is the default template unchanged. The SQLite forms in the table
        // differ from it, so they are produced at render time and never stored.
        EXPECT_EQ(op->SQLExpr, QLatin1String(DefaultOperators().at(i).sqlTemplate)) << op->Name.toStdString();
    }
    // A template changed by the user runs as written (its date parts made texts on SQLite).
    TDSOperator *op = dict.OperatorByName(QStringLiteral("NextMonth"));
    // Gives NextMonth a different template. Its default renders DATEDIFF, but after the change
    // OperatorTemplateFor follows the new text instead.
    op->SQLExpr = QStringLiteral("DATEPART ( MONTH, @f ) = @1");
    // SQL Server gets the changed text byte for byte.
    EXPECT_EQ(OperatorTemplateFor(*op, SqlEngine::SqlServer), op->SQLExpr);
    // SQLite gets the same text with the date part quoted, MONTH becoming 'MONTH'; nothing else in
    // it changes.
    EXPECT_EQ(OperatorTemplateFor(*op, SqlEngine::SQLite), QStringLiteral("DATEPART ( 'MONTH', @f ) = @1"));
}

// Runs conditions on a value that holds a percent sign, a quote and a statement against a real
// SQLite table. It checks the rows found and that the statement never runs.
TEST(OperatorSql, AValueWithQuotePercentAndSqlStaysAValueOnSqlite)
{
    SampleDictionary s;
    TDSField *code = s.addData(s.orders, QStringLiteral("Code"));
    SqliteConnection c;
    // Four rows. Row 1 holds the value itself, written with its quote doubled in the literal. Row
    // 2 starts with 10 but has no percent sign, row 3 shares the prefix '10% off', and row 4
    // matches nothing.
    c.exec(QStringLiteral("create table Orders (ID integer, Code text)"));
    const QString evil = QStringLiteral("10% off'; delete from Orders; --");
    c.exec(QStringLiteral("insert into Orders values (1, '10% off''; delete from Orders; --'), (2, '10 percent'), "
                          "(3, '10% offer'), (4, 'x')"));
    const data::SqlDialect &d = data::sqlDialect(SqlEngine::SQLite);
    struct Case {
        const char *op;
        QVariantList ids;
    };
    // Each operator with the IDs it must find. The value matches row 1 exactly, so the positive
    // operators find only row 1 and the negated ones rows 2, 3 and 4.
    const Case cases[] = {{"Equal", {1}},      {"NotEqual", {2, 3, 4}},   {"StartsWith", {1}},
                          {"Contains", {1}},   {"NotContains", {2, 3, 4}}, {"InList", {1}},
                          {"NotInList", {2, 3, 4}}};
    for (const Case &k : cases) {
        const TDSOperator *op = s.dict.OperatorByName(QLatin1String(k.op));
        QList<ConditionValue> values{evil};
        // List operators take the string inside a list value, the others take the plain string;
        // both carry the same text.
        if (op->ValueKind == TValueKind::vkList)
            values = {ConditionValue::list({evil})};
        auto r = RenderCondition(d, *op, *code, values);
        ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
        // The statement inside the value must not appear in the rendered text, which holds only a
        // '?' mark where the value goes.
        EXPECT_FALSE(r->text.contains(QStringLiteral("delete"))) << k.op;
        // Builds the query by appending the rendered fragment. append returns the fragment, so the
        // order-by clause chains on after the condition.
        data::SqlFragment q{QStringLiteral("select ID from Orders O where "), {}};
        q.append(*r).append(QStringLiteral(" order by ID"));
        // column returns the first column of each row as a list, here the IDs in ascending order.
        EXPECT_EQ(c.column(q), k.ids) << k.op;
    }
    // "10%" starts three of the codes as a pattern, one as a value.
    auto r = RenderCondition(d, *s.dict.OperatorByName(QStringLiteral("StartsWith")), *code, {QStringLiteral("10%")});
    ASSERT_TRUE(r.ok());
    data::SqlFragment q{QStringLiteral("select count(*) from Orders O where "), {}};
    // Rows 1 and 3 begin with the literal characters 10%. Row 2, '10 percent', would match only if
    // the percent sign acted as a wildcard. A count of 2 shows StartsWith escapes it, as the
    // ESCAPE clause in its rendered text allows.
    EXPECT_EQ(c.column(q.append(*r)), QVariantList{2});
    // All four rows remain, so the delete inside the value never ran.
    EXPECT_EQ(c.column(data::SqlFragment{QStringLiteral("select count(*) from Orders"), {}}), QVariantList{4});
}

namespace {

// One year-boundary scenario: the operator to run, the instant the SQLite clock reports, the rows
// the SQLite form must find, and whether the stored template also runs and what it finds.
struct DateCase {
    const char *name;
    const char *op;
    const char *now;
    QVariantList ids;    // rows the mended operator finds
    bool oldRuns;        // the stored template runs on SQLite with the same functions
    QVariantList oldIds; // what it found: the fault
};

// Prints the scenario's name, so a failure reads e.g. NextMonthInDecember.
void PrintTo(const DateCase &c, std::ostream *os)
{
    *os << c.name;
}

// Parameterised over DateCase; holds no state.
class DateMends : public ::testing::TestWithParam<DateCase> {};

// Rows on both sides of the turn of 2026 to 2027, with and without a time of day.
const char *const dateRows[] = {
    "(1, '2025-12-20')",          "(2, '2026-07-31 12:00')", "(3, '2026-09-01')",
    "(4, '2026-11-20 09:15')",    "(5, '2026-12-01')",       "(6, '2026-12-14 23:59:00')",
    "(7, '2026-12-15 08:30:00')", "(8, '2026-12-15')",       "(9, '2026-12-16 00:01')",
    "(10, '2026-12-30')",         "(11, '2027-01-01 09:00')", "(12, '2027-01-04')",
    "(13, '2027-01-05 18:00')",   "(14, '2027-02-10')",      "(15, '2027-04-02')",
    "(16, '2027-12-05')",
};

} // namespace

// For each scenario, opens SQLite with a fixed clock and fills Orders with dateRows. It then runs
// the operator's SQLite form and, when oldRuns is set, the stored template in SQLite form.
TEST_P(DateMends, FindTheRowsAcrossTheYearBoundary)
{
    const DateCase &k = GetParam();
    SampleDictionary s;
    TDSField *date = s.addData(s.orders, QStringLiteral("OrderDate"));
    SqliteConnection c;
    QSqlDatabase db = c.db();
    // The instant must parse as an ISO date-time. An invalid text gives an invalid QDateTime, so
    // the test stops here rather than run against a bad clock.
    const QDateTime now = QDateTime::fromString(QLatin1String(k.now), Qt::ISODate);
    ASSERT_TRUE(now.isValid());
    // prepareConnection takes a function for the current time, here one that returns the fixed
    // instant. It runs before any statement, so the rendered SQL compares rows with k.now and not
    // with the real time.
    ASSERT_TRUE(data::sqlDialect(SqlEngine::SQLite).prepareConnection(db, [now] { return now; }).ok());
    // Dates go in as texts with and without a time of day, so each operator meets both shapes. For
    // example, rows 7 and 8 share 2026-12-15, and only row 7 has a time, 08:30.
    c.exec(QStringLiteral("create table Orders (ID integer, OrderDate datetime)"));
    for (const char *row : dateRows)
        c.exec(QStringLiteral("insert into Orders values ") + QLatin1String(row));

    const TDSOperator *op = s.dict.OperatorByName(QLatin1String(k.op));
    ASSERT_NE(op, nullptr);
    // Renders a template with no values against the field's SQLite expression and returns the
    // matching IDs in order. None of the date operators here takes a value.
    auto run = [&](const QString &tmpl) {
        auto r = data::renderConditionTemplate(data::sqlDialect(SqlEngine::SQLite), tmpl,
                                               date->GetFieldSQL(data::sqlDialect(SqlEngine::SQLite)), {});
        // EXPECT, not ASSERT: the fatal macros return void, so they cannot be used inside a lambda
        // that returns the column.
        EXPECT_TRUE(r.ok());
        data::SqlFragment q{QStringLiteral("select ID from Orders O where "), {}};
        q.append(*r).append(QStringLiteral(" order by ID"));
        return c.column(q);
    };
    // The SQLite form must find k.ids. For example, NextMonth at 2026-12-15 takes the January 2027
    // rows 11, 12 and 13 and stops before row 14 in February, across the change of year.
    EXPECT_EQ(run(OperatorTemplateFor(*op, SqlEngine::SQLite)), k.ids);
    // The stored template, run with the same functions, shows what was wrong.
    if (k.oldRuns) {
        // Only scenarios marked oldRuns run the stored template through SqliteFormOf, and its
        // result is pinned to oldIds. For example, PrevWeek at 2027-01-05 finds only row 11, where
        // the SQLite form finds rows 10 and 11.
        EXPECT_EQ(run(SqliteFormOf(op->SQLExpr)), k.oldIds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sqlite, DateMends,
    ::testing::Values(
        DateCase{"NextMonthInDecember", "NextMonth", "2026-12-15T10:00:00", {11, 12, 13}, true, {}},
        DateCase{"LastMonthInJanuary", "LastMonth", "2027-01-10T10:00:00", {5, 6, 7, 8, 9, 10}, true, {}},
        DateCase{"NextQuarterInDecember", "NextQuarter", "2026-12-15T10:00:00", {11, 12, 13, 14}, true, {}},
        DateCase{"LastQuarterInFebruary", "LastQuarter", "2027-02-10T10:00:00", {4, 5, 6, 7, 8, 9, 10}, true, {}},
        DateCase{"NextWeekOverNewYear", "NextWeek", "2026-12-29T10:00:00", {12, 13}, true, {}},
        DateCase{"PrevWeekInJanuary", "PrevWeek", "2027-01-05T10:00:00", {10, 11}, true, {11}},
        DateCase{"Last6MonthInFebruary", "Last6Month", "2027-02-10T10:00:00",
                 {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, true, {11, 12, 13, 14, 15, 16}},
        // The stored forms compare with a float of the server's own; they do not run here.
        DateCase{"TodayWithTimeOfDay", "Today", "2026-12-15T10:00:00", {7, 8}, false, {}},
        DateCase{"YesterdayWithTimeOfDay", "Yesterday", "2026-12-15T10:00:00", {6}, false, {}},
        DateCase{"TomorrowWithTimeOfDay", "Tomorrow", "2026-12-15T10:00:00", {9}, false, {}},
        DateCase{"TomorrowOnNewYearsEve", "Tomorrow", "2026-12-31T20:00:00", {11}, false, {}},
        DateCase{"ThisMonthUnchanged", "ThisMonth", "2026-12-15T10:00:00", {5, 6, 7, 8, 9, 10}, true,
                 {5, 6, 7, 8, 9, 10}},
        DateCase{"ThirtyDaysAgo", "30DaysAgo", "2027-01-05T10:00:00", {6, 7, 8, 9, 10, 11, 12, 13}, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// IntegerBetween on text codes: only texts that read as whole numbers are compared with the bounds
// -5 and 20. The expected IDs 1, 2 and 7 ('12', ' 7', '-2') show that a leading space is accepted.
// '1.5' and '$3', whose numbers would lie in range, are skipped, as are 'abc', '1e5', null and
// '99999999999'.
TEST(OperatorSql, IntegerBetweenSkipsTextsThatAreNoIntegers)
{
    SampleDictionary s;
    TDSField *code = s.addData(s.orders, QStringLiteral("Code"));
    SqliteConnection c;
    QSqlDatabase db = c.db();
    // No clock is passed, since this condition does not read the current time.
    ASSERT_TRUE(data::sqlDialect(SqlEngine::SQLite).prepareConnection(db).ok());
    c.exec(QStringLiteral("create table Orders (ID integer, Code text)"));
    c.exec(QStringLiteral("insert into Orders values (1, '12'), (2, ' 7'), (3, '1.5'), (4, 'abc'), (5, '1e5'), "
                          "(6, '$3'), (7, '-2'), (8, null), (9, '99999999999')"));
    auto r = RenderCondition(data::sqlDialect(SqlEngine::SQLite), *s.dict.OperatorByName(QStringLiteral("IntegerBetween")),
                             *code, {-5, QStringLiteral("20")});
    ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
    data::SqlFragment q{QStringLiteral("select ID from Orders O where "), {}};
    q.append(*r).append(QStringLiteral(" order by ID"));
    EXPECT_EQ(c.column(q), (QVariantList{1, 2, 7}));
}
