// The dataset tree adapter on a memory table and on an SQLite table: loading records in
// any order, keeping record and node together, and edits that write records.
#include "platform/data/memtable.h"
#include "platform/data/sqlquery.h"
#include "platform/data/tests/sqlfixture.h"
#include "report/base/baseerror.h"
#include "report/dictionary/datasettreeadapter.h"
#include "report/dictionary/tests/treefixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace treetest;

namespace {

// Rows (Id, ParentId, Name); children come before their parents.
struct Row {
    // QVariant members, so that a parent can be Null.
    QVariant id, parent;
    const char *name;
};
const QVariant kNull = QVariant::fromValue(nullptr);
// 3 comes before 2, and 2 before 1, so a load has to take children before their parents. The tree
// is 1 with 2 and 5, 2 with 3, and 4 on its own.
const Row kRows[] = {{3, 2, "c"}, {2, 1, "b"}, {1, kNull, "a"}, {4, kNull, "d"}, {5, 1, "e"}};

// Every test runs twice, on a memory table and on an SQLite table; the parameter picks which.
class DataSetTree : public datatest::SqlFixture, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        datatest::SqlFixture::SetUp();
        // Rows go in through the plain connection with bound values, so a Null parent is stored as
        // NULL. Reading ORDER BY rowid gives the same order as the memory table. The update table
        // and key field let posted edits be written back to the file.
        if (sqlite()) {
            run("CREATE TABLE Parts (Id INTEGER, ParentId INTEGER, Name TEXT)");
            for (const Row &r : kRows) {
                QSqlQuery q(plain());
                q.prepare(QStringLiteral("INSERT INTO Parts VALUES (?, ?, ?)"));
                q.addBindValue(r.id);
                q.addBindValue(r.parent);
                q.addBindValue(QString::fromLatin1(r.name));
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            }
            auto *query = new data::SqlQuery;
            query->setConnection(&conn);
            query->setSql(QStringLiteral("SELECT Id, ParentId, Name FROM Parts ORDER BY rowid"));
            query->setUpdateTable(QStringLiteral("Parts"));
            query->setKeyFields(QStringLiteral("Id"));
            ds.reset(query);
            ds->open();
        } else {
            auto *table = new data::MemTable;
            table->addFieldDef(QStringLiteral("Id"), data::FieldType::ftInteger);
            table->addFieldDef(QStringLiteral("ParentId"), data::FieldType::ftInteger);
            table->addFieldDef(QStringLiteral("Name"), data::FieldType::ftString, 20);
            table->createDataSet();
            ds.reset(table);
            for (const Row &r : kRows) {
                ds->append();
                ds->fieldByName(QStringLiteral("Id")).setValue(data::Variant(r.id));
                ds->fieldByName(QStringLiteral("ParentId")).setValue(data::Variant(r.parent));
                ds->fieldByName(QStringLiteral("Name")).setAsString(QString::fromLatin1(r.name));
                ds->post();
            }
        }
        // The object name shows up in the closed-dataset message. first() puts every test on the
        // record with key 3.
        ds->setObjectName(QStringLiteral("Parts"));
        ds->first();
        adapter = std::make_unique<TXTreeDataSetAdapter>();
        adapter->SetTreeEngine(&engine);
        adapter->SetKeyField(QStringLiteral("Id"));
        adapter->SetParentKeyField(QStringLiteral("ParentId"));
        // The dataset is attached last, after the engine and both key fields are set.
        adapter->SetDataSet(ds.get());
    }

    void TearDown() override
    {
        // The adapter goes first so that it is destroyed while the dataset it is attached to still
        // exists.
        adapter.reset();
        ds.reset();
        datatest::SqlFixture::TearDown();
    }

    bool sqlite() const { return QString::fromLatin1(GetParam()) == QLatin1String("sqlite"); }
    int currentKey() const { return ds->fieldByName(QStringLiteral("Id")).asInteger(); }

    // The records as "id:parent:name", parent "-" for Null, sorted by id; for SQLite
    // as the file holds them.
    QStringList records()
    {
        QStringList out;
        // For SQLite the rows are read back from the file, so the check covers what was written.
        // NULL becomes "-" and the "|" separators become ":".
        if (sqlite()) {
            for (QString r : rows("SELECT Id, ParentId, Name FROM Parts ORDER BY Id"))
                out << r.replace(QStringLiteral("NULL"), QStringLiteral("-")).replace(u'|', u':');
            return out;
        }
        // QMap orders by integer key, so 10 comes after 9 rather than after 1.
        QMap<int, QString> byId;
        for (ds->first(); !ds->eof(); ds->next()) {
            const data::Field &p = ds->fieldByName(QStringLiteral("ParentId"));
            byId.insert(currentKey(), QStringLiteral("%1:%2:%3")
                                          .arg(currentKey())
                                          .arg(p.isNull() ? QStringLiteral("-") : p.asString())
                                          .arg(ds->fieldByName(QStringLiteral("Name")).asString()));
        }
        return byId.values();
    }

    TXDataSetTreeEngine engine;
    std::unique_ptr<data::DataSet> ds;
    std::unique_ptr<TXTreeDataSetAdapter> adapter;
};

