// The tree engine: loading from pairs in any order, tree-order moves, edits through
// handlers, browse modes, adapter notifications and node numbers.
#include "report/dictionary/tests/treefixture.h"
#include "report/dictionary/treeengine.h"

#include <gtest/gtest.h>

using namespace treetest;

namespace {

// One load scenario: pairs are (ID, parent ID) in the order they are added; tree and spare give
// the expected shapes and spareEvents the number of OnSpareNodeFound calls.
struct LoadCase {
    const char *name;
    Pairs pairs;
    // Decides where each new child goes among its siblings: coLast, coFirst, coOrderUp or
    // coOrderDown.
    TXTreeCreationOrder order;
    // When true, nodes still lacking a parent after loading go under the virtual root instead of
    // staying on the spare root.
    bool alignSpare;
    const char *tree;       // below the virtual root
    // An empty string means the spare root still exists but has no children left.
    const char *spare;      // below the spare root ("-" when the spare root is gone)
    int spareEvents;
};

class TreeLoad : public ::testing::TestWithParam<LoadCase> {};

// Each case loads its pairs, then checks both roots, the spare event count, and that the engine
// ends loaded and Idle.
TEST_P(TreeLoad, BuildsTheShape)
{
    const LoadCase &c = GetParam();
    TXTreeEngine engine;
    engine.SetCreationOrder(c.order);
    engine.SetAlignSpareToRoot(c.alignSpare);
    int spareEvents = 0;
    // Every case asserts that the event passes the spare root itself, not the node that lacked a
    // parent.
    engine.OnSpareNodeFound = [&](QObject *, TXTreeNode *node) {
        ++spareEvents;
        EXPECT_EQ(node, engine.SpareRoot());
    };
    load(engine, c.pairs);
    EXPECT_EQ(shape(engine), QString::fromLatin1(c.tree));
    // In the cases with no node left parentless, the spare root no longer exists after loading,
    // hence the "-".
    EXPECT_EQ(engine.SpareRoot() ? shape(engine.SpareRoot()) : QStringLiteral("-"), QString::fromLatin1(c.spare));
    EXPECT_EQ(spareEvents, c.spareEvents);
    EXPECT_TRUE(engine.GetTreeLoaded());
    EXPECT_EQ(engine.State(), TXTreeState::Idle);
}

// ChildBeforeParent shows a child added before its parent comes after siblings added directly: 1(3
// 2(4)). A cycle stays together on the spare root as 1(2); a self-parented node is aligned to the
// top. coFirst puts each new node in front (3, 1, 2 gives 2 1 3); coOrderUp and coOrderDown sort
// by ID. Parent -2 behaves like -1.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TreeLoad,
    ::testing::Values(
        LoadCase{"ParentsFirst", {{1, -1}, {2, 1}, {3, 1}, {4, 2}}, TXTreeCreationOrder::coLast, false, "1(2(4) 3)", "-", 0},
        LoadCase{"ChildBeforeParentWithGrandchild", {{2, 1}, {4, 2}, {1, -1}, {3, 1}}, TXTreeCreationOrder::coLast,
                 false, "1(3 2(4))", "-", 0},
        LoadCase{"SpareChainResolves", {{4, 3}, {3, 2}, {2, 1}, {1, -1}}, TXTreeCreationOrder::coLast, false,
                 "1(2(3(4)))", "-", 0},
        LoadCase{"MissingParentStaysSpare", {{1, -1}, {5, 99}}, TXTreeCreationOrder::coLast, false, "1", "5", 1},
        LoadCase{"MissingParentAlignedToRoot", {{1, -1}, {5, 99}, {6, 5}}, TXTreeCreationOrder::coLast, true,
                 "1 5(6)", "", 1},
        LoadCase{"CycleStaysWhole", {{1, 2}, {2, 1}}, TXTreeCreationOrder::coLast, false, "", "1(2)", 1},
        LoadCase{"SelfParentStaysWhole", {{7, 7}}, TXTreeCreationOrder::coLast, true, "7", "", 1},
        LoadCase{"OrderUp", {{3, -1}, {1, -1}, {2, -1}}, TXTreeCreationOrder::coOrderUp, false, "1 2 3", "-", 0},
        LoadCase{"OrderDown", {{1, -1}, {3, -1}, {2, -1}}, TXTreeCreationOrder::coOrderDown, false, "3 2 1", "-", 0},
        LoadCase{"First", {{3, -1}, {1, -1}, {2, -1}}, TXTreeCreationOrder::coFirst, false, "2 1 3", "-", 0},
        LoadCase{"ParentKeyOfVirtualRoot", {{1, -2}, {2, 1}}, TXTreeCreationOrder::coLast, false, "1(2)", "-", 0}),
    [](const auto &row) { return std::string(row.param.name); });

