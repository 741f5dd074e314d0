// The SQL query dataset against a real SQLite file: reading, writing back, cached
// updates, master and detail, refreshing; parameters; connection settings.
#include "platform/data/databaseerror.h"
#include "platform/data/sqlquery.h"
#include "sqlfixture.h"

#include <QSqlField>
#include <QSqlRecord>

using data::DatabaseError;
using data::SqlQuery;
using data::Variant;
using datatest::SqlFixture;

namespace {

// Walks from first to eof, so it leaves the cursor past the last record; callers move back with
// first() before editing.
QStringList names(SqlQuery &q)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("Name")).asString();
    return out;
}

class SqlQueryTest : public SqlFixture {
protected:
    // Orders rows by Id so record positions are fixed, and names Machines as the update table so
    // posts write back.
    void openMachines(SqlQuery &q)
    {
        q.setConnection(&conn);
        q.setSql(QStringLiteral("SELECT * FROM Machines ORDER BY Id"));
        q.setUpdateTable(QStringLiteral("Machines"));
        q.open();
    }
};

TEST_F(SqlQueryTest, OpensNavigatesAndTypesTheColumns)
{
    SqlQuery q;
    openMachines(q);
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(names(q), (QStringList{"banco", "Alfa", "Zeta"}));
    q.first();
    // Types come from the stored values: Id holds integers and Width reals.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Id")).value().typeId(), QMetaType::Int);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Width")).value().typeId(), QMetaType::Double);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Name")).size(), 0); // SQLite reports no length
    q.last();
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("Width")).asFloat(), 1200.5);
    EXPECT_TRUE(q.locate(QStringLiteral("Name"), Variant("Alfa")));
    // Alfa is the second record in Id order, so recNo is 2.
    EXPECT_EQ(q.recNo(), 2);
}

TEST_F(SqlQueryTest, EditsInsertsAndDeletesReachTheTable)
{
    SqlQuery q;
    openMachines(q);
    q.locate(QStringLiteral("Id"), Variant(2));
    q.edit();
    // The apostrophe must arrive unchanged, which the row check below confirms.
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("it's new"));
    q.post();
    // No Id is given; the table assigns 4, one past the largest key 3.
    q.append();
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Omega"));
    q.post();
    // The key the table made comes back into the record.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Id")).asInteger(), 4);
    q.locate(QStringLiteral("Id"), Variant(1));
    q.deleteRecord();
    // Row 1 is gone, and Omega's Width stays NULL because it was never set.
    EXPECT_EQ(rows("SELECT Id, Name, Width FROM Machines ORDER BY Id"),
              (QStringList{"2|it's new|2500", "3|Zeta|1200.5", "4|Omega|NULL"}));
}

TEST_F(SqlQueryTest, RefusedWritesKeepTheEditAndSayWhy)
{
    SqlQuery q;
    openMachines(q);
    q.edit();
    q.fieldByName(QStringLiteral("Name")).clear(); // NOT NULL
    // A NOT NULL violation throws and leaves the record in edit mode, so the change can be fixed
    // or cancelled.
    EXPECT_THROW(q.post(), DatabaseError);
    EXPECT_TRUE(q.isEditing());
    q.cancel();

    // Another user deleted the row: the update finds nothing and says so.
    run("DELETE FROM Machines WHERE Id = 1");
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("lost"));
    try {
        // The update matches no row, and the error message says the row was deleted by another
        // user.
        q.post();
        FAIL() << "post of a deleted row succeeded";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("deleted by another user"))) << e.message().toStdString();
    }
    q.cancel();

    // This query names no update table, so its post is refused.
    SqlQuery readOnly;
    readOnly.setConnection(&conn);
    readOnly.setSql(QStringLiteral("SELECT Name FROM Machines"));
    readOnly.open();
    readOnly.edit();
    readOnly.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("x"));
    EXPECT_THROW(readOnly.post(), DatabaseError);
    readOnly.cancel();

    // A table name is checked against the schema before it goes into a statement.
    SqlQuery bad;
    bad.setConnection(&conn);
    bad.setSql(QStringLiteral("SELECT * FROM Machines"));
    bad.setUpdateTable(QStringLiteral("Machines; DROP TABLE Tools"));
    bad.open();
    bad.edit();
    bad.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("x"));
    EXPECT_THROW(bad.post(), DatabaseError);
    bad.cancel();
    // Tools still holds its three rows, so no part of the bad table name was executed.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Tools"), QStringList{"3"});
}