// The load starts on key 2 and leaves the dataset there, and every loaded node carries a bookmark.
TEST_P(DataSetTree, LoadsChildrenBeforeParentsAndStaysOnItsRecord)
{
    ds->next(); // on key 2
    adapter->LoadTree();
    EXPECT_EQ(shape(engine), QStringLiteral("1(5 2(3)) 4"));
    EXPECT_EQ(currentKey(), 2);
    EXPECT_TRUE(engine.GetTreeLoaded());
    EXPECT_EQ(engine.FindNodeByID(2)->Bookmark() != 0, true);
}

// With a Null key on the current record, the load leaves the tree empty.
TEST_P(DataSetTree, NullKeyOfTheCurrentRecordLoadsNoNode)
{
    ds->append();
    ds->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("nokey"));
    ds->post();
    ds->last();
    ASSERT_TRUE(ds->fieldByName(QStringLiteral("Id")).isNull());
    engine.Clear();
    adapter->LoadTree();
    EXPECT_EQ(shape(engine), QString());
}

// Sync runs both ways. Locating key 3 selects its node without moving the dataset back, and engine
// moves drive the dataset in tree order 1, 5, 2, 3, 4, so Next from 3 lands on 4.
TEST_P(DataSetTree, ScrollingSelectsTheNodeAndMovesStayOneWay)
{
    adapter->LoadTree();
    ASSERT_TRUE(ds->locate(QStringLiteral("Id"), data::Variant(3)));
    EXPECT_EQ(engine.GetSelected()->GetID(), 3);
    EXPECT_EQ(currentKey(), 3); // no echo moved the dataset back

    // The engine's moves take the dataset along: 3 is followed by 4 in tree order.
    engine.Next();
    EXPECT_EQ(currentKey(), 4);
    engine.First();
    EXPECT_EQ(currentKey(), 1);
    EXPECT_EQ(engine.GetSelected()->GetID(), 1);
    EXPECT_FALSE(adapter->Loading());
}

// The new node takes 6, one past the highest key 5, and sits at the top level. The record itself
// keeps Null in both Id and ParentId.
TEST_P(DataSetTree, InsertedRecordWithNullKeyTakesTheEnginesNextId)
{
    adapter->LoadTree();
    ds->append();
    ds->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("nokey"));
    ds->post();
    EXPECT_EQ(shape(engine), QStringLiteral("1(5 2(3)) 4 6"));
    EXPECT_EQ(engine.FindNodeByID(6)->Parent(), engine.VirtualRoot());
    // The record keeps its Null key, in the dataset as in the file.
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Id")).isNull());
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("ParentId")).isNull());
    if (sqlite()) {
        EXPECT_EQ(rows("SELECT Id, ParentId FROM Parts WHERE Name = 'nokey'"), QStringList{"NULL|NULL"});
    }
}

// The record handler is set while the adapter is detached, so attaching keeps it and it still
// runs.
TEST_P(DataSetTree, InsertedRecordWithNullParentIsATopLevelNode)
{
    // The owner's new-record handler gives the key; it runs before the adapter's step.
    adapter->SetDataSet(nullptr);
    ds->setHandler(data::DataSetEvent::OnNewRecord,
                   [](data::DataSet &d) { d.fieldByName(QStringLiteral("Id")).setAsInteger(9); });
    adapter->SetDataSet(ds.get());
    adapter->LoadTree();
    ds->append();
    ds->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("new"));
    ds->post();
    EXPECT_EQ(shape(engine), QStringLiteral("1(5 2(3)) 4 9"));
    EXPECT_EQ(engine.FindNodeByID(9)->Parent(), engine.VirtualRoot());
    // A node of a record added since the load has no bookmark: it is found by its key.
    ds->first();
    EXPECT_TRUE(adapter->SyncDataSetToNode(engine.FindNodeByID(9), true));
    EXPECT_EQ(currentKey(), 9);
    // The virtual root has no record, so syncing to it fails.
    EXPECT_FALSE(adapter->SyncDataSetToNode(engine.VirtualRoot(), true));
}

// A move to the virtual root writes a Null parent, while MoveTreeByKey writes the new parent's
// key, 4.
TEST_P(DataSetTree, MoveToTheRootWritesNull)
{
    adapter->LoadTree();
    adapter->MoveTree(engine.FindNodeByID(2), engine.VirtualRoot());
    adapter->MoveTreeByKey(5, 4);
    EXPECT_EQ(shape(engine), QStringLiteral("1 4(5) 2(3)"));
    EXPECT_EQ(records(), (QStringList{"1:-:a", "2:-:b", "3:2:c", "4:-:d", "5:4:e"}));
}

