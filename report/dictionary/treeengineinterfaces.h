#pragma once
// The interfaces through which tree engines, adapters and edit callbacks reach each
// other, with their identifiers and their operations in slot order after the three of
// the basic interface.
#include "platform/data/basicinterface.h"
#include "report/dictionary/datalayertypes.h"

#include <QFlags>
#include <QVariant>

#include <functional>

class TXTreeNode;
class TXTreeChildsIterator;
class IXTreeEngine;

/// Where a new child goes among its siblings.
enum class TXTreeCreationOrder { coFirst, coLast, coOrderUp, coOrderDown };
/// How Next and Browse walk.
enum class TXTreeNavigationMode { tnmDepthFirst, tnmBreadthFirst, tnmMarked };
/// What an adapter keeps in step; the engine notifies only adapters holding tukDataFromTree.
enum class TXTreeUpdateKind { tukTreeFromData = 1, tukDataFromTree = 2, tukKeepUpdated = 4 };
using TXTreeUpdateKinds = QFlags<TXTreeUpdateKind>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TXTreeUpdateKinds)
/// Stored only; loading always reads every record.
enum class TXTreeDataSetLoadMode { txdsLoadAllRecords, txdsLoadWhenSelected };

/// The engine's State flags (a set in 16 bits).
namespace TXTreeState {
enum : quint16 {
    Idle = 1, Deleting = 2, Loading = 4, Browsing = 8, Clearing = 16,
    Resolving = 32, Copying = 64, Moving = 128, Duplicating = 256,
};
}

/// Kinds of the engine's adapter notifications.
enum class TXTreeNotifyKind { Cleared = 0, SelectionMoved = 1, Loaded = 2, Updated = 3 };

/// Fixed IDs of the three roots.
namespace TXTreeRootID {
constexpr int Virtual = -2;
constexpr int Spare = -3;
constexpr int Temporary = -4;
}

// Event types; Sender is the engine or the adapter firing.
using TXTreeNotify = std::function<void(QObject *Sender)>;
using TXTreeNodeNotify = std::function<void(QObject *Sender, TXTreeNode *Node)>;
using TXTreeNodeAskNotify = std::function<void(QObject *Sender, TXTreeNode *Node, bool &CanPerform)>;
using TXTreeNodesAskNotify =
    std::function<void(QObject *Sender, TXTreeNode *SourceNode, TXTreeNode *DestNode, bool &CanPerform)>;
using TXTreeNodesNotify = std::function<void(QObject *Sender, TXTreeNode *SourceNode, TXTreeNode *DestNode)>;
using TXTreeMoveNodeNotify =
    std::function<void(QObject *Sender, TXTreeNode *Node, TXTreeNode *OldParen, TXTreeNode *NewParent)>;
using TXTreeIDsNodeAskNotify = std::function<void(QObject *Sender, const QVariant &NodeID, bool &CanPerform)>;
using TXTreeIDsNodeNotify = std::function<void(QObject *Sender, const QVariant &NodeID)>;
using TXTreeIDsNodesAskNotify =
    std::function<void(QObject *Sender, const QVariant &SourceID, const QVariant &DestID, bool &CanPerform)>;
using TXTreeIDsNodesNotify =
    std::function<void(QObject *Sender, const QVariant &SourceID, const QVariant &DestID)>;
using TXTreeIDsMoveNodeNotify = std::function<void(QObject *Sender, const QVariant &NodeID,
                                                   const QVariant &OldParentID, const QVariant &NewParentID)>;

/// Decides whether a node of a delete may go.
class IXTreeDeleteHandler : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{44219B84-70B2-4E47-AA57-6CFB445D88DB}")); }
    /// True: the node may go.
    virtual bool DeleteNode(TXTreeNode *node) = 0;
};

/// Hears each node of a move; the engine moves the node whatever it answers.
class IXTreeMoveHandler : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{51C1529E-A26C-4293-BB50-C6DA7825A515}")); }
    virtual bool MoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) = 0;
};

/// Makes the copy of each node of a copy (newNode left nullptr: the engine adds a plain node).
class IXTreeCopyHandler : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{230DBBF2-E33E-4F75-B8B9-6A3FD573B016}")); }
    virtual void CopyNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode) = 0;
    /// A copy leaves the temporary root for its real parent.
    virtual void NodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) = 0;
};