TEST_F(SqlQueryTest, ParametersAreBoundAndUnassignedIsNull)
{
    SqlQuery q;
    q.setConnection(&conn);
    q.setSql(QStringLiteral("SELECT Name FROM Machines WHERE Name = :name OR Id = :ID OR ':skip' = :name"));
    // :name counts once though it appears twice, ':skip' lies inside quotes, and :ID is the second
    // parameter; lookup ignores case, as "NAME" shows.
    EXPECT_EQ(q.params().count(), 2);
    EXPECT_FALSE(q.paramByName(QStringLiteral("NAME")).isAssigned());
    q.open();
    EXPECT_EQ(q.recordCount(), 0); // unassigned goes as Null, which matches nothing
    q.close();
    // The quoted text is bound as a single value and matches no name; Id 3 alone selects Zeta.
    q.paramByName(QStringLiteral("name")).value = Variant(QStringLiteral("x' OR '1'='1"));
    q.paramByName(QStringLiteral("id")).value = Variant(3);
    q.open();
    EXPECT_EQ(names(q), QStringList{"Zeta"});
    // A new statement keeps the values of parameters of the same name.
    q.setSql(QStringLiteral("SELECT Name FROM Machines WHERE Id = :id"));
    EXPECT_EQ(q.paramByName(QStringLiteral("ID")).value.toInt(), 3);
    // A name that the new statement lacks throws.
    EXPECT_THROW(q.paramByName(QStringLiteral("name")), DatabaseError);
}

// sql is the input, positional the text expected with ? placeholders, and params the names found,
// in order, joined by commas.
struct ParamCase {
    const char *name;
    const char *sql;
    const char *positional;
    const char *params;
};

class SqlParamParsing : public ::testing::TestWithParam<ParamCase> {};

TEST_P(SqlParamParsing, FindsNamesOutsideQuotesBracketsAndComments)
{
    data::SqlParams p;
    p.parse(QString::fromUtf8(GetParam().sql));
    QStringList found;
    for (int i = 0; i < p.count(); ++i)
        found << p.at(i).name;
    EXPECT_EQ(p.positionalText(), QString::fromUtf8(GetParam().positional));
    EXPECT_EQ(found.join(u','), QString::fromUtf8(GetParam().params));
}

