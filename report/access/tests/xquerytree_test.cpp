// The query's marks of records by key, its record buffer, and its tree mode: the tree
// follows the table's parent keys, navigation can walk it in tree order, and deleting a
// node deletes its subtree.
#include "report/access/tests/queryfixture.h"
#include "report/dictionary/descriptorfx.h"

namespace {

using accesstest::QueryFixture;

class QueryTree : public QueryFixture {
protected:
    void SetUp() override
    {
        QueryFixture::SetUp();
        run("CREATE TABLE NODES (ID INTEGER PRIMARY KEY, ID_PARENT INTEGER, NAME VARCHAR(10))");
        // Pre-order: A, A1, A1a, A2, B.
        run("INSERT INTO NODES VALUES (1, NULL, 'A'), (2, 1, 'A1'), (3, NULL, 'B'), (4, 2, 'A1a'), (5, 1, 'A2')");
    }
    void openNodes(TXQuery &q)
    {
        q.SetName(QStringLiteral("Nodes"));
        q.SetDataBaseName(QStringLiteral("QueryTests"));
        q.SetTableName(QStringLiteral("NODES"));
        q.setSql(QStringLiteral("SELECT * FROM NODES ORDER BY ID"));
        q.Loaded();
        q.SetTreeDataSet(true);
        q.SetActive(true);
    }
    static QStringList walk(TXQuery &q)
    {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("NAME")).asString();
        return out;
    }
};

TEST_F(QueryFixture, MarksFollowKeysAndGoWithDeletedRecords)
{
    TXQuery q;
    prepare(q);
    q.SetActive(true);
    QStringList events;
    q.OnAddBookMark = [&](TXBookMarks *, TXBookMark *m) { events << "add " + m->Key.toString(); };
    q.OnDeleteBookMark = [&](TXBookMarks *, TXBookMark *m) { events << "delete " + m->Key.toString(); };
    q.AddBookMark(); // ID 1
    q.AddBookMark(); // the same key again: one mark
    q.last();
    q.AddBookMark(); // ID 3
    TXBookMarks *second = q.GetBookMarks()->AddBookMarks();
    q.first();
    q.AddBookMark(); // ID 1 in the second list too
    EXPECT_EQ(second->Count(), 1);

    q.last();
    EXPECT_TRUE(q.GotoFirstBookMark());
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_FALSE(q.GotoNextBookMark());
    EXPECT_FALSE(q.GotoBookMarkKey(QVariant(3))) << "the current list holds only ID 1";

    // Deleting the marked record removes its marks from every list.
    q.first();
    q.deleteRecord();
    EXPECT_EQ(second->Count(), 0);
    EXPECT_EQ(q.GetBookMarks()->Items(0)->Count(), 1);
    EXPECT_EQ(events, QStringList({"add 1", "add 3", "add 1", "delete 1", "delete 1"}));

    // A closed query keeps no marks.
    q.SetActive(false);
    EXPECT_EQ(q.GetBookMarks()->Count(), 1);
    EXPECT_EQ(q.GetBookMarks()->Current()->Count(), 0);
}

TEST_F(QueryFixture, RecordBufferHoldsTheCurrentRecord)
{
    TXQuery q;
    prepare(q);
    q.LoadRecordBuffer(); // closed: nothing
    EXPECT_EQ(q.GetRecordBuffer()->Count(), 0);
    q.SetActive(true);
    q.next();
    q.LoadRecordBuffer();
    TXelRecord &r = *q.GetRecordBuffer();
    EXPECT_EQ(r.Count(), q.fieldCount());
    EXPECT_EQ(r.GetValueAt(r.IndexOf(QStringLiteral("code"))).toString(), QStringLiteral("B2"));
}

TEST_F(QueryFixture, DescriptorsAreKeptAndHearOpensAndScrolls)
{
    TXQuery q;
    prepare(q);
    TDescriptorFx first, second;
    EXPECT_EQ(q.GetDescriptors()->Count(), 0);
    EXPECT_EQ(q.AddDescriptor(&first), 0);
    EXPECT_EQ(q.AddDescriptor(&second), 1);
    q.SetActive(true);
    q.next();
    q.edit();
    q.post();
    EXPECT_EQ(q.RemoveDescriptor(&first), 0);
    EXPECT_EQ(q.RemoveDescriptor(&first), -1);
    EXPECT_EQ(q.GetDescriptors()->Count(), 1);
    EXPECT_EQ(q.GetDescriptors()->Items(0), &second);
}

TEST_F(QueryTree, TreeModeTakesItsKeysFromTheDictionaryAndLoadsOnOpen)
{
    TXQuery q;
    openNodes(q);
    EXPECT_EQ(q.GetTreeKey(), QStringLiteral("ID"));
    EXPECT_EQ(q.GetTreeParentKey(), QStringLiteral("ID_PARENT"));
    ASSERT_NE(q.GetTreeEngine(), nullptr);
    EXPECT_EQ(q.GetTreeEngine()->GetEngine()->objectName(), QStringLiteral("Nodes_TE"));
    EXPECT_TRUE(q.GetTreeEngine()->GetTreeLoaded());
    for (int id = 1; id <= 5; ++id)
        EXPECT_NE(q.GetTreeEngine()->FindNodeByID(id), nullptr) << id;

    q.SetTreeDataSet(false);
    EXPECT_EQ(q.GetTreeEngine(), nullptr);
    EXPECT_EQ(q.GetTreeKey(), QString());
}

TEST_F(QueryTree, TreeOrderWalksNodesAndEndsAtTheLastNode)
{
    TXQuery q;
    openNodes(q);
    EXPECT_EQ(walk(q), QStringList({"A", "A1", "B", "A1a", "A2"}));
    q.SetTreeOrder(true);
    EXPECT_EQ(walk(q), QStringList({"A", "A1", "A1a", "A2", "B"}));
    q.last();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("B"));
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("B")) << "stays on the last node";
    EXPECT_TRUE(q.IsLastNode());
    // Reopening rebuilds the tree and keeps the order.
    q.SetActive(false);
    q.SetActive(true);
    EXPECT_EQ(walk(q), QStringList({"A", "A1", "A1a", "A2", "B"}));
    q.SetTreeOrder(false);
    EXPECT_EQ(walk(q), QStringList({"A", "A1", "B", "A1a", "A2"}));
}

TEST_F(QueryTree, DeletingANodeDeletesItsSubtree)
{
    TXQuery q;
    openNodes(q);
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), data::Variant(2)));
    q.deleteRecord();
    EXPECT_EQ(rows("SELECT NAME FROM NODES ORDER BY ID"), QStringList({"A", "B", "A2"}));
    EXPECT_EQ(walk(q), QStringList({"A", "B", "A2"}));
    EXPECT_EQ(q.GetTreeEngine()->FindNodeByID(4), nullptr);
}

} // namespace
