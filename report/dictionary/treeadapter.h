#pragma once
// The generic tree adapter: binds a tree engine to some data. It registers with the
// engine to hear selection moves and node arrivals and departures, and runs the
// engine's edits with itself as the callback, so that every node of an edit passes
// through an Ask, a Before, a Do and an After step. The Do steps are empty here; a
// derived adapter changes its data there.
#include "platform/components/component.h"
#include "report/dictionary/treeengineinterfaces.h"

#include <QPointer>

#include <vector>

/// Gives the copy handler's NodeMoved its own name, so that one class can be a copy
/// and a duplicate handler at once.
class TXTreeCopyHandlerFace : public IXTreeCopyHandler {
public:
    void NodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) final
    {
        CopyNodeMoved(node, oldParent, newParent);
    }
    virtual void CopyNodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) = 0;
};

/// The same for the duplicate handler.
class TXTreeDuplicateHandlerFace : public IXTreeDuplicateHandler {
public:
    void NodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) final
    {
        DuplicateNodeMoved(node, oldParent, newParent);
    }
    virtual void DuplicateNodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) = 0;
};

/// The adapter's published events (a struct of their own: several share their names
/// with the adapter's step operations). IDs travel as integer variants.
struct TXTreeAdapterEvents {
    TXTreeNotify BeforeDeleteTree, AfterDeleteTree, BeforeCopyTree, AfterCopyTree, BeforeMoveTree, AfterMoveTree,
        BeforeDuplicateTree, AfterDuplicateTree;
    TXTreeNodeAskNotify AskDeleteNode;
    TXTreeNodeNotify BeforeDeleteNode, AfterDeleteNode;
    TXTreeNodesAskNotify AskCopyNode;
    TXTreeNodesNotify BeforeCopyNode, AfterCopyNode;
    TXTreeNodeAskNotify AskMoveNode;
    TXTreeMoveNodeNotify BeforeMoveNode, AfterMoveNode;
    TXTreeNodesAskNotify AskDuplicateNode;
    TXTreeNodesNotify BeforeDuplicateNode, AfterDuplicateNode;
    TXTreeIDsNodeAskNotify AskDeleteNodeIDs;
    TXTreeIDsNodeNotify BeforeDeleteNodeIDs, AfterDeleteNodeIDs;
    TXTreeIDsNodesAskNotify AskCopyNodeIDs;
    TXTreeIDsNodesNotify BeforeCopyNodeIDs, AfterCopyNodeIDs;
    TXTreeIDsNodeAskNotify AskMoveNodeIDs;
    TXTreeIDsMoveNodeNotify BeforeMoveNodeIDs, AfterMoveNodeIDs;
    TXTreeIDsNodesAskNotify AskDuplicateNodeIDs;
    TXTreeIDsNodesNotify BeforeDuplicateNodeIDs, AfterDuplicateNodeIDs;
};

/// The generic adapter. Borrows its engine (dropped when the engine goes away) and
/// unregisters from every engine it registered with when it is destroyed.
class TXTreeGenericAdapter : public components::Component,
                             public virtual IXGenericAdapter,
                             public IXTreeDeleteHandler,
                             public IXTreeMoveHandler,
                             public TXTreeCopyHandlerFace,
                             public TXTreeDuplicateHandlerFace {
    Q_OBJECT
    Q_PROPERTY(bool AutoSynchro READ GetAutoSynchro WRITE SetAutoSynchro)
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)
    Q_PROPERTY(bool CopyData READ GetCopyData WRITE SetCopyData)