// A doubled colon becomes one literal colon, a colon before a digit marks no parameter, and an
// unclosed quote hides everything after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, SqlParamParsing,
    ::testing::Values(
        ParamCase{"Plain", "a = :A and b = :b_2", "a = ? and b = ?", "A,b_2"},
        ParamCase{"RepeatedNameIsOneParameter", ":x + :X", "? + ?", "x"},
        ParamCase{"InsideQuotes", "'it''s :no' = :yes", "'it''s :no' = ?", "yes"},
        ParamCase{"InsideBrackets", "[a:b] = \"c:d\" and :p", "[a:b] = \"c:d\" and ?", "p"},
        ParamCase{"InComments", "-- :no\n/* :no */ :yes", "-- :no\n/* :no */ ?", "yes"},
        ParamCase{"DoubleColonIsText", "a::int = :v", "a:int = ?", "v"},
        ParamCase{"ColonBeforeDigit", "t = '10:30' or x = :1", "t = '10:30' or x = :1", ""},
        ParamCase{"UnclosedQuote", "x = ':p", "x = ':p", ""}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(SqlQueryTest, CachedUpdatesWaitForApplyAndAreAllOrNothing)
{
    SqlQuery q;
    // With cached updates, posts and deletes are held until applyUpdates.
    q.setCachedUpdates(true);
    openMachines(q);
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("changed"));
    q.post();
    q.edit(); // a second edit of the same record keeps one change
    q.fieldByName(QStringLiteral("Width")).setAsFloat(1);
    q.post();
    q.append();
    q.fieldByName(QStringLiteral("Id")).setAsInteger(9);
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("nine"));
    // Id 9 is a pending insert.
    q.post();
    q.append();
    q.fieldByName(QStringLiteral("Id")).setAsInteger(8);
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("gone before written"));
    q.post();
    // Deleting the still-pending insert of Id 8 drops it, so it never reaches the table.
    q.deleteRecord();
    q.locate(QStringLiteral("Id"), Variant(3));
    q.deleteRecord();
    EXPECT_TRUE(q.updatesPending());
    // Nothing has been written yet: the table still has its three rows.
    const QStringList before = rows("SELECT * FROM Machines ORDER BY Id");
    EXPECT_EQ(before.size(), 3);

    // The insert collides with a row someone else wrote: nothing at all is written.
    run("INSERT INTO Machines VALUES (9, 'other', 0)");
    // The insert of Id 9 collides with the row just added, and neither the update of row 1 nor the
    // delete of row 3 remains: banco and Zeta are still there.
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    // The changes stay pending, so apply can be tried again.
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(rows("SELECT Id, Name FROM Machines ORDER BY Id"), (QStringList{"1|banco", "2|Alfa", "3|Zeta", "9|other"}));

    run("DELETE FROM Machines WHERE Id = 9");
    // With the conflict gone, the two edits of row 1 arrive as one update (changed, width 1), row
    // 3 is deleted, 9 is inserted with a NULL width, and 8 never appears.
    q.applyUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(rows("SELECT Id, Name, Width FROM Machines ORDER BY Id"),
              (QStringList{"1|changed|1", "2|Alfa|2500", "9|nine|NULL"}));

    // Cancelling gives back what the table holds.
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("dropped"));
    q.post();
    // Drops the pending rename, and the records show the table's contents again.
    q.cancelUpdates();
    EXPECT_EQ(names(q), (QStringList{"changed", "Alfa", "nine"}));
    EXPECT_EQ(rows("SELECT Name FROM Machines WHERE Id = 1"), QStringList{"changed"});
}

TEST_F(SqlQueryTest, DetailFollowsItsMaster)
{
    SqlQuery master;
    openMachines(master);
    data::DataSource source;
    source.setDataSet(&master);
    SqlQuery detail;
    detail.setConnection(&conn);
    // :Id takes its value from the master's Id field for the current master record.
    detail.setSql(QStringLiteral("SELECT * FROM Tools WHERE MachineId = :Id ORDER BY ToolId"));
    detail.setUpdateTable(QStringLiteral("Tools"));
    detail.setMasterSource(&source);
    detail.open();
    const auto tools = [&] {
        QStringList out;
        for (detail.first(); !detail.eof(); detail.next())
            out << detail.fieldByName(QStringLiteral("Tool")).asString();
        return out;
    };
    EXPECT_EQ(tools(), (QStringList{"saw", "drill"}));
    master.next();
    // Machine 2 has no tools, so the detail is empty.
    EXPECT_EQ(tools(), QStringList{});
    master.next();
    EXPECT_EQ(tools(), QStringList{"router"});
    // A new detail row of this master is written with its key.
    detail.append();
    // The detail's key is not filled in automatically; the test copies the master's Id.
    detail.fieldByName(QStringLiteral("MachineId")).setValue(master.fieldByName(QStringLiteral("Id")).value());
    detail.fieldByName(QStringLiteral("Tool")).setAsString(QStringLiteral("sander"));
    detail.post();
    EXPECT_EQ(rows("SELECT Tool FROM Tools WHERE MachineId = 3 ORDER BY ToolId"), (QStringList{"router", "sander"}));
    master.close();
    // Closing the master closes its detail too.
    EXPECT_FALSE(detail.isActive());
}

TEST_F(SqlQueryTest, RefreshReadsWhatOthersWrote)
{
    SqlQuery q;
    openMachines(q);
    q.locate(QStringLiteral("Id"), Variant(2));
    run("UPDATE Machines SET Name = 'renamed' WHERE Id = 2");
    run("INSERT INTO Machines VALUES (0, 'first', 1)");
    q.refreshRecord();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("renamed"));
    // refreshRecord reads only the current row again, so the new row is not yet counted.
    EXPECT_EQ(q.recordCount(), 3);
    q.refresh();
    EXPECT_EQ(q.recordCount(), 4);
    // refresh reads all rows and keeps the position on Id 2, even though the new Id 0 now sorts
    // first.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Id")).asInteger(), 2); // still on the same record
    run("DELETE FROM Machines WHERE Id = 2");
    // Once the current row is deleted, refreshRecord throws.
    EXPECT_THROW(q.refreshRecord(), DatabaseError);
}

