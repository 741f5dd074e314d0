// Condition templates rendered with bound values, and the server functions registered
// on SQLite connections.
#include "platform/data/conditiontemplate.h"
#include "platform/data/serverdatefunctions.h"
#include "testsupport/sqliteconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace data;

namespace {

// One rendering case: the template with its @ placeholders, the values for @1, @2 and so on, and
// the text each engine must produce with the params it must bind, in order.
struct TemplateCase {
    const char *name;
    const char *tmpl;
    QList<ConditionValue> values;
    const char *sqlServer;
    const char *sqlite;
    QVariantList params;
};

// gtest calls this overload to print a parameter, so failures show the case name.
void PrintTo(const TemplateCase &c, std::ostream *os)
{
    *os << c.name;
}

class Templates : public ::testing::TestWithParam<TemplateCase> {};

using testsupport::SqliteConnection;

// Binds params by position and answers the first column of the first row. A failed prepare, a
// failed exec or an empty result is a nonfatal test failure that answers an invalid QVariant, so
// the caller's comparison fails as well.
QVariant scalar(QSqlDatabase db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

} // namespace

TEST_P(Templates, RenderWithBoundValues)
{
    const TemplateCase &c = GetParam();
    // The field arrives already quoted by each dialect, so in these cases the expected texts
    // differ only in identifier quoting.
    for (SqlEngine engine : {SqlEngine::SqlServer, SqlEngine::SQLite}) {
        const SqlDialect &d = sqlDialect(engine);
        auto r = renderConditionTemplate(d, QString::fromUtf8(c.tmpl), d.quoteQualifiedName(QStringLiteral("T.F")),
                                         c.values);
        ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
        EXPECT_EQ(r->text, QString::fromUtf8(engine == SqlEngine::SqlServer ? c.sqlServer : c.sqlite)) << d.name().toStdString();
        EXPECT_EQ(r->params, c.params) << d.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Templates,
    ::testing::Values(
        TemplateCase{"quotedValue", "@f = '@1'", {QStringLiteral("o'b")}, "[T].[F] = ?", "\"T\".\"F\" = ?",
                     {QStringLiteral("o'b")}},
        TemplateCase{"startsWith", "@f like '@1%'", {QStringLiteral("5%_x\\")},
                     "[T].[F] like ? ESCAPE '\\'", "\"T\".\"F\" like ? ESCAPE '\\'",
                     {QStringLiteral("5\\%\\_x\\\\%")}},
        TemplateCase{"notContains", "not(@f like '%@1%')", {QStringLiteral("a")},
                     "not([T].[F] like ? ESCAPE '\\')", "not(\"T\".\"F\" like ? ESCAPE '\\')",
                     {QStringLiteral("%a%")}},
        TemplateCase{"unquotedNumber", "DATEPART ( WEEK, @f ) between @1 and @2 ", {QStringLiteral("3"), 7.5},
                     "DATEPART ( WEEK, [T].[F] ) between ? and ? ", "DATEPART ( WEEK, \"T\".\"F\" ) between ? and ? ",
                     {qlonglong(3), 7.5}},
        TemplateCase{"decimalComma", "@f > @1", {QStringLiteral("2,5")}, "[T].[F] > ?", "\"T\".\"F\" > ?", {2.5}},
        TemplateCase{"list", "@f in (@1)", {ConditionValue::list({1, QStringLiteral("x'); drop table T; --")})},
                     "[T].[F] in (?, ?)", "\"T\".\"F\" in (?, ?)", {1, QStringLiteral("x'); drop table T; --")}},
        TemplateCase{"typedList", "NOT (@f in (@1))", {QStringLiteral("a, \"b,c\"")}, "NOT ([T].[F] in (?, ?))",
                     "NOT (\"T\".\"F\" in (?, ?))", {QStringLiteral("a"), QStringLiteral("b,c")}},
        TemplateCase{"subQuery", "@f not in (@1)",
                     {ConditionValue::subQuery(SqlFragment{QStringLiteral("select Id from U where N = ?"), {4}})},
                     "[T].[F] not in (select Id from U where N = ?)", "\"T\".\"F\" not in (select Id from U where N = ?)",
                     {4}},
        TemplateCase{"literalKept", "@f <> '@x' and @f = '@2'", {1, QStringLiteral("v")},
                     "[T].[F] <> '@x' and [T].[F] = ?", "\"T\".\"F\" <> '@x' and \"T\".\"F\" = ?", {QStringLiteral("v")}},
        TemplateCase{"noValues", "@f is null", {}, "[T].[F] is null", "\"T\".\"F\" is null", {}}),
    [](const auto &row) { return std::string(row.param.name); });

// Each case must fail with Invalid: a missing value, a non-number in an unquoted slot, an empty
// list, a list in a quoted single-value slot, and a sub-query in a plain comparison.
TEST(Templates, BadValuesAreRefused)
{
    const SqlDialect &d = sqlDialect(SqlEngine::SQLite);
    struct Bad {
        const char *tmpl;
        QList<ConditionValue> values;
    };
    const Bad cases[] = {
        {"@f = '@1'", {}},
        {"@f between '@1' and '@2'", {1}},
        {"DATEPART ( YEAR, @f ) = @1", {QStringLiteral("1; drop table T")}},
        {"@f in (@1)", {ConditionValue::list({})}},
        {"@f = '@1'", {ConditionValue::list({1})}},
        {"@f = @1", {ConditionValue::subQuery(SqlFragment{QStringLiteral("select 1"), {}})}},
    };
    for (const Bad &b : cases) {
        auto r = renderConditionTemplate(d, QString::fromUtf8(b.tmpl), QStringLiteral("F"), b.values);
        EXPECT_FALSE(r.ok()) << b.tmpl;
        if (!r.ok()) {
            EXPECT_EQ(r.error().code, sys::ErrorCode::Invalid);
        }
    }
}

TEST(Dialects, QuoteIdentifiersWithDoubling)
{
    // Only the server reads "[" in a LIKE pattern as a character class.
    EXPECT_EQ(sqlDialect(SqlEngine::SqlServer).escapeLike(QStringLiteral("[a]")), QStringLiteral("\\[a]"));
    EXPECT_EQ(sqlDialect(SqlEngine::SQLite).escapeLike(QStringLiteral("[a]")), QStringLiteral("[a]"));
    EXPECT_EQ(sqlDialect(SqlEngine::SqlServer).quoteIdentifier(QStringLiteral("a]b")), QStringLiteral("[a]]b]"));
    EXPECT_EQ(sqlDialect(SqlEngine::SQLite).quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(sqlDialect(SqlEngine::SQLite).quoteQualifiedName(QStringLiteral("s.t")), QStringLiteral("\"s\".\"t\""));
    // The driver lookup maps Qt driver names to dialects, answering null for QPSQL.
    EXPECT_EQ(sqlDialectForDriver(QStringLiteral("QSQLITE"))->engine(), SqlEngine::SQLite);
    EXPECT_EQ(sqlDialectForDriver(QStringLiteral("QODBC"))->engine(), SqlEngine::SqlServer);
    EXPECT_EQ(sqlDialectForDriver(QStringLiteral("QPSQL")), nullptr);
}

// A fixed clock is passed in, so GETDATE() answers that moment, and the registered functions can
// be checked against the server's fixed answers.
TEST(SqliteFunctions, AnswerAsTheServerDoes)
{
    SqliteConnection c;
    QSqlDatabase db = c.db();
    const QDateTime now(QDate(2026, 12, 31), QTime(23, 30));
    ASSERT_TRUE(sqlDialect(SqlEngine::SQLite).prepareConnection(db, [now] { return now; }).ok());
    struct Case {
        const char *sql;
        QVariant expected;
    };
    // Weeks begin on Sunday, with week 1 holding the first day of the year. DATEDIFF counts
    // boundaries crossed: a Saturday to the next day gives 1 week, two minutes across midnight
    // give 1 day, and a reversed order gives -1. TRY_CONVERT to int trims blanks and truncates a
    // real, but answers null for a fraction or exponent text and for a value past int.
    const Case cases[] = {
        {"select GETDATE()", QStringLiteral("2026-12-31 23:30:00.000")},
        {"select DATEPART('week', '2026-01-03')", 1}, // Saturday; 1 January is a Thursday
        {"select DATEPART('WEEK', '2026-01-04 08:00')", 2},
        {"select DATEPART('week', '2022-01-02')", 2}, // 1 January 2022 is a Saturday
        {"select DATEPART('quarter', '2026-12-31T10:00:00')", 4},
        {"select DATEPART('year', GETDATE())", 2026},
        {"select DATEDIFF('month', '2026-12-31', '2027-01-01')", 1},
        {"select DATEDIFF('week', '2026-01-03', '2026-01-04')", 1},
        {"select DATEDIFF('week', '2026-01-04', '2026-01-10')", 0},
        {"select DATEDIFF('day', '2026-12-31 23:59', '2027-01-01 00:01')", 1},
        {"select DATEDIFF('quarter', '2027-01-01', '2026-12-31')", -1},
        {"select DATEPART('month', 'not a date') is null", 1},
        {"select TRY_CONVERT('int', ' -12 ')", -12},
        {"select TRY_CONVERT('int', '1.5') is null", 1},
        {"select TRY_CONVERT('int', '1e5') is null", 1},
        {"select TRY_CONVERT('int', '99999999999') is null", 1},
        {"select TRY_CONVERT('int', 7.9)", 7},
    };
    // Comparing as text makes the check independent of the QVariant type the driver answers.
    for (const Case &k : cases)
        EXPECT_EQ(scalar(db, QString::fromUtf8(k.sql)).toString(), k.expected.toString()) << k.sql;
}

TEST(SqliteFunctions, PrepareRefusesAClosedOrForeignConnection)
{
    QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed"));
    EXPECT_FALSE(sqlDialect(SqlEngine::SQLite).prepareConnection(closed).ok());
    EXPECT_FALSE(sqlDialect(SqlEngine::SqlServer).prepareConnection(closed).ok());
    // Every copy of the handle is dropped before removeDatabase, which Qt expects of a connection
    // being removed.
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("closed"));
    SqliteConnection c;
    QSqlDatabase db = c.db();
    // An open SQLite connection is refused by the server dialect as Unsupported, since its driver
    // is not QODBC.
    auto r = sqlDialect(SqlEngine::SqlServer).prepareConnection(db);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, sys::ErrorCode::Unsupported);
}

TEST(SqliteFunctions, AValueWithQuotesAndSqlStaysAValue)
{
    SqliteConnection c;
    QSqlDatabase db = c.db();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table T (F text)")));
    // As one bound value, this text must match exactly its own row in each template, and the final
    // count shows all three rows are still there.
    const QString evil = QStringLiteral("50% o'brien'; drop table T; --");
    for (const QString &v : {evil, QStringLiteral("50 percent"), QStringLiteral("x")}) {
        q.prepare(QStringLiteral("insert into T values (?)"));
        q.bindValue(0, v);
        ASSERT_TRUE(q.exec());
    }
    const SqlDialect &d = sqlDialect(SqlEngine::SQLite);
    for (const char *tmpl : {"@f = '@1'", "@f like '@1%'", "@f like '%@1%'"}) {
        auto r = renderConditionTemplate(d, QString::fromUtf8(tmpl), d.quoteIdentifier(QStringLiteral("F")), {evil});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from T where ") + r->text, r->params).toInt(), 1) << tmpl;
    }
    // The escaped percent is literal, so the prefix 50% matches only the first row and not 50
    // percent.
    auto r = renderConditionTemplate(d, QStringLiteral("@f like '@1%'"), QStringLiteral("F"), {QStringLiteral("50%")});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from T where ") + r->text, r->params).toInt(), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from T")).toInt(), 3);
}