/// As the copy handler, for a duplication.
class IXTreeDuplicateHandler : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{62C26726-888E-4D31-B119-4D3AA234C416}")); }
    virtual void DuplicateNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode) = 0;
    virtual void NodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) = 0;
};

/// The visitor of Browse (reached only through a typed reference).
class IXTreeVisitor : public virtual data::IInterface {
public:
    virtual void BeginBrowse() = 0;
    virtual void EndBrowse() = 0;
    virtual void EnterLevel() = 0;
    virtual void LeaveLevel() = 0;
    virtual void VisitNode(TXTreeNode *node) = 0;
};

/// What an engine hears and asks of the adapters registered with it (TXTreeGenericAdapter).
class IXGenericAdapter : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{8C028F9D-C91A-4740-8162-2ECAF4CA8A72}")); }
    virtual void SetTreeEngine(IXTreeEngine *engine) = 0;
    virtual IXTreeEngine *GetTreeEngine() = 0;
    virtual QObject *GetSourceObject() = 0;
    virtual void SetSourceObject(QObject *source) = 0;
    virtual bool GetAutoSynchro() = 0;
    virtual void SetAutoSynchro(bool value) = 0;
    virtual TXTreeNodeNotify GetOnAddNode() = 0;
    virtual void SetOnAddNode(TXTreeNodeNotify handler) = 0;
    virtual TXTreeNodeNotify GetOnDeleteNode() = 0;
    virtual void SetOnDeleteNode(TXTreeNodeNotify handler) = 0;
    virtual TXTreeUpdateKinds GetUpdateKinds() = 0;
    virtual void SetUpdateKinds(TXTreeUpdateKinds kinds) = 0;
    virtual TXTreeNodeNotify GetOnChangeSelection() = 0;
    virtual void SetOnChangeSelection(TXTreeNodeNotify handler) = 0;
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual bool GetCopyData() = 0;
    virtual void SetCopyData(bool value) = 0;
    virtual void LoadTree() = 0;
    virtual void SynchronizeData() = 0;
    virtual void DeleteTree(TXTreeNode *node) = 0;
    virtual void DuplicateTree(TXTreeNode *node) = 0;
    virtual void CopyTree(TXTreeNode *source, TXTreeNode *destination) = 0;
    virtual void CopyChildren(TXTreeNode *source, TXTreeNode *destination) = 0;
    virtual void MoveTree(TXTreeNode *node, TXTreeNode *newParent) = 0;
    virtual void MoveChildren(TXTreeNode *node, TXTreeNode *newParent) = 0;
    virtual void BeforeDeleteNode(TXTreeNode *node) = 0;
    virtual void DoDeleteNode(TXTreeNode *node) = 0;
    virtual void AfterDeleteNode(TXTreeNode *node) = 0;
    virtual void BeforeCopyNode(TXTreeNode *source, TXTreeNode *newNode) = 0;
    virtual void DoCopyNode(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode) = 0;
    virtual void AfterCopyNode(TXTreeNode *source, TXTreeNode *newNode) = 0;
    virtual void BeforeMoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) = 0;
    virtual void DoMoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) = 0;
    virtual void AfterMoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent) = 0;
    virtual void SelectionChanged() = 0;
    virtual void TreeCleared() = 0;
    virtual void TreeLoaded() = 0;
    virtual void TreeUpdated() = 0;
    virtual void Synchronize() = 0;
    virtual void NotifyNodeAdded(TXTreeNode *node) = 0;
    virtual void NotifyNodeDeleted(TXTreeNode *node) = 0;
};