TEST_F(SqlQueryTest, ExecSqlRunsCommandsWithParameters)
{
    SqlQuery q;
    q.setConnection(&conn);
    q.setSql(QStringLiteral("UPDATE Machines SET Width = :w WHERE Id > :from"));
    q.paramByName(QStringLiteral("w")).value = Variant(7.5);
    q.paramByName(QStringLiteral("from")).value = Variant(1);
    // execSql returns the affected row count: Ids 2 and 3 are above 1.
    EXPECT_EQ(q.execSql(), 2);
    EXPECT_EQ(rows("SELECT Width FROM Machines ORDER BY Id"), (QStringList{"3210", "7.5", "7.5"}));
    EXPECT_THROW(q.open(), DatabaseError); // no rows to show
    // A failed open leaves the query inactive.
    EXPECT_FALSE(q.isActive());

    SqlQuery closed;
    closed.setSql(QStringLiteral("SELECT 1"));
    EXPECT_THROW(closed.open(), DatabaseError); // no connection
}

struct SettingsCase {
    const char *name;
    QHash<QString, QString> section;
    // When ok is false, odbc holds the expected start of the error message rather than a
    // connection string.
    const char *odbc; // expected connection string, or the start of the error
    bool ok;
};

class SqlSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SqlSettings, ReadTheDatabaseSection)
{
    const SettingsCase &c = GetParam();
    const auto s = data::SqlConnectionSettings::fromSection(c.section);
    ASSERT_EQ(s.ok(), c.ok) << (s.ok() ? std::string() : s.error().toString().toStdString());
    if (c.ok)
        EXPECT_EQ(s->odbcConnectionString(), QString::fromUtf8(c.odbc));
    else
        EXPECT_TRUE(s.error().message.startsWith(QString::fromUtf8(c.odbc))) << s.error().message.toStdString();
}

