#pragma once
// The tree engine: numbered nodes built from (node ID, parent ID) pairs in any order,
// a selected node with tree-order moves, marking, and structural edits (delete, copy,
// move, duplicate) that ask callback handlers node by node. Adapters register with it
// to hear selection moves, loads, clears and node arrivals and departures.
#include "platform/components/component.h"
#include "report/dictionary/treeengineinterfaces.h"
#include "report/dictionary/treeenginenodes.h"

#include <unordered_map>
#include <vector>

/// The tree engine. Owns every node; node IDs given by NextNodeID never repeat an ID a
/// node of the engine has, so a plain node cannot take a record's key.
class TXTreeEngine : public components::Component, public IXTreeEngine {
    Q_OBJECT
    Q_PROPERTY(bool CheckChildren READ GetCheckChildren WRITE SetCheckChildren)
    Q_PROPERTY(bool AlignSpareToRoot READ GetAlignSpareToRoot WRITE SetAlignSpareToRoot)
public:
    /// An engine with its virtual root created and selected, State idle.
    explicit TXTreeEngine(QObject *owner = nullptr);
    ~TXTreeEngine() override;

    bool QueryInterface(const QUuid &iid, void **out) override;

    // --- published events (see the file comment); Sender is the engine
    TXTreeNodeNotify OnMarkNode, OnBeforeNextLevel, OnAfterNextLevel, OnBeforePrevLevel, OnAfterPrevLevel,
        OnBeforeNextSibling, OnAfterNextSibling, OnBeforePrevSibling, OnAfterPrevSibling, OnBeforeFirst,
        OnAfterFirst, OnBeforeLast, OnAfterLast, OnBeforeNext, OnAfterNext, OnBeforePrior, OnAfterPrior,
        OnChangeSelection, OnSpareNodeFound;
    TXTreeNotify OnChangeState;

    TXTreeNavigationMode NavigationMode() const { return m_navigationMode; }
    void SetNavigationMode(TXTreeNavigationMode mode) { m_navigationMode = mode; }