// Aligning moves the orphan under the virtual root and rewrites its parent ID to
// TXTreeRootID::Virtual in place of 99; its text is its ID.
TEST(TreeEngine, SpareNodeAlignedToRootTakesItsParentID)
{
    TXTreeEngine engine;
    engine.SetAlignSpareToRoot(true);
    load(engine, {{1, -1}, {5, 99}});
    TXTreeNode *node = engine.FindNodeByID(5);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Parent(), engine.VirtualRoot());
    EXPECT_EQ(node->GetParentID(), TXTreeRootID::Virtual);
    EXPECT_EQ(node->GetText(), QStringLiteral("5"));
}

// The parent 99 of node 5 never arrives, so 5 stays on the spare root, outside the pre-order walk
// that starts at 1.
TEST(TreeEngine, SpareNodeIsNeverReachedByNext)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {5, 99}});
    engine.First();
    EXPECT_EQ(walk(engine, [&] { return engine.Next(); }), QStringLiteral("2"));
    EXPECT_EQ(engine.GetLastNode()->GetID(), 2);
}

// Two nodes share ID 5; under coOrderUp the later one (data 2) goes before the earlier (data 1),
// and both come after 4.
TEST(TreeEngine, OrderUpPutsTheNewerOfEqualIDsFirst)
{
    TXTreeEngine engine;
    engine.SetCreationOrder(TXTreeCreationOrder::coOrderUp);
    engine.BeginLoad(true);
    engine.AddNodeByID(5, -1)->SetData(1);
    engine.AddNodeByID(5, -1)->SetData(2);
    engine.AddNodeByID(4, -1)->SetData(3);
    engine.EndLoad();
    const TXTreeNodes &top = engine.VirtualRoot()->Children();
    ASSERT_EQ(top.Count(), 3);
    EXPECT_EQ(top.Items(0)->GetData(), 3);
    EXPECT_EQ(top.Items(1)->GetData(), 2);
    EXPECT_EQ(top.Items(2)->GetData(), 1);
}

// 1 2 3 4 5 6 is the pre-order of 1(2(3) 4) 5(6); the walks check both directions and the
// behaviour at each end.
TEST(TreeEngine, NextAndPriorWalkPreOrderAndStopAtBothEnds)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {3, 2}, {4, 1}, {5, -1}, {6, 5}});
    QStringList events;
    int selectionChanges = 0;
    engine.OnBeforeNext = [&](QObject *, TXTreeNode *n) { events << QStringLiteral("bn%1").arg(n->GetID()); };
    engine.OnAfterNext = [&](QObject *, TXTreeNode *n) { events << QStringLiteral("an%1").arg(n->GetID()); };
    engine.OnChangeSelection = [&](QObject *, TXTreeNode *) { ++selectionChanges; };

    EXPECT_EQ(engine.First()->GetID(), 1);
    EXPECT_TRUE(engine.IsFirst());
    EXPECT_EQ(walk(engine, [&] { return engine.Next(); }), QStringLiteral("2 3 4 5 6"));
    EXPECT_TRUE(engine.IsLast());

    // Next on the last node keeps it: the events fire, the selection does not change.
    events.clear();
    selectionChanges = 0;
    EXPECT_EQ(engine.Next()->GetID(), 6);
    EXPECT_EQ(events.join(QLatin1Char(' ')), QStringLiteral("bn6 an6"));
    EXPECT_EQ(selectionChanges, 0);

    EXPECT_EQ(walk(engine, [&] { return engine.Prior(); }), QStringLiteral("5 4 3 2 1"));
    selectionChanges = 0;
    // Prior on the first node likewise returns it without a selection change.
    EXPECT_EQ(engine.Prior()->GetID(), 1);
    EXPECT_EQ(selectionChanges, 0);

    // Last jumps straight to 6, the final pre-order node; GetFirstNode still reports 1.
    EXPECT_EQ(engine.Last()->GetID(), 6);
    EXPECT_EQ(engine.GetFirstNode()->GetID(), 1);
}