// Keys and engine names ignore case; values containing ";" or "}" are wrapped in braces with "}"
// doubled; the User value does not appear; with no engine, SQLite is used and DRIVER is left
// empty; a password anywhere is refused.
INSTANTIATE_TEST_SUITE_P(
    Sections, SqlSettings,
    ::testing::Values(
        SettingsCase{"SqlServerThroughFreeTds",
                     {{"Engine", "SQLServer"}, {"Server", "db01"}, {"Port", "1433"}, {"Database", "Velmora"},
                      {"User", "planner"}, {"OdbcOptions", "TDS_Version=7.4"}},
                     "DRIVER={FreeTDS};SERVER=db01;PORT=1433;DATABASE=Velmora;TDS_Version=7.4", true},
        SettingsCase{"ValuesWithSeparatorsAreBraced",
                     {{"engine", "sqlserver"}, {"server", "a;b"}, {"database", "x}y"}},
                     "DRIVER={FreeTDS};SERVER={a;b};DATABASE={x}}y}", true},
        SettingsCase{"SQLiteIsTheDefault", {{"Database", "/tmp/v.db"}}, "DRIVER={};DATABASE=/tmp/v.db", true},
        SettingsCase{"PasswordRefused", {{"Database", "x"}, {"Password", "secret"}}, "The database section holds a password", false},
        SettingsCase{"PasswordInOptionsRefused", {{"Database", "x"}, {"OdbcOptions", "PWD=secret"}}, "The ODBC options hold a password", false},
        SettingsCase{"UnknownEngine", {{"Engine", "Oracle"}, {"Database", "x"}}, "Unknown database engine", false},
        SettingsCase{"SqlServerNeedsOdbc", {{"Engine", "SQLServer"}, {"Driver", "QSQLITE"}, {"Database", "x"}}, "SQL Server is reached through QODBC", false},
        SettingsCase{"BadPort", {{"Database", "x"}, {"Port", "99999"}}, "'99999' is not a port number", false},
        SettingsCase{"NoDatabase", {{"Engine", "SQLite"}}, "The database section names no database", false}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace

namespace {

// SQLite rows are read straight from the engine; a date parameter goes through Qt's
// driver. Both roads must type and fill the columns as Qt's driver does.
TEST_F(SqlQueryTest, EngineRoadTypesAndFillsColumnsAsTheDriverDoes)
{
    // Covers integer, boolean, numeric, text, blob, datetime and one column with no declared type,
    // plus a row of NULLs.
    run("CREATE TABLE Mixed (I INTEGER, B BOOLEAN, N NUMERIC(10,2), T VARCHAR(9), X BLOB, D DATETIME, U)");
    run("INSERT INTO Mixed VALUES (123456, 1, 2.5, 'uno', x'00ff', '2026-12-16 10:00:00', 7), "
        "(NULL, 0, NULL, NULL, NULL, NULL, 8)");
    // The first statement reads the table as is, the second reads computed and constant columns,
    // and the third takes a date parameter, so it goes through Qt's driver.
    const char *statements[] = {
        "SELECT * FROM Mixed ORDER BY rowid",
        "SELECT COUNT(*) AS C, 'x' || T AS E, NULL AS Z, 1.5 * I AS F FROM Mixed GROUP BY T ORDER BY T",
        "SELECT * FROM Mixed WHERE D < :WHEN OR D IS NULL ORDER BY rowid",
    };
    for (const char *sql : statements) {
        SCOPED_TRACE(sql);
        SqlQuery q;
        q.setConnection(&conn);
        q.setSql(QString::fromUtf8(sql));
        if (q.params().count() > 0)
            q.paramByName(QStringLiteral("WHEN")).value = Variant(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        q.open();
        QSqlQuery plainQuery(plain());
        // Both queries run the same statement; the plain one uses a positional ? in place of
        // :WHEN.
        ASSERT_TRUE(plainQuery.prepare(QString::fromUtf8(sql).replace(QLatin1String(":WHEN"), QLatin1String("?"))));
        if (q.params().count() > 0)
            plainQuery.addBindValue(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        ASSERT_TRUE(plainQuery.exec()) << plainQuery.lastError().text().toStdString();
        ASSERT_EQ(q.fieldCount(), plainQuery.record().count());
        for (int i = 0; i < q.fieldCount(); ++i)
            EXPECT_EQ(q.field(i).dataType(), data::fieldTypeOf(plainQuery.record().field(i))) << "column " << i;
        int rowCount = 0;
        for (q.first(); !q.eof(); q.next(), ++rowCount) {
            ASSERT_TRUE(plainQuery.next());
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QVariant expected = plainQuery.value(i);
                EXPECT_EQ(q.field(i).isNull(), expected.isNull()) << "row " << rowCount << " column " << i;
                if (!expected.isNull()) {
                    // The driver's value in the field's own type.
                    const QVariant ours = q.field(i).value().toQVariant();
                    QVariant theirs = expected;
                    // The driver's value is converted to our field's type first, so only the
                    // values are compared, not how each side typed them.
                    ASSERT_TRUE(theirs.convert(ours.metaType()));
                    EXPECT_EQ(ours, theirs) << "row " << rowCount << " column " << i;
                }
            }
        }
        EXPECT_FALSE(plainQuery.next());
        // Each statement must yield at least one row, so a value comparison actually took place.
        EXPECT_GT(rowCount, 0);
    }
}

TEST_F(SqlQueryTest, EngineRoadReportsBadStatementsAndRunsNoCommands)
{
    SqlQuery q;
    q.setConnection(&conn);
    q.setSql(QStringLiteral("SELECT nothing FROM nowhere"));
    // A statement naming a missing table throws on open.
    EXPECT_THROW(q.open(), DatabaseError);
    q.setSql(QStringLiteral("DELETE FROM Machines"));
    // A command that yields no rows is refused by open.
    EXPECT_THROW(q.open(), DatabaseError);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Machines"), QStringList{"3"}) << "opening must not run a command";
}

} // namespace