    // --- IXTreeEngine and the engine's virtual operations
    QObject *GetEngine() override { return this; }
    bool GetEngineInterface(IXTreeEngine *&intf) override;
    void RegisterAdapter(IXGenericAdapter *adapter) override;
    void UnregisterAdapter(IXGenericAdapter *adapter) override;
    /// The pending ID when one is set (clearing it); else the larger of the node count
    /// and one past the highest ID any node of the engine has had since the last Clear.
    int NextNodeID() override;
    /// With CheckChildren a node with children stays (false); otherwise the handler
    /// decides (true without one) and an allowed node is freed. Children left under a
    /// freed node (CheckChildren off) move up to its parent.
    virtual bool DeleteNode(TXTreeNode *node, IXTreeDeleteHandler *handler);
    virtual void BrowseChildren(TXTreeNode *node, IXTreeVisitor *visitor);
    virtual void DeleteChildren(TXTreeNode *node, IXTreeDeleteHandler *handler);
    virtual void CopyNodes(TXTreeNode *source, TXTreeNode *destination, bool withRoot, IXTreeCopyHandler *handler);
    virtual void MoveNodes(TXTreeNode *node, TXTreeNode *newParent, bool withRoot, IXTreeMoveHandler *handler);
    virtual void CopyChildrenTo(TXTreeNode *source, TXTreeNode *destinationParent, IXTreeCopyHandler *handler);
    virtual void DuplicateChildrenTo(TXTreeNode *source, TXTreeNode *destinationParent,
                                     IXTreeDuplicateHandler *handler);
    virtual void NotifyAdapters(TXTreeNotifyKind kind) { NotifyAdaptersExcept(kind, nullptr); }
    virtual void NotifyAdaptersExcept(TXTreeNotifyKind kind, IXGenericAdapter *exceptAdapter);
    void NodeRemoved(TXTreeNode *node) override;
    int NodeAdded(TXTreeNode *node) override;
    /// Selects the node with that ID without notifying adapters; false when none.
    virtual bool LocateByID(int id);
    TXTreeNode *GetFirstCreated() override { return m_firstCreated; }
    TXTreeNode *AddNode(TXTreeNode *node) override;
    TXTreeNode *InsertNode(TXTreeNode *node) override;
    TXTreeNode *InsertNodeAfter(TXTreeNode *node) override;
    TXTreeNode *AddNodeReserved(TXTreeNode *) override { return nullptr; }
    TXTreeNode *AddChild(TXTreeNode *node) override;
    TXTreeNode *AddChildReserved(TXTreeNode *) override { return nullptr; }
    void Browse(TXTreeNode *node, IXTreeVisitor *visitor) override;
    void DeleteTree(TXTreeNode *node, IXTreeDeleteHandler *handler) override;
    void DuplicateTree(TXTreeNode *node, IXTreeDuplicateHandler *handler) override;
    void CopyTree(TXTreeNode *source, TXTreeNode *destination, IXTreeCopyHandler *handler) override
    {
        CopyNodes(source, destination, true, handler);
    }
    void CopyChildren(TXTreeNode *source, TXTreeNode *destination, IXTreeCopyHandler *handler) override
    {
        CopyNodes(source, destination, false, handler);
    }
    void MoveTree(TXTreeNode *node, TXTreeNode *newParent, IXTreeMoveHandler *handler) override
    {
        MoveNodes(node, newParent, true, handler);
    }
    void MoveChildren(TXTreeNode *node, TXTreeNode *newParent, IXTreeMoveHandler *handler) override
    {
        MoveNodes(node, newParent, false, handler);
    }
    TXTreeNode *First() override;
    TXTreeNode *Next() override;
    TXTreeNode *Prior() override;
    TXTreeNode *NextLevel() override;
    TXTreeNode *NextSibling() override;
    TXTreeNode *PrevSibling() override;
    TXTreeNode *PrevLevel() override;
    TXTreeNode *Last() override;
    /// A hook for derived engines; nullptr here.
    TXTreeNode *NextMarked(TXTreeNode *) override { return nullptr; }
    /// Deletes every node, roots included; the engine holds no node afterwards.
    void Clear() override;

    // --- non-virtual operations
    /// The node with that ID (one of them when several share it), nullptr when none.
    TXTreeNode *FindNodeByID(int id) override;
    int GetNodeCount() override { return static_cast<int>(m_nodes.size()); }
    TXTreeNode *GetSelected() override { return m_selected; }
    void SetSelected(TXTreeNode *node) override;
    bool GetTreeLoaded() override { return m_treeLoaded; }
    TXTreeNode *GetFirstNode() override { return m_firstNode; }
    TXTreeNode *GetLastNode() override { return m_lastNode; }
    bool IsFirst() const { return m_selected == m_firstNode; }
    bool IsLast() const { return m_selected == m_lastNode; }
    quint16 State() const { return m_state; }
    /// how: 0 assign, 1 add, 2 remove the flags.
    void SetState(quint16 flags, int how);
    void BeginLoad(bool clear) override;
    /// A node with ID id under the node with parentID (-1: top level); a parent not
    /// there yet makes it a spare node awaiting parentID.
    TXTreeNode *AddNodeByID(int id, int parentID) override;
    /// Resolves spare nodes, notifies the adapters and marks the tree loaded.
    void EndLoad() override;
    void BeginMarking() override;
    void EndMarking() override { m_marking = false; }
    TXTreeChildsIterator *CreateChildIterator(TXTreeNode *node) override;
    void SelectNode(TXTreeNode *node) override;
    void SelectByID(int id) override;
    void SelectNodeExcept(TXTreeNode *node, IXGenericAdapter *exceptAdapter) override;
    void SelectByIDExcept(int id, IXGenericAdapter *exceptAdapter) override;
    TXTreeCreationOrder GetCreationOrder() override { return m_creationOrder; }
    void SetCreationOrder(TXTreeCreationOrder order) override { m_creationOrder = order; }
    bool GetCheckChildren() override { return m_checkChildren; }
    void SetCheckChildren(bool value) override { m_checkChildren = value; }
    bool GetAlignSpareToRoot() override { return m_alignSpareToRoot; }
    void SetAlignSpareToRoot(bool value) override { m_alignSpareToRoot = value; }