TEST(TreeEngine, LevelAndSiblingMovesWrap)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {3, 1}, {4, 1}, {5, -1}});
    EXPECT_EQ(engine.NextLevel()->GetID(), 1); // from the virtual root
    EXPECT_EQ(engine.NextLevel()->GetID(), 2);
    EXPECT_EQ(engine.NextLevel(), nullptr);     // a leaf: nothing, no move
    EXPECT_EQ(engine.GetSelected()->GetID(), 2);
    EXPECT_EQ(engine.PrevSibling()->GetID(), 4); // wraps to the last child
    EXPECT_EQ(engine.NextSibling()->GetID(), 2); // wraps to the first child
    EXPECT_EQ(engine.NextSibling()->GetID(), 3);
    // PrevLevel from 3 climbs to its parent 1; NextSibling from 1 then reaches 5 among the
    // top-level nodes.
    EXPECT_EQ(engine.PrevLevel()->GetID(), 1);
    EXPECT_EQ(engine.PrevLevel()->GetID(), 1); // a top-level node stays
    EXPECT_EQ(engine.NextSibling()->GetID(), 5);
}

// Selecting 4 sets each ancestor's ChildCursor to the index of the child on the path: 3 holds 4 at
// 0, 1 holds 3 at 1, the virtual root holds 1 at 0; the selected node's own cursor is -1.
TEST(TreeEngine, SelectionSetsTheCursorsOnThePath)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {3, 1}, {4, 3}, {5, -1}});
    engine.SelectByID(4);
    EXPECT_EQ(engine.GetSelected()->GetID(), 4);
    EXPECT_EQ(engine.GetSelected()->ChildCursor(), -1);
    EXPECT_EQ(engine.FindNodeByID(3)->ChildCursor(), 0);
    EXPECT_EQ(engine.FindNodeByID(1)->ChildCursor(), 1);
    EXPECT_EQ(engine.VirtualRoot()->ChildCursor(), 0);
    engine.SelectByID(42); // unknown: nothing moves
    EXPECT_EQ(engine.GetSelected()->GetID(), 4);
}

// Refuses the IDs it is given; logs every node it is asked about.
class Refuser : public IXTreeDeleteHandler {
public:
    // Reports no other interface, so the engine can use it only through the delete handler pointer
    // it is given.
    bool QueryInterface(const QUuid &, void **) override { return false; }
    // Logs each node asked about, then returns false only for IDs listed in refuse.
    bool DeleteNode(TXTreeNode *node) override
    {
        asked << QString::number(node->GetID());
        return !refuse.contains(node->GetID());
    }
    QList<int> refuse;
    QStringList asked;
};

TEST(TreeEngine, DeleteTreeDeletesChildrenFirstAndKeepsRefusedOnes)
{
    struct Case {
        const char *name;
        QList<int> refuse;
        const char *asked;
        const char *tree;
    };
    // Tree is 1(2(3 4) 5) 6, and children are asked before their parent: 3 4 2 5 1. Refusing 4
    // keeps 2 and 1, which are never asked, while 5 is still asked and deleted. Refusing 5 keeps 1
    // unasked after 3, 4 and 2 are gone.
    const Case cases[] = {
        {"AllAllowed", {}, "3 4 2 5 1", "6"},
        {"RefusedLeafKeepsItsParentsAlive", {4}, "3 4 5", "1(2(4)) 6"},
        {"OneOfThreeChildrenRefused", {5}, "3 4 2 5", "1(5) 6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TXTreeEngine engine;
        load(engine, {{1, -1}, {2, 1}, {3, 2}, {4, 2}, {5, 1}, {6, -1}});
        Refuser handler;
        handler.refuse = c.refuse;
        // In every case 6 ends up selected, whether or not 1 survives.
        engine.DeleteTree(engine.FindNodeByID(1), &handler);
        EXPECT_EQ(handler.asked.join(QLatin1Char(' ')), QString::fromLatin1(c.asked));
        EXPECT_EQ(shape(engine), QString::fromLatin1(c.tree));
        // The next sibling of the deleted node is selected.
        EXPECT_EQ(engine.GetSelected()->GetID(), 6);
        EXPECT_EQ(engine.State(), TXTreeState::Idle);
    }
}

// 3 was last in pre-order, so deleting it moves GetLastNode back to 2, the end of 1's subtree.
TEST(TreeEngine, DeletingTheLastNodeMovesLastNode)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {3, -1}});
    engine.DeleteTree(engine.FindNodeByID(3), nullptr);
    ASSERT_NE(engine.GetLastNode(), nullptr);
    EXPECT_EQ(engine.GetLastNode()->GetID(), 2);
    EXPECT_EQ(engine.GetSelected()->GetID(), 1); // the only sibling left
    EXPECT_EQ(engine.FindNodeByID(3), nullptr);
}