/// The tree engine as adapters and the query reach it (TXTreeEngine).
class IXTreeEngine : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{133FDAE0-6E7C-4E62-B2C8-880CC4AD2A8C}")); }
    virtual QObject *GetEngine() = 0;
    virtual bool GetEngineInterface(IXTreeEngine *&intf) = 0;
    /// Registers a node joining a list; answers its position + 1 when already known, else 0.
    virtual int NodeAdded(TXTreeNode *node) = 0;
    virtual void NodeRemoved(TXTreeNode *node) = 0;
    virtual void RegisterAdapter(IXGenericAdapter *adapter) = 0;
    virtual void UnregisterAdapter(IXGenericAdapter *adapter) = 0;
    virtual TXTreeNode *FindNodeByID(int id) = 0;
    virtual int GetNodeCount() = 0;
    virtual TXTreeNode *GetSelected() = 0;
    virtual void SetSelected(TXTreeNode *node) = 0;
    virtual int NextNodeID() = 0;
    virtual TXTreeNode *GetFirstCreated() = 0;
    virtual bool GetTreeLoaded() = 0;
    virtual TXTreeNode *GetLastNode() = 0;
    virtual TXTreeNode *GetFirstNode() = 0;
    virtual TXTreeCreationOrder GetCreationOrder() = 0;
    virtual void SetCreationOrder(TXTreeCreationOrder order) = 0;
    virtual bool GetCheckChildren() = 0;
    virtual void SetCheckChildren(bool value) = 0;
    virtual bool GetAlignSpareToRoot() = 0;
    virtual void SetAlignSpareToRoot(bool value) = 0;
    virtual TXTreeNode *AddNode(TXTreeNode *node) = 0;
    virtual TXTreeNode *InsertNode(TXTreeNode *node) = 0;
    virtual TXTreeNode *InsertNodeAfter(TXTreeNode *node) = 0;
    virtual TXTreeNode *AddNodeReserved(TXTreeNode *node) = 0;
    virtual TXTreeNode *AddChild(TXTreeNode *node) = 0;
    virtual TXTreeNode *AddChildReserved(TXTreeNode *node) = 0;
    virtual void Browse(TXTreeNode *node, IXTreeVisitor *visitor) = 0;
    virtual void DeleteTree(TXTreeNode *node, IXTreeDeleteHandler *handler) = 0;
    virtual void DuplicateTree(TXTreeNode *node, IXTreeDuplicateHandler *handler) = 0;
    virtual void CopyTree(TXTreeNode *source, TXTreeNode *destination, IXTreeCopyHandler *handler) = 0;
    virtual void CopyChildren(TXTreeNode *source, TXTreeNode *destination, IXTreeCopyHandler *handler) = 0;
    virtual void MoveTree(TXTreeNode *node, TXTreeNode *newParent, IXTreeMoveHandler *handler) = 0;
    virtual void MoveChildren(TXTreeNode *node, TXTreeNode *newParent, IXTreeMoveHandler *handler) = 0;
    virtual TXTreeNode *First() = 0;
    virtual TXTreeNode *Next() = 0;
    virtual TXTreeNode *Prior() = 0;
    virtual TXTreeNode *NextLevel() = 0;
    virtual TXTreeNode *NextSibling() = 0;
    virtual TXTreeNode *PrevSibling() = 0;
    virtual TXTreeNode *PrevLevel() = 0;
    virtual TXTreeNode *Last() = 0;
    virtual TXTreeNode *NextMarked(TXTreeNode *node) = 0;
    /// A new iterator over node's children; the caller owns it.
    virtual TXTreeChildsIterator *CreateChildIterator(TXTreeNode *node) = 0;
    virtual void BeginLoad(bool clear) = 0;
    virtual TXTreeNode *AddNodeByID(int id, int parentID) = 0;
    virtual void EndLoad() = 0;
    virtual void BeginMarking() = 0;
    virtual void EndMarking() = 0;
    virtual void Clear() = 0;
    virtual void SelectNodeExcept(TXTreeNode *node, IXGenericAdapter *exceptAdapter) = 0;
    virtual void SelectByIDExcept(int id, IXGenericAdapter *exceptAdapter) = 0;
    virtual void SelectNode(TXTreeNode *node) = 0;
    virtual void SelectByID(int id) = 0;
};

/// The dataset tree adapter (TXTreeDataSetAdapter); keys are variants.
class IXTreeDataSetAdapter : public virtual IXGenericAdapter {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{E7D04977-CEB4-420A-AC74-EEC3F4463D0B}")); }
    virtual void DuplicateTreeByKey(const QVariant &key) = 0;
    virtual void CopyTreeByKey(const QVariant &sourceKey, const QVariant &destinationKey) = 0;
    virtual void MoveTreeByKey(const QVariant &key, const QVariant &newParentKey) = 0;
    virtual void CopyChildrenByKey(const QVariant &sourceKey, const QVariant &destinationKey) = 0;
    virtual void MoveChildrenByKey(const QVariant &key, const QVariant &newParentKey) = 0;
    /// Reserved; does nothing.
    virtual void ReservedByKey() = 0;
    virtual void AfterScroll() = 0;
    virtual void NewRecord() = 0;
};
