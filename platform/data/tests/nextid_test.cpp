// New identifiers drawn through the embedded engine's stand-in for the server's
// next-identifier procedure: two connections drawing at once never get the same one.
#include "platform/data/databaseerror.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/sqlitedialect.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

// Builds settings that set only the database file, so every other field keeps its default value.
data::SqlConnectionSettings settingsFor(const QString &file)
{
    data::SqlConnectionSettings s;
    s.database = file;
    return s;
}

TEST(NextIdentifier, TwoConnectionsAtOnceNeverCollide)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ids.db"));
    {
        // The setup connection lives in its own block, so it is destroyed before the two drawing
        // threads open theirs.
        data::SqlConnection setup;
        setup.setSettings(settingsFor(file));
        ASSERT_TRUE(setup.open());
        // Creates the tables the dialect lists as server objects; the second test shows
        // nextIdentifier throws until they exist.
        for (const QString &ddl : data::SqliteDialect::serverObjectTables())
            setup.execute({ddl, {}});
    }
    constexpr int kEach = 150;
    // Each thread writes only its own slot, chosen by who, so no lock is needed; the slots are
    // read only after both joins.
    std::vector<int> drawn[2];
    std::string failure[2];
    auto draw = [&](int who) {
        // Each thread has its own connection, as Qt SQL requires.
        data::SqlConnection c;
        c.setSettings(settingsFor(file));
        if (!c.open()) {
            failure[who] = "cannot open";
            return;
        }
        try {
            for (int i = 0; i < kEach; ++i)
                drawn[who].push_back(data::nextIdentifier(c, who == 0 ? QStringLiteral("dbo.ORDERS")
                                                                       : QStringLiteral("ORDERS")));
        } catch (const data::DatabaseError &e) {
            // The error is kept as text rather than let out of the lambda, because an exception
            // leaving a std::thread function calls std::terminate.
            failure[who] = e.message().toStdString();
        }
    };
    std::thread a(draw, 0), b(draw, 1);
    a.join();
    b.join();
    // Comparing with an empty string makes gtest print the captured error text when a thread
    // failed.
    ASSERT_EQ(failure[0], "");
    ASSERT_EQ(failure[1], "");
    // Duplicates collapse in the set, so a size of 300 means none was drawn twice, and a smallest
    // of 1 with a largest of 300 means no number was skipped.
    std::set<int> all(drawn[0].begin(), drawn[0].end());
    all.insert(drawn[1].begin(), drawn[1].end());
    EXPECT_EQ(all.size(), size_t(2 * kEach)) << "an identifier was drawn twice";
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 2 * kEach);
    // Within one connection, each new identifier is larger than the one before.
    for (const auto &one : drawn)
        EXPECT_TRUE(std::is_sorted(one.begin(), one.end()));
}

TEST(NextIdentifier, ReservesABlockAndFailsClearlyWithoutTheTable)
{
    QTemporaryDir dir;
    data::SqlConnection c;
    c.setSettings(settingsFor(dir.filePath(QStringLiteral("ids.db"))));
    ASSERT_TRUE(c.open());
    EXPECT_THROW(data::nextIdentifier(c, QStringLiteral("T")), data::DatabaseError);
    for (const QString &ddl : data::SqliteDialect::serverObjectTables())
        c.execute({ddl, {}});
    // The third argument reserves a block: asking for 10 returns 1, the first of 1 to 10, so the
    // next single draw gives 11.
    EXPECT_EQ(data::nextIdentifier(c, QStringLiteral("T"), 10), 1);
    EXPECT_EQ(data::nextIdentifier(c, QStringLiteral("T")), 11);
    // A name that would be SQL is only a value here.
    EXPECT_EQ(data::nextIdentifier(c, QStringLiteral("T'); DROP TABLE sp_nextid; --")), 1);
    EXPECT_EQ(data::nextIdentifier(c, QStringLiteral("T")), 12);
}

} // namespace