public:
    explicit TXTreeGenericAdapter(QObject *owner = nullptr);
    ~TXTreeGenericAdapter() override;

    bool QueryInterface(const QUuid &iid, void **out) override;

    TXTreeAdapterEvents Events;

    // --- IXGenericAdapter
    /// Stores the engine (nothing when it is the same), watches it and runs Synchronize;
    /// a previous engine keeps the registration it had.
    void SetTreeEngine(IXTreeEngine *engine) override;
    IXTreeEngine *GetTreeEngine() override { return m_engine; }
    /// Nothing here; derived adapters name their data.
    QObject *GetSourceObject() override { return nullptr; }
    void SetSourceObject(QObject *) override {}
    bool GetAutoSynchro() override { return m_autoSynchro; }
    /// Stores and runs Synchronize.
    void SetAutoSynchro(bool value) override;
    TXTreeNodeNotify GetOnAddNode() override { return m_onAddNode; }
    void SetOnAddNode(TXTreeNodeNotify handler) override { m_onAddNode = std::move(handler); }
    TXTreeNodeNotify GetOnDeleteNode() override { return m_onDeleteNode; }
    void SetOnDeleteNode(TXTreeNodeNotify handler) override { m_onDeleteNode = std::move(handler); }
    TXTreeUpdateKinds GetUpdateKinds() override { return m_updateKinds; }
    void SetUpdateKinds(TXTreeUpdateKinds kinds) override { m_updateKinds = kinds; }
    /// Stored and offered; no operation of the adapter fires it.
    TXTreeNodeNotify GetOnChangeSelection() override { return m_onChangeSelection; }
    void SetOnChangeSelection(TXTreeNodeNotify handler) override { m_onChangeSelection = std::move(handler); }
    bool GetEnabled() override { return m_enabled; }
    void SetEnabled(bool value) override { m_enabled = value; }
    bool GetCopyData() override { return m_copyData; }
    void SetCopyData(bool value) override { m_copyData = value; }
    void LoadTree() override {}
    void SynchronizeData() override {}
    /// Whole edits: the Before event, the engine's edit with this adapter as its
    /// handler, the After event; nothing without an engine or the nodes needed.
    void DeleteTree(TXTreeNode *node) override;
    void DuplicateTree(TXTreeNode *node) override;
    void CopyTree(TXTreeNode *source, TXTreeNode *destination) override;
    void CopyChildren(TXTreeNode *source, TXTreeNode *destination) override;
    void MoveTree(TXTreeNode *node, TXTreeNode *newParent) override;
    void MoveChildren(TXTreeNode *node, TXTreeNode *newParent) override;
    void BeforeDeleteNode(TXTreeNode *node) override;
    void DoDeleteNode(TXTreeNode *) override {}
    void AfterDeleteNode(TXTreeNode *node) override;
    void BeforeCopyNode(TXTreeNode *source, TXTreeNode *newNode) override;
    void DoCopyNode(TXTreeNode *, TXTreeNode *, TXTreeNode *&) override {}
    void AfterCopyNode(TXTreeNode *source, TXTreeNode *newNode) override;
    void BeforeMoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) override;
    void DoMoveNode(TXTreeNode *, TXTreeNode *, TXTreeNode *) override {}
    void AfterMoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) override;
    void SelectionChanged() override {}
    void TreeCleared() override {}
    void TreeLoaded() override {}
    void TreeUpdated() override {}
    /// Registers with the engine when AutoSynchro, else unregisters; nothing without one.
    void Synchronize() override;
    /// Fires OnAddNode when Enabled.
    void NotifyNodeAdded(TXTreeNode *node) override;
    /// Fires OnDeleteNode when Enabled.
    void NotifyNodeDeleted(TXTreeNode *node) override;

    // --- the node sequences
    /// Ask, then Before, Do and After; true when the node may go.
    virtual bool DeleteNodeHandler(TXTreeNode *node);
    virtual void CopyNodeHandler(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode);
    /// Runs DoMoveNode.
    void DuplicateNodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) override;
    virtual void DuplicateNodeHandler(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode);
    /// Both Ask events with one CanPerform; answers it.
    virtual bool AskDeleteNode(TXTreeNode *node);
    virtual bool AskCopyNode(TXTreeNode *source, TXTreeNode *newNode);
    virtual bool AskMoveNode(TXTreeNode *node);
    virtual bool AskDuplicateNode(TXTreeNode *source, TXTreeNode *newNode);
    virtual void BeforeDuplicateNode(TXTreeNode *source, TXTreeNode *newNode);
    /// Empty here; the dataset adapter copies the record.
    virtual void DoDuplicateNode(TXTreeNode *, TXTreeNode *, TXTreeNode *&) {}
    virtual void AfterDuplicateNode(TXTreeNode *source, TXTreeNode *newNode);
    /// Runs Synchronize once the component is complete.
    virtual void Loaded() { Synchronize(); }

    // --- the handler interfaces
    bool DeleteNode(TXTreeNode *node) override { return DeleteNodeHandler(node); }
    /// Ask, then Before, Do and After; answers whether it was allowed.
    bool MoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) override;
    void CopyNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode) override
    {
        CopyNodeHandler(source, destinationParent, newNode);
    }
    /// Runs DoMoveNode.
    void CopyNodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) override
    {
        DoMoveNode(node, oldParent, newParent);
    }
    void DuplicateNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode) override
    {
        DuplicateNodeHandler(source, destinationParent, newNode);
    }

protected:
    void notification(QObject *component, components::Operation operation) override;
    /// The node's ID as an integer variant; Empty for no node.
    static QVariant idOf(const TXTreeNode *node);
    static void fire(const TXTreeNotify &event, QObject *sender)
    {
        if (event)
            event(sender);
    }

private:
    IXTreeEngine *m_engine = nullptr;
    QPointer<QObject> m_engineObject;
    // Engines this adapter registered with, so that it can leave them when it goes.
    std::vector<std::pair<QPointer<QObject>, IXTreeEngine *>> m_registeredWith;
    TXTreeNodeNotify m_onAddNode, m_onDeleteNode, m_onChangeSelection;
    TXTreeUpdateKinds m_updateKinds = TXTreeUpdateKind::tukTreeFromData | TXTreeUpdateKind::tukDataFromTree
                                      | TXTreeUpdateKind::tukKeepUpdated;
    bool m_autoSynchro = true;
    bool m_enabled = true;
    bool m_copyData = true;
};