// With CheckChildren off, the refused 3 does not keep 2 alive: DeleteNode returns true, 2 goes,
// and 3 is re-attached to 1.
TEST(TreeEngine, WithoutCheckChildrenRefusedChildrenMoveUp)
{
    TXTreeEngine engine;
    engine.SetCheckChildren(false);
    load(engine, {{1, -1}, {2, 1}, {3, 2}});
    Refuser handler;
    handler.refuse = {3};
    EXPECT_TRUE(engine.DeleteNode(engine.FindNodeByID(2), &handler));
    EXPECT_EQ(shape(engine), QStringLiteral("1(3)"));
}

// Logs the copy steps as "c<source>><destination>" and "m<node>><new parent>".
class CopyLog : public IXTreeCopyHandler, public IXTreeDuplicateHandler {
public:
    // Makes no node in either copy step, so the engine adds a plain node for every copy.
    bool QueryInterface(const QUuid &, void **) override { return false; }
    void CopyNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&) override
    {
        log << QStringLiteral("c%1>%2").arg(source->GetID()).arg(destinationParent->GetID());
    }
    void DuplicateNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&) override
    {
        log << QStringLiteral("d%1>%2").arg(source->GetID()).arg(destinationParent->GetID());
    }
    // Every move this handler hears is asserted to come off the temporary root.
    void NodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) override
    {
        EXPECT_EQ(oldParent->GetID(), TXTreeRootID::Temporary);
        log << QStringLiteral("m%1>%2").arg(node->GetID()).arg(newParent->GetID());
    }
    QString text() const { return log.join(QLatin1Char(' ')); }
    QStringList log;
};

TEST(TreeEngine, CopyTreeGoesThroughTheTemporaryRoot)
{
    TXTreeEngine engine;
    load(engine, {{10, -1}, {11, 10}, {12, 11}, {13, 10}, {20, -1}});
    CopyLog handler;
    engine.CopyTree(engine.FindNodeByID(10), engine.FindNodeByID(20), &handler);
    // Plain nodes take fresh numbers: 21 (copy of 10), 22, 23, 24.
    EXPECT_EQ(handler.text(), QStringLiteral("c10>20 c11>-4 c12>22 c13>-4 m22>21 m24>21"));
    EXPECT_EQ(shape(engine), QStringLiteral("10(11(12) 13) 20(21(22(23) 24))"));
    EXPECT_EQ(engine.TmpRoot(), nullptr);
    EXPECT_EQ(engine.FindNodeByID(TXTreeRootID::Temporary), nullptr);
    EXPECT_EQ(engine.GetLastNode()->GetID(), 24);
}

TEST(TreeEngine, CopyChildrenAndCopyIntoOwnSubtree)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {3, 2}, {4, -1}});
    // CopyChildren copies 1's children, 2 with its child 3, under 4, but not 1 itself.
    engine.CopyChildren(engine.FindNodeByID(1), engine.FindNodeByID(4), nullptr);
    // Plain copies are numbered past every node, the temporary root counted: 6, 7.
    EXPECT_EQ(shape(engine), QStringLiteral("1(2(3)) 4(6(7))"));

    // Into its own child: the original subtree is copied once, not the copy again.
    engine.CopyTree(engine.FindNodeByID(1), engine.FindNodeByID(2), nullptr);
    // Copying 1 into 2 adds 8(9(10)) under 2, copies of 1, 2 and 3, with no copy of the newly made
    // 8.
    EXPECT_EQ(shape(engine), QStringLiteral("1(2(3 8(9(10)))) 4(6(7))"));
}

