// The key of a record appended with its key left Null: the cache shows what the file
// holds, a key only the database makes (SQLite's rowid alias) comes back into the
// record, and any other key column stays Null, whatever rowid the row got.
#include "platform/data/sqlquery.h"
#include "platform/data/sqlserverdialect.h"
#include "sqlfixture.h"

namespace {

struct KeyCase {
    const char *name;
    const char *table;  // CREATE TABLE K ... with columns Id and Name
    const char *cached; // the key in the cache after the post, "NULL" for Null
    const char *stored; // the key in the file
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class InsertedKey : public datatest::SqlFixture, public ::testing::WithParamInterface<std::tuple<KeyCase, bool>> {
protected:
    const KeyCase &keyCase() const { return std::get<0>(GetParam()); }
    bool cachedUpdates() const { return std::get<1>(GetParam()); }
};

TEST_P(InsertedKey, CacheShowsWhatTheFileHolds)
{
    run(keyCase().table);
    // The old row's rowid (1) differs from its key, and the new row's rowid is 2.
    run("INSERT INTO K (Id, Name) VALUES (5, 'old')");
    // A row of another table moves the connection's last rowid elsewhere.
    run("INSERT INTO Tools VALUES (40, 1, 'file')");

    data::SqlQuery q;
    q.setConnection(&conn);
    q.setCachedUpdates(cachedUpdates());
    q.setSql(QStringLiteral("SELECT Id, Name FROM K"));
    q.setUpdateTable(QStringLiteral("K"));
    q.setKeyFields(QStringLiteral("ID"));
    q.open();
    q.append();
    q.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("new"));
    q.post();
    if (cachedUpdates())
        q.applyUpdates();

    const data::Field &key = q.fieldByName(QStringLiteral("Id"));
    EXPECT_EQ(key.isNull() ? QStringLiteral("NULL") : key.asString(), QString::fromLatin1(keyCase().cached));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("new"));
    EXPECT_EQ(rows("SELECT Id, Name FROM K ORDER BY rowid"),
              (QStringList{QStringLiteral("5|old"), QString::fromLatin1(keyCase().stored) + QStringLiteral("|new")}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InsertedKey,
    ::testing::Combine(
        ::testing::Values(
            KeyCase{"IntegerPrimaryKeyIsTheRowid", "CREATE TABLE K (Id INTEGER PRIMARY KEY, Name TEXT)", "6", "6"},
            KeyCase{"PrimaryKeyConstraintIsTheRowid", "CREATE TABLE K (Id INTEGER, Name TEXT, PRIMARY KEY (Id))", "6",
                    "6"},
            KeyCase{"AutoincrementIsTheRowid", "CREATE TABLE K (id integer primary key autoincrement, Name TEXT)", "6",
                    "6"},
            KeyCase{"IntegerNotPrimary", "CREATE TABLE K (Id INTEGER, Name TEXT)", "NULL", "NULL"},
            KeyCase{"TextPrimaryKey", "CREATE TABLE K (Id TEXT PRIMARY KEY, Name TEXT)", "NULL", "NULL"},
            KeyCase{"IntIsNotInteger", "CREATE TABLE K (Id INT PRIMARY KEY, Name TEXT)", "NULL", "NULL"},
            KeyCase{"DescendingPrimaryKeyIsNoRowid", "CREATE TABLE K (Id INTEGER PRIMARY KEY DESC, Name TEXT)", "NULL",
                    "NULL"},
            KeyCase{"PartOfACompositeKey", "CREATE TABLE K (Id INTEGER, Name TEXT, PRIMARY KEY (Id, Name))", "NULL",
                    "NULL"}),
        ::testing::Bool()),
    [](const auto &row) {
        return std::string(std::get<0>(row.param).name) + (std::get<1>(row.param) ? "Cached" : "Immediate");
    });

TEST(GeneratedKeyStatement, SqlServerAsksForAnIdentityColumn)
{
    const data::SqlFragment s = data::SqlServerDialect().generatedKeyStatement(QStringLiteral("dbo.ORDERS"),
                                                                                QStringLiteral("ID"));
    EXPECT_EQ(s.text, QStringLiteral("SELECT COLUMNPROPERTY(OBJECT_ID(?), ?, 'IsIdentity')"));
    EXPECT_EQ(s.params, (QVariantList{QStringLiteral("dbo.ORDERS"), QStringLiteral("ID")}));
}

} // namespace
