// The generic tree adapter: the Ask, Before, Do and After steps of each edit, with
// node objects and with IDs, registration and the engine's lifetime.
#include "report/dictionary/tests/treefixture.h"
#include "report/dictionary/treeadapter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace treetest;

namespace {

// An adapter whose Do steps log too.
class LoggingAdapter : public TXTreeGenericAdapter {
public:
    // Keeps a reference to the fixture's log, so the log must outlive the adapter; the fixture
    // declares log before adapter, so the list is built first and destroyed last.
    explicit LoggingAdapter(QStringList &log) : m_log(log) {}
    // Each Do override only appends one line and makes no node; the logged ID lets the tests read
    // these lines in one sequence with the event callbacks.
    void DoDeleteNode(TXTreeNode *node) override { m_log << QStringLiteral("DoDelete %1").arg(node->GetID()); }
    // Leaves the out node as it is, so the engine's own plain node becomes the copy, as
    // CopyIDsAreZeroThenOneThenTheNewID expects.
    void DoCopyNode(TXTreeNode *source, TXTreeNode *, TXTreeNode *&) override
    {
        m_log << QStringLiteral("DoCopy %1").arg(source->GetID());
    }
    void DoMoveNode(TXTreeNode *node, TXTreeNode *, TXTreeNode *newParent) override
    {
        m_log << QStringLiteral("DoMove %1>%2").arg(node->GetID()).arg(newParent->GetID());
    }
    void DoDuplicateNode(TXTreeNode *source, TXTreeNode *, TXTreeNode *&) override
    {
        m_log << QStringLiteral("DoDuplicate %1").arg(source->GetID());
    }

private:
    QStringList &m_log;
};

// Formats an ID event argument: an invalid QVariant shows as "-", anything else as its integer
// value, so every ID event line has the same shape.
QString id(const QVariant &v)
{
    return v.isValid() ? QString::number(v.toInt()) : QStringLiteral("-");
}

// Each test gets a fresh engine loaded with 1(2 3 4) and 5, the logging adapter bound to it, and
// event handlers that all write into the one shared log.
struct AdapterFixture : ::testing::Test {
    QStringList log;
    TXTreeEngine engine;
    // Built after log and engine by declaration order, so the reference it takes is to a list that
    // already exists.
    LoggingAdapter adapter{log};