TEST(TreeEngine, DuplicateTreeMakesASiblingCopy)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {3, 2}, {4, 2}});
    CopyLog handler;
    engine.DuplicateTree(engine.FindNodeByID(2), &handler);
    // The handler made nothing, so the duplicate is a plain sibling (6: five nodes and
    // the temporary root) and its children's copies go straight under it.
    EXPECT_EQ(handler.text(), QStringLiteral("d2>-4 d3>6 d4>6"));
    // The duplicate 6 sits right after 2 under 1, holding 7 and 8, the copies of 3 and 4.
    EXPECT_EQ(shape(engine), QStringLiteral("1(2(3 4) 6(7 8))"));
    EXPECT_EQ(engine.State(), TXTreeState::Idle);
}

// Answers each move with allow; logs "<node>:<old>><new>".
class MoveLog : public IXTreeMoveHandler {
public:
    bool QueryInterface(const QUuid &, void **) override { return false; }
    // Logs the move, then returns allow; the test shows a false answer does not stop the move.
    bool MoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) override
    {
        log << QStringLiteral("%1:%2>%3").arg(node->GetID()).arg(oldParent->GetID()).arg(newParent->GetID());
        return allow;
    }
    bool allow = true;
    QStringList log;
};

TEST(TreeEngine, MovesHappenWhateverTheHandlerAnswers)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {3, 1}, {4, -1}});
    MoveLog handler;
    handler.allow = false;
    engine.MoveTree(engine.FindNodeByID(2), engine.FindNodeByID(4), &handler);
    EXPECT_EQ(shape(engine), QStringLiteral("1(3) 4(2)"));
    EXPECT_EQ(engine.FindNodeByID(2)->GetParentID(), 4);
    // Moving 4's children to the virtual root puts 2 at the top level after 4; the handler logs
    // the new parent as -2.
    engine.MoveChildren(engine.FindNodeByID(4), engine.VirtualRoot(), &handler);
    EXPECT_EQ(shape(engine), QStringLiteral("1(3) 4 2"));
    EXPECT_EQ(handler.log.join(QLatin1Char(' ')), QStringLiteral("2:1>4 2:4>-2"));
    EXPECT_EQ(engine.GetLastNode()->GetID(), 2);
}

TEST(TreeEngine, MoveBelowItselfIsRefused)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {3, 2}});
    MoveLog handler;
    // 3 lies inside 1's subtree, so both calls are refused before the handler is asked.
    engine.MoveTree(engine.FindNodeByID(1), engine.FindNodeByID(3), &handler);
    engine.MoveChildren(engine.FindNodeByID(1), engine.FindNodeByID(3), &handler);
    EXPECT_EQ(shape(engine), QStringLiteral("1(2(3))"));
    EXPECT_TRUE(handler.log.isEmpty());
}

TEST(TreeEngine, BrowseModes)
{
    struct Case {
        const char *name;
        TXTreeNavigationMode mode;
        bool fromNode;
        const char *log;
    };
    const Case cases[] = {
        {"DepthFirstFromRoot", TXTreeNavigationMode::tnmDepthFirst, false, "B E V1 E V2 E L L V3 E L L End"},
        {"DepthFirstFromNode", TXTreeNavigationMode::tnmDepthFirst, true, "B V1 E V2 E L L End"},
        {"BreadthFirstVisitsOnlyTheStart", TXTreeNavigationMode::tnmBreadthFirst, true, "B V1 End"},
        {"MarkedVisitsMarkedOnly", TXTreeNavigationMode::tnmMarked, false, "B E E V2 E L L E L L End"},
    };
    // Only node 2 is marked; the expected visitor logs compare depth-first from the root and from
    // 1, breadth-first from 1, and marked-only, where 2 is the only V entry.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TXTreeEngine engine;
        load(engine, {{1, -1}, {2, 1}, {3, -1}});
        // Marking is on only between these two calls, so only node 2, selected in between, becomes
        // marked.
        engine.BeginMarking();
        engine.SelectByID(2);
        engine.EndMarking();
        engine.SetNavigationMode(c.mode);
        LogVisitor visitor;
        engine.Browse(c.fromNode ? engine.FindNodeByID(1) : nullptr, &visitor);
        EXPECT_EQ(visitor.text(), QString::fromLatin1(c.log));
        EXPECT_EQ(engine.State(), TXTreeState::Idle);
    }
}