    TXTreeNode *VirtualRoot() const { return m_virtualRoot; }
    TXTreeNode *SpareRoot() const { return m_spareRoot; }
    TXTreeNode *TmpRoot() const { return m_tmpRoot; }
    bool Marking() const { return m_marking; }
    const std::vector<IXGenericAdapter *> &Adapters() const { return m_adapters; }
    /// Every node of the engine, roots included (in no particular order).
    const std::vector<TXTreeNode *> &Nodes() const { return m_nodes; }

    /// The pre-order successor of node (the virtual root excluded); node when none.
    TXTreeNode *successorOf(TXTreeNode *node) const;
    /// The pre-order predecessor of node; node when none.
    TXTreeNode *predecessorOf(TXTreeNode *node) const;

private:
    friend class TXTreeNode;
    friend class TXTreeNodes;

    /// Moves node under newParent (placed by CreationOrder); nullptr only detaches.
    void setParent(TXTreeNode *node, TXTreeNode *newParent);
    /// Puts child into parent's children by CreationOrder.
    void placeChild(TXTreeNode *parent, TXTreeNode *child);
    TXTreeNode *makeRoot(int id);
    void ensureVirtualRoot();
    void ensureSpareRoot();
    /// Takes node out of every list and frees it, telling the adapters.
    void freeNode(TXTreeNode *node);
    /// Frees node and everything below it, without handlers.
    void freeSubtree(TXTreeNode *node);
    /// Moves every child of from under to, in order.
    void adoptAll(TXTreeNode *from, TXTreeNode *to);
    void registerId(TXTreeNode *node);
    void unregisterId(TXTreeNode *node);
    void recomputeBounds();
    void resetCursors();
    void fire(const TXTreeNodeNotify &event, TXTreeNode *node);
    void copyChildren(TXTreeNode *source, TXTreeNode *destinationParent, IXTreeCopyHandler *copy,
                      IXTreeDuplicateHandler *duplicate);
    /// The node a copy or duplicate handler made, or a plain node the engine adds.
    TXTreeNode *copyOne(TXTreeNode *source, TXTreeNode *destinationParent, IXTreeCopyHandler *copy,
                        IXTreeDuplicateHandler *duplicate, bool asSibling);

    std::vector<TXTreeNode *> m_nodes;
    std::unordered_map<int, TXTreeNode *> m_byId;        // one node per ID
    std::unordered_multimap<int, TXTreeNode *> m_extraIds; // further nodes of a repeated ID
    std::vector<IXGenericAdapter *> m_adapters;
    TXTreeNode *m_virtualRoot = nullptr;
    TXTreeNode *m_spareRoot = nullptr;
    TXTreeNode *m_tmpRoot = nullptr;
    TXTreeNode *m_selected = nullptr;
    TXTreeNode *m_firstNode = nullptr;
    TXTreeNode *m_lastNode = nullptr;
    TXTreeNode *m_firstCreated = nullptr;
    TXTreeNode *m_copyRoot = nullptr;   // the top copy while a copy runs, skipped by the walk
    int m_pendingId = -1;
    bool m_hasPendingId = false;
    qint64 m_highestId = -1;
    TXTreeCreationOrder m_creationOrder = TXTreeCreationOrder::coLast;
    TXTreeNavigationMode m_navigationMode = TXTreeNavigationMode::tnmDepthFirst;
    bool m_checkChildren = true;
    bool m_alignSpareToRoot = false;
    bool m_treeLoaded = false;
    bool m_marking = false;
    bool m_destroying = false;
    bool m_boundsStale = false;
    quint16 m_state = TXTreeState::Idle;
};

/// The engine the query creates; it changes nothing.
class TXDataSetTreeEngine : public TXTreeEngine {
    Q_OBJECT
public:
    using TXTreeEngine::TXTreeEngine;
};