    void SetUp() override
    {
        load(engine, {{1, -1}, {2, 1}, {3, 1}, {4, 1}, {5, -1}});
        adapter.SetTreeEngine(&engine);
        TXTreeAdapterEvents &e = adapter.Events;
        e.BeforeDeleteTree = [&](QObject *) { log << QStringLiteral("BeforeDeleteTree"); };
        e.AfterDeleteTree = [&](QObject *) { log << QStringLiteral("AfterDeleteTree"); };
        // Refuses only the node whose ID equals refuse; with refuse left at 0, no node of this
        // tree is refused.
        e.AskDeleteNode = [&](QObject *, TXTreeNode *n, bool &can) {
            log << QStringLiteral("Ask %1").arg(n->GetID());
            if (n->GetID() == refuse)
                can = false;
        };
        // Logs the can flag it receives and does not set it; in the delete test this shows the
        // flag already carries the node-object answer, e.g. "AskIDs 3 no" for the refused node 3.
        e.AskDeleteNodeIDs = [&](QObject *, const QVariant &n, bool &can) {
            log << QStringLiteral("AskIDs %1 %2").arg(id(n), can ? "yes" : "no");
        };
        e.BeforeDeleteNode = [&](QObject *, TXTreeNode *n) { log << QStringLiteral("Before %1").arg(n->GetID()); };
        e.BeforeDeleteNodeIDs = [&](QObject *, const QVariant &n) { log << QStringLiteral("BeforeIDs ") + id(n); };
        e.AfterDeleteNode = [&](QObject *, TXTreeNode *n) { log << QStringLiteral("After %1").arg(n->GetID()); };
        e.AfterDeleteNodeIDs = [&](QObject *, const QVariant &n) { log << QStringLiteral("AfterIDs ") + id(n); };
        // The copy ID events log source and destination; the tests show the destination is 0 on
        // Ask, 1 on Before, and on After the ID of the node the Do step made, or 0 when it made
        // none.
        e.AskCopyNodeIDs = [&](QObject *, const QVariant &s, const QVariant &d, bool &) {
            log << QStringLiteral("AskCopyIDs %1 %2").arg(id(s), id(d));
        };
        e.BeforeCopyNodeIDs = [&](QObject *, const QVariant &s, const QVariant &d) {
            log << QStringLiteral("BeforeCopyIDs %1 %2").arg(id(s), id(d));
        };
        e.AfterCopyNodeIDs = [&](QObject *, const QVariant &s, const QVariant &d) {
            log << QStringLiteral("AfterCopyIDs %1 %2").arg(id(s), id(d));
        };
        e.AskMoveNode = [&](QObject *, TXTreeNode *n, bool &can) {
            log << QStringLiteral("AskMove %1").arg(n->GetID());
            if (n->GetID() == refuse)
                can = false;
        };
        e.BeforeMoveNodeIDs = [&](QObject *, const QVariant &n, const QVariant &o, const QVariant &p) {
            log << QStringLiteral("BeforeMoveIDs %1 %2 %3").arg(id(n), id(o), id(p));
        };
        e.AfterMoveNode = [&](QObject *, TXTreeNode *n, TXTreeNode *, TXTreeNode *) {
            log << QStringLiteral("AfterMove %1").arg(n->GetID());
        };
        e.AskDuplicateNodeIDs = [&](QObject *, const QVariant &s, const QVariant &d, bool &) {
            log << QStringLiteral("AskDupIDs %1 %2").arg(id(s), id(d));
        };
        e.BeforeDuplicateNodeIDs = [&](QObject *, const QVariant &s, const QVariant &d) {
            log << QStringLiteral("BeforeDupIDs %1 %2").arg(id(s), id(d));
        };
        // Cleared last, so anything logged while setting up is dropped and each test's expected
        // string starts at its own first call.
        log.clear();
    }
    // ID refused by both AskDeleteNode and AskMoveNode; the lambdas read it at call time, so a
    // test sets it just before it acts.
    int refuse = 0;
};

TEST_F(AdapterFixture, DeleteRunsAskBeforeDoAfterPerNode)
{
    // Node 3 is refused: it is still asked through both Ask events but gets no Before, Do or After
    // step.
    refuse = 3;
    adapter.DeleteTree(engine.FindNodeByID(1));
    // For each child of 1 in order: Ask, AskIDs, Before, BeforeIDs, Do, After, AfterIDs, all
    // between one BeforeDeleteTree and one AfterDeleteTree.
    EXPECT_EQ(log.join(QLatin1Char('|')),
              QStringLiteral("BeforeDeleteTree|Ask 2|AskIDs 2 yes|Before 2|BeforeIDs 2|DoDelete 2|After 2|AfterIDs 2|"
                             "Ask 3|AskIDs 3 no|"
                             "Ask 4|AskIDs 4 yes|Before 4|BeforeIDs 4|DoDelete 4|After 4|AfterIDs 4|"
                             "AfterDeleteTree"));
    // The refused child keeps its parent alive; node 1 itself is not asked (CheckChildren).
    EXPECT_EQ(shape(engine), QStringLiteral("1(3) 5"));
}

TEST_F(AdapterFixture, CopyIDsAreZeroThenOneThenTheNewID)
{
    // Copies leaf 2 under 5, which had no children, so the copy becomes 5's child at index 0.
    adapter.CopyTree(engine.FindNodeByID(2), engine.FindNodeByID(5));
    const int copied = engine.FindNodeByID(5)->Children().Items(0)->GetID();
    EXPECT_EQ(log.join(QLatin1Char('|')),
              QStringLiteral("AskCopyIDs 2 0|BeforeCopyIDs 2 1|DoCopy 2|AfterCopyIDs 2 0"));
    // The generic adapter's empty Do step makes no node, so the engine adds a plain one.
    EXPECT_GT(copied, 5);
}

TEST_F(AdapterFixture, AfterCopyIDsCarryTheNodeTheDoStepMade)
{
    // A local adapter whose Do step makes the copy itself, with ID 77 under the destination
    // parent, so the After event can report that ID.
    class Making : public TXTreeGenericAdapter {
    public:
        void DoCopyNode(TXTreeNode *, TXTreeNode *destinationParent, TXTreeNode *&newNode) override
        {
            // Setting newNode makes the engine take this node as the copy; the shape check shows
            // no second plain node is added beside it.
            newNode = destinationParent->Engine()->AddNodeByID(77, destinationParent->GetID());
        }
    } making;
    making.SetTreeEngine(&engine);
    QStringList ids;
    making.Events.AfterCopyNodeIDs = [&](QObject *, const QVariant &s, const QVariant &d) {
        ids << id(s) + QLatin1Char('>') + id(d);
    };
    making.CopyTree(engine.FindNodeByID(3), engine.FindNodeByID(5));
    EXPECT_EQ(ids, QStringList{QStringLiteral("3>77")});
    EXPECT_EQ(shape(engine), QStringLiteral("1(2 3 4) 5(77)"));
}

TEST_F(AdapterFixture, RefusedMoveStillMovesTheNodeWithoutItsSteps)
{
    // Node 2 is refused at AskMove, yet the shape shows it under 5; only node 3 gets the Before,
    // Do and After lines.
    refuse = 2;
    adapter.MoveTree(engine.FindNodeByID(2), engine.FindNodeByID(5));
    adapter.MoveTree(engine.FindNodeByID(3), engine.FindNodeByID(5));
    EXPECT_EQ(log.join(QLatin1Char('|')),
              QStringLiteral("AskMove 2|AskMove 3|BeforeMoveIDs 3 1 5|DoMove 3>5|AfterMove 3"));
    EXPECT_EQ(shape(engine), QStringLiteral("1(4) 5(2 3)"));
}

TEST_F(AdapterFixture, DuplicateIDsAndTheDoStep)
{
    // Duplicates leaf 4 beside itself; no After line is expected, as the fixture sets no
    // AfterDuplicateNodeIDs handler.
    adapter.DuplicateTree(engine.FindNodeByID(4));
    EXPECT_EQ(log.join(QLatin1Char('|')), QStringLiteral("AskDupIDs 4 0|BeforeDupIDs 4 1|DoDuplicate 4"));
    EXPECT_EQ(engine.FindNodeByID(1)->Children().Count(), 4);
}

TEST_F(AdapterFixture, NodeEventsNeedEnabledAndRegistration)
{
    QStringList added;
    // Both handlers write into one list: added IDs plain, deleted ones with a leading minus sign.
    adapter.SetOnAddNode([&](QObject *, TXTreeNode *n) { added << QString::number(n->GetID()); });
    adapter.SetOnDeleteNode([&](QObject *, TXTreeNode *n) { added << QStringLiteral("-%1").arg(n->GetID()); });
    engine.AddNodeByID(10, 5);
    // While disabled, the arrival of 11 is not logged; only 10 and its deletion reach the list.
    adapter.SetEnabled(false);
    engine.AddNodeByID(11, 5);
    adapter.SetEnabled(true);
    engine.DeleteTree(engine.FindNodeByID(10), nullptr);
    EXPECT_EQ(added, (QStringList{QStringLiteral("10"), QStringLiteral("-10")}));

    // AutoSynchro off: unregistered, so the engine's moves and arrivals do not reach it.
    adapter.SetAutoSynchro(false);
    // Turning AutoSynchro off takes the adapter out of the engine's list; turning it back on
    // registers it again, exactly once.
    EXPECT_TRUE(engine.Adapters().empty());
    engine.AddNodeByID(12, 5);
    EXPECT_EQ(added.size(), 2);
    adapter.SetAutoSynchro(true);
    EXPECT_EQ(engine.Adapters().size(), 1u);
}

TEST_F(AdapterFixture, PropertiesKeepWhatWasWritten)
{
    // CopyData starts true and UpdateKinds start with tukKeepUpdated.
    EXPECT_TRUE(adapter.GetCopyData());
    adapter.SetCopyData(false);
    EXPECT_FALSE(adapter.GetCopyData());
    EXPECT_TRUE(adapter.GetUpdateKinds().testFlag(TXTreeUpdateKind::tukKeepUpdated));
    // data::supports finds both interfaces through a plain QObject pointer, and IXGenericAdapter
    // resolves to the adapter itself.
    EXPECT_EQ(data::supports<IXGenericAdapter>(static_cast<QObject *>(&adapter)),
              static_cast<IXGenericAdapter *>(&adapter));
    EXPECT_NE(data::supports<IXTreeDuplicateHandler>(static_cast<QObject *>(&adapter)), nullptr);
    EXPECT_EQ(adapter.GetSourceObject(), nullptr);
}

TEST(TreeAdapterLifetime, EachSideSurvivesTheOther)
{
    // Held by unique_ptr so the engine can be destroyed while an adapter still points at it.
    auto engine = std::make_unique<TXTreeEngine>();
    load(*engine, {{1, -1}, {2, -1}});
    {
        // Bound to this block, so its destructor must take it out of the engine's adapter list.
        TXTreeGenericAdapter adapter;
        adapter.SetTreeEngine(engine.get());
        EXPECT_EQ(engine->Adapters().size(), 1u);
    }
    // The freed adapter left the engine, so moves call no freed object.
    EXPECT_TRUE(engine->Adapters().empty());
    // First and Next send selection notices to registered adapters, which is why the list has to
    // be empty here.
    engine->First();
    engine->Next();

    TXTreeGenericAdapter adapter;
    adapter.SetTreeEngine(engine.get());
    // Destroying the engine clears the adapter's engine pointer; DeleteTree with null and no
    // engine then only has to return.
    engine.reset();
    EXPECT_EQ(adapter.GetTreeEngine(), nullptr);
    adapter.DeleteTree(nullptr);
}

} // namespace