// First during marking marks 1 and fires OnMarkNode; in tnmMarked mode Next then finds no further
// marked node, returns null and leaves nothing selected.
TEST(TreeEngine, MarkedModeNextSelectsNothing)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}});
    QList<int> marked;
    engine.OnMarkNode = [&](QObject *, TXTreeNode *n) { marked << n->GetID(); };
    engine.BeginMarking();
    engine.First();
    EXPECT_EQ(marked, QList<int>{1});
    EXPECT_TRUE(engine.FindNodeByID(1)->Marked());
    engine.SetNavigationMode(TXTreeNavigationMode::tnmMarked);
    EXPECT_EQ(engine.Next(), nullptr);
    EXPECT_EQ(engine.GetSelected(), nullptr);
}

TEST(TreeEngine, NextNodeIDKeepsClearOfRecordKeys)
{
    TXTreeEngine engine;
    // Three records keyed 3, 4, 5: with the roots the engine holds 4 nodes, and the
    // node count (4) is a key in use.
    load(engine, {{3, -1}, {4, 3}, {5, 3}});
    // The node count 4 is already a record key, so NextNodeID has to skip past it, above the
    // largest key 5.
    const int next = engine.NextNodeID();
    EXPECT_GT(next, 5);
    // AddNode(nullptr) gives a plain node a fresh ID other than 4, leaves record 4 under 3, and
    // names it TreeNode followed by its ID; a second call gets a different ID.
    TXTreeNode *plain = engine.AddNode(nullptr);
    EXPECT_NE(plain->GetID(), 4);
    EXPECT_EQ(engine.FindNodeByID(4)->GetParentID(), -1);
    EXPECT_EQ(engine.FindNodeByID(4)->Parent()->GetID(), 3);
    EXPECT_EQ(plain->GetText(), QStringLiteral("TreeNode%1").arg(plain->GetID()));
    EXPECT_NE(engine.AddNode(nullptr)->GetID(), plain->GetID());
}

// Records the notifications an engine sends, as "<name>:<kind>".
class ListeningAdapter : public IXGenericAdapter {
public:
    // Every member except the notifications is a stub; the name prefixes each log line, so one
    // shared list shows the order across adapters.
    ListeningAdapter(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}
    bool QueryInterface(const QUuid &, void **) override { return false; }
    void SetTreeEngine(IXTreeEngine *) override {}
    IXTreeEngine *GetTreeEngine() override { return nullptr; }
    QObject *GetSourceObject() override { return nullptr; }
    void SetSourceObject(QObject *) override {}
    bool GetAutoSynchro() override { return true; }
    void SetAutoSynchro(bool) override {}
    TXTreeNodeNotify GetOnAddNode() override { return {}; }
    void SetOnAddNode(TXTreeNodeNotify) override {}
    TXTreeNodeNotify GetOnDeleteNode() override { return {}; }
    void SetOnDeleteNode(TXTreeNodeNotify) override {}
    TXTreeUpdateKinds GetUpdateKinds() override { return kinds; }
    void SetUpdateKinds(TXTreeUpdateKinds k) override { kinds = k; }
    TXTreeNodeNotify GetOnChangeSelection() override { return {}; }
    void SetOnChangeSelection(TXTreeNodeNotify) override {}
    bool GetEnabled() override { return true; }
    void SetEnabled(bool) override {}
    bool GetCopyData() override { return true; }
    void SetCopyData(bool) override {}
    void LoadTree() override {}
    void SynchronizeData() override {}
    void DeleteTree(TXTreeNode *) override {}
    void DuplicateTree(TXTreeNode *) override {}
    void CopyTree(TXTreeNode *, TXTreeNode *) override {}
    void CopyChildren(TXTreeNode *, TXTreeNode *) override {}
    void MoveTree(TXTreeNode *, TXTreeNode *) override {}
    void MoveChildren(TXTreeNode *, TXTreeNode *) override {}
    void BeforeDeleteNode(TXTreeNode *) override {}
    void DoDeleteNode(TXTreeNode *) override {}
    void AfterDeleteNode(TXTreeNode *) override {}
    void BeforeCopyNode(TXTreeNode *, TXTreeNode *) override {}
    void DoCopyNode(TXTreeNode *, TXTreeNode *, TXTreeNode *&) override {}
    void AfterCopyNode(TXTreeNode *, TXTreeNode *) override {}
    void BeforeMoveNode(TXTreeNode *, TXTreeNode *, TXTreeNode *) override {}
    void DoMoveNode(TXTreeNode *, TXTreeNode *, TXTreeNode *) override {}
    void AfterMoveNode(TXTreeNode *, TXTreeNode *, TXTreeNode *) override {}
    void SelectionChanged() override { m_log << m_name + QStringLiteral(":sel"); }
    void TreeCleared() override { m_log << m_name + QStringLiteral(":cleared"); }
    void TreeLoaded() override { m_log << m_name + QStringLiteral(":loaded"); }
    void TreeUpdated() override { m_log << m_name + QStringLiteral(":updated"); }
    void Synchronize() override {}
    void NotifyNodeAdded(TXTreeNode *n) override { m_log << m_name + QStringLiteral(":+%1").arg(n->GetID()); }
    void NotifyNodeDeleted(TXTreeNode *n) override { m_log << m_name + QStringLiteral(":-%1").arg(n->GetID()); }