TEST_P(DataSetTree, CopiedSubtreeAppendsRecordsWithFreshKeys)
{
    adapter->LoadTree();
    adapter->CopyTreeByKey(1, 4);
    // Six nodes and the temporary root: the first fresh key is 7. The direct children
    // are written under the temporary root first and moved to the copy of 1 after.
    EXPECT_EQ(shape(engine), QStringLiteral("1(5 2(3)) 4(7(8 9(10)))"));
    // The copies 7 to 10 carry the names a, e, b and c of nodes 1, 5, 2 and 3.
    EXPECT_EQ(records(), (QStringList{"1:-:a", "2:1:b", "3:2:c", "4:-:d", "5:1:e", "7:4:a", "8:7:e", "9:7:b",
                                      "10:9:c"}));
    // A reload from the records gives the same tree.
    ds->first();
    adapter->LoadTree();
    EXPECT_EQ(shape(engine), QStringLiteral("1(5 2(3)) 4(7(8 9(10)))"));
}

// CustomAppend runs once per new record, for the copies of 2 and 3. performDefault false keeps the
// handler's own append with keys 101 and 102, while the adapter still writes the parents, 1 and
// 101. Dataset controls are enabled again at the end.
TEST_P(DataSetTree, DuplicateAndCustomAppend)
{
    adapter->LoadTree();
    int appended = 0;
    adapter->CustomAppend = [&](QObject *sender, bool &performDefault) {
        ++appended;
        auto *d = qobject_cast<data::DataSet *>(sender);
        ASSERT_NE(d, nullptr);
        d->append();
        d->fieldByName(QStringLiteral("Id")).setAsInteger(100 + appended);
        d->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("own"));
        performDefault = false;
    };
    adapter->DuplicateTreeByKey(2);
    EXPECT_EQ(appended, 2);
    EXPECT_EQ(shape(engine), QStringLiteral("1(5 2(3) 101(102)) 4"));
    EXPECT_EQ(records(), (QStringList{"1:-:a", "2:1:b", "3:2:c", "4:-:d", "5:1:e", "101:1:own", "102:101:own"}));
    EXPECT_FALSE(ds->controlsDisabled());
}

// AskDeleteNode refuses node 5, so 5 and its parent 1 stay while 2 and 3 are deleted along with
// their records.
TEST_P(DataSetTree, DeleteRemovesTheSubtreesRecords)
{
    adapter->LoadTree();
    adapter->Events.AskDeleteNode = [](QObject *, TXTreeNode *n, bool &can) { can = n->GetID() != 5; };
    adapter->DeleteTree(engine.FindNodeByID(1));
    EXPECT_EQ(shape(engine), QStringLiteral("1(5) 4"));
    EXPECT_EQ(records(), (QStringList{"1:-:a", "4:-:d", "5:1:e"}));
}

// The error carries the dataset's object name, and the engine is back to Idle after the throw.
TEST_P(DataSetTree, ClosedDataSetRaisesAfterEndingTheLoad)
{
    ds->close();
    try {
        adapter->LoadTree();
        FAIL() << "no error";
    } catch (const BaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Operation not allowed with closed DataSet (Parts)"));
    }
    EXPECT_EQ(engine.State(), TXTreeState::Idle);
}

// The adapter keeps the dataset's own AfterScroll handler and runs it after its own step, so the
// selection is already 4. Destroying the adapter puts that handler back.
TEST_P(DataSetTree, HandlersAreChainedAndPutBack)
{
    adapter->SetDataSet(nullptr);
    QStringList log;
    ds->setHandler(data::DataSetEvent::AfterScroll, [&](data::DataSet &) {
        log << QStringLiteral("own:%1").arg(engine.GetSelected() ? engine.GetSelected()->GetID() : 0);
    });
    adapter->SetDataSet(ds.get());
    adapter->LoadTree();
    log.clear();
    ds->locate(QStringLiteral("Id"), data::Variant(4));
    EXPECT_EQ(log, QStringList{QStringLiteral("own:4")}); // the adapter's step ran first
    adapter.reset();
    ASSERT_TRUE(ds->handler(data::DataSetEvent::AfterScroll));
    log.clear();
    ds->first();
    EXPECT_EQ(log, QStringList{QStringLiteral("own:4")});
}

// The parameter strings become the test names "memory" and "sqlite".
INSTANTIATE_TEST_SUITE_P(Backends, DataSetTree, ::testing::Values("memory", "sqlite"),
                         [](const auto &row) { return std::string(row.param); });

} // namespace
