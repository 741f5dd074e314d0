// The ODBC road production takes to SQL Server, run here against SQLite through
// unixODBC and the SQLite ODBC driver, so that CI exercises the same driver code.
#include "platform/data/databaseerror.h"
#include "platform/data/sqlquery.h"
#include "sqlfixture.h"

#include <QSqlDatabase>

namespace {

class SqlOdbcTest : public datatest::SqlFixture {};

// The test is skipped, not failed, when Qt's ODBC driver or the SQLite ODBC driver is missing.
TEST_F(SqlOdbcTest, ReadsAndWritesThroughTheOdbcDriver)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        GTEST_SKIP() << "Qt's ODBC driver is not installed";
    data::SqlConnectionSettings s;
    // The engine stays SQLite while the connection goes through QODBC, naming the ODBC driver
    // "SQLite3".
    s.engine = data::SqlEngine::SQLite;
    s.driver = QStringLiteral("QODBC");
    s.odbcDriver = QStringLiteral("SQLite3");
    s.database = m_file;
    data::SqlConnection odbc;
    odbc.setSettings(s);
    const auto opened = odbc.open();
    // An open failure whose detail contains "Can't open lib" is taken to mean the ODBC driver is
    // not registered, so the test is skipped.
    if (!opened && opened.error().detail.contains(QLatin1String("Can't open lib")))
        GTEST_SKIP() << "the SQLite ODBC driver is not registered: " << opened.error().toString().toStdString();
    ASSERT_TRUE(opened) << opened.error().toString().toStdString();

    data::SqlQuery q;
    q.setConnection(&odbc);
    q.setSql(QStringLiteral("SELECT * FROM Machines WHERE Width > :w ORDER BY Id"));
    // Widths 3210 and 2500 exceed 2000 and 1200.5 does not, so rows 1 and 2 come back, banco
    // first.
    q.paramByName(QStringLiteral("w")).value = data::Variant(2000);
    q.setUpdateTable(QStringLiteral("Machines"));
    // Id identifies the row that edits and deletes write back to.
    q.setKeyFields(QStringLiteral("Id"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("banco"));
    q.edit();
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("via odbc"));
    q.post();
    q.append();
    q.fieldByName(QStringLiteral("Id")).setAsInteger(7);
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("seven"));
    q.fieldByName(QStringLiteral("Width")).setAsFloat(9000);
    q.post();
    // The check reads through the fixture's separate plain connection, so it sees what reached the
    // file.
    EXPECT_EQ(rows("SELECT Id, Name FROM Machines ORDER BY Id"), (QStringList{"1|via odbc", "2|Alfa", "3|Zeta", "7|seven"}));
    ASSERT_TRUE(q.locate(QStringLiteral("Id"), data::Variant(2)));
    // Deletes the row with Id 2, just found by locate.
    q.deleteRecord();
    EXPECT_EQ(rows("SELECT Id FROM Machines ORDER BY Id"), (QStringList{"1", "3", "7"}));

    // The error of a bad statement comes back with the driver's text.
    data::SqlQuery bad;
    bad.setConnection(&odbc);
    bad.setSql(QStringLiteral("SELECT * FROM NoSuchTable"));
    try {
        bad.open();
        FAIL() << "a missing table opened";
    } catch (const data::DatabaseError &e) {
        // The error detail holds the failing statement's text.
        EXPECT_EQ(e.detail(), QStringLiteral("SELECT * FROM NoSuchTable"));
    }
}

} // namespace