    // Starts as tukDataFromTree; the test shows an adapter set to tukKeepUpdated still hears node
    // arrivals and deletions but not loads, selection or clearing.
    TXTreeUpdateKinds kinds = TXTreeUpdateKind::tukDataFromTree;

private:
    QString m_name;
    QStringList &m_log;
};

TEST(TreeEngine, AdaptersHearMovesInRegistrationOrder)
{
    QStringList log;
    ListeningAdapter a(QStringLiteral("a"), log), b(QStringLiteral("b"), log), deaf(QStringLiteral("d"), log);
    deaf.kinds = TXTreeUpdateKind::tukKeepUpdated;
    TXTreeEngine engine;
    engine.RegisterAdapter(&a);
    engine.RegisterAdapter(&b);
    // A second registration of the same adapter is ignored, so the list holds three.
    engine.RegisterAdapter(&a); // once only
    engine.RegisterAdapter(&deaf);
    ASSERT_EQ(engine.Adapters().size(), 3u);

    load(engine, {{2, 1}, {1, -1}});
    // Node arrivals are heard even while loading; the load itself once it is done.
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("a:+2 b:+2 d:+2 a:+1 b:+1 d:+1 a:loaded b:loaded"));

    log.clear();
    // SelectByIDExcept skips a, so only b hears that change; First then reaches a and b in
    // registration order.
    engine.SelectByIDExcept(2, &a);
    engine.First();
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("b:sel a:sel b:sel"));

    log.clear();
    // With b gone, deleting 2 reaches a and d, and the selection change reaches only a.
    engine.UnregisterAdapter(&b);
    engine.DeleteTree(engine.FindNodeByID(2), nullptr);
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("a:-2 d:-2 a:sel"));

    log.clear();
    // Clear reports the removal of the remaining node 1, a selection change and the clearing; d
    // again hears only the removal.
    engine.Clear();
    EXPECT_EQ(engine.GetNodeCount(), 0);
    EXPECT_EQ(engine.GetSelected(), nullptr);
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("a:-1 d:-1 a:sel a:cleared"));
}

TEST(TreeEngine, StateChangesFireAndLoadingSilencesSelection)
{
    TXTreeEngine engine;
    QList<quint16> states;
    // Records each state value; the expected sequence pins every value BeginLoad, LocateByID and
    // EndLoad pass through.
    engine.OnChangeState = [&](QObject *) { states << engine.State(); };
    int selections = 0;
    engine.OnChangeSelection = [&](QObject *, TXTreeNode *) { ++selections; };
    engine.BeginLoad(true);
    engine.AddNodeByID(1, -1);
    // LocateByID during loading moves to 1 without any OnChangeSelection call.
    engine.LocateByID(1);
    EXPECT_EQ(selections, 0);
    engine.EndLoad();
    EXPECT_EQ(states, (QList<quint16>{4, 4 | 16, 4 | 16 | 2, 4 | 16, 4, 4 | 32, 4, 1}));
    engine.First();
    engine.Next();
    EXPECT_EQ(selections, 0); // first node already selected, no further node
    // Prior on the only node keeps it selected.
    engine.Prior();
    EXPECT_EQ(engine.GetSelected()->GetID(), 1);
}

TEST(TreeEngine, ReloadWithoutClearingDropsTheFormerTree)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}});
    // Even without clearing, only the new pairs remain: 1 is gone and 2 now hangs under 3.
    engine.BeginLoad(false);
    engine.AddNodeByID(3, -1);
    engine.AddNodeByID(2, 3);
    engine.EndLoad();
    EXPECT_EQ(shape(engine), QStringLiteral("3(2)"));
    EXPECT_EQ(engine.FindNodeByID(1), nullptr);
    EXPECT_EQ(engine.GetNodeCount(), 3); // virtual root, 3, 2
}

TEST(TreeNodes, ListOperationsAndIterator)
{
    TXTreeEngine engine;
    load(engine, {{1, -1}, {2, 1}, {3, 1}, {4, 1}});
    TXTreeNode *parent = engine.FindNodeByID(1);
    TXTreeNodes &list = parent->Children();
    // Items and IndexOf give null or -1 for out-of-range indexes, for null and for a node that is
    // not a child.
    EXPECT_EQ(list.Items(-1), nullptr);
    EXPECT_EQ(list.Items(3), nullptr);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_EQ(list.IndexOf(parent), -1);
    TXTreeNode *extra = parent->NewChild();
    // With three children, index 5 and -1 are rejected; index 0 is accepted.
    EXPECT_FALSE(list.Insert(5, extra));
    EXPECT_FALSE(list.Insert(-1, extra));
    EXPECT_TRUE(list.Insert(0, extra));
    EXPECT_EQ(shape(parent), QStringLiteral("%1 2 3 4").arg(extra->GetID()));
    list.Delete(0);
    // Deleting out of range (7) is ignored.
    list.Delete(7);
    EXPECT_EQ(shape(parent), QStringLiteral("2 3 4"));
    list.Insert(0, extra); // front slot reused
    // Indexes are kept up to date: inserting at 0 shifts 4 to index 3, and Remove shifts it back
    // to 2.
    EXPECT_EQ(extra->GetIndex(), 0);
    EXPECT_EQ(engine.FindNodeByID(4)->GetIndex(), 3);
    list.Remove(extra);
    EXPECT_EQ(engine.FindNodeByID(4)->GetIndex(), 2);

    int cursor = 1;
    // From cursor 1 a step reaches index 2 (node 4); a step past either end returns null and sets
    // the cursor to -1.
    EXPECT_EQ(list.StepForward(cursor)->GetID(), 4);
    EXPECT_EQ(list.StepForward(cursor), nullptr);
    EXPECT_EQ(cursor, -1);
    cursor = 0;
    EXPECT_EQ(list.StepBack(cursor), nullptr);
    EXPECT_EQ(cursor, -1);

    // The caller owns the iterator, hence the unique_ptr; after Next runs past the end, Eof is set
    // and Prior returns to 4, and Prior on the first child stays on 2.
    std::unique_ptr<TXTreeChildsIterator> it(engine.CreateChildIterator(parent));
    EXPECT_EQ(it->Current()->GetID(), 2);
    EXPECT_EQ(it->Next()->GetID(), 3);
    EXPECT_EQ(it->Last()->GetID(), 4);
    EXPECT_EQ(it->Next(), nullptr);
    EXPECT_TRUE(it->Eof());
    EXPECT_EQ(it->Prior()->GetID(), 4);
    EXPECT_EQ(it->First()->GetID(), 2);
    EXPECT_EQ(it->Prior()->GetID(), 2);

    // The extra node was taken out of the list; the engine still owns and frees it.
    EXPECT_EQ(engine.FindNodeByID(extra->GetID()), extra);
}

TEST(TreeNodes, TextsOfRootsAndNodes)
{
    TXTreeEngine engine;
    // The virtual root exists before any load, with ID -2; the spare root exists once loading has
    // begun.
    EXPECT_EQ(engine.VirtualRoot()->GetText(), QStringLiteral("_virtual_root_node"));
    EXPECT_EQ(engine.VirtualRoot()->GetID(), -2);
    engine.BeginLoad(true);
    EXPECT_EQ(engine.SpareRoot()->GetText(), QStringLiteral("_spare_root_node"));
    TXTreeNode *node = engine.AddNodeByID(17, -1);
    engine.EndLoad();
    EXPECT_EQ(node->GetText(), QStringLiteral("17"));
    EXPECT_EQ(node->GetLevel(), 1);
    node->SetText(QStringLiteral("x"));
    EXPECT_EQ(node->GetText(), QStringLiteral("x"));
    // SetID re-keys the lookup: 17 is no longer found and 40 finds the same node.
    node->SetID(40);
    EXPECT_EQ(engine.FindNodeByID(17), nullptr);
    EXPECT_EQ(engine.FindNodeByID(40), node);
}

} // namespace
