/*
 * Carries out the generic adapter's side of a tree engine. SetTreeEngine and Synchronize keep the
 * adapter registered with its engine, and each engine it joined is recorded so that the destructor
 * can leave it. Component notifications drop the engine when it is removed. A whole edit fires a
 * Before event, runs the engine's edit with the adapter as handler, then fires an After event. The
 * per-node entries (DeleteNode, CopyNode, DuplicateNode, MoveNode) each run Ask, Before, Do and
 * After, and every step fires a node event followed by an ID event carrying IDs as variants.
 */
#include "report/dictionary/treeadapter.h"

#include "report/dictionary/treeenginenodes.h"

TXTreeGenericAdapter::TXTreeGenericAdapter(QObject *owner) : components::Component(owner) {}

// Only entries whose engine object still exists are visited; a QPointer nulled by the engine's
// destruction skips the call through the stale interface pointer.
TXTreeGenericAdapter::~TXTreeGenericAdapter()
{
    // A freed adapter left registered would be called by the engine's next move.
    for (auto &[object, engine] : m_registeredWith)
        if (object)
            engine->UnregisterAdapter(this);
}

// Each static_cast gives the address of the matching base subobject, which differs per base under
// multiple inheritance, so callers must use the pointer written to out. On an unknown iid, out is
// left untouched.
bool TXTreeGenericAdapter::QueryInterface(const QUuid &iid, void **out)
{
    if (iid == IXGenericAdapter::iid())
        *out = static_cast<IXGenericAdapter *>(this);
    else if (iid == IXTreeDeleteHandler::iid())
        *out = static_cast<IXTreeDeleteHandler *>(this);
    else if (iid == IXTreeMoveHandler::iid())
        *out = static_cast<IXTreeMoveHandler *>(this);
    else if (iid == IXTreeCopyHandler::iid())
        *out = static_cast<IXTreeCopyHandler *>(this);
    else if (iid == IXTreeDuplicateHandler::iid())
        *out = static_cast<IXTreeDuplicateHandler *>(this);
    else
        return false;
    return true;
}

QVariant TXTreeGenericAdapter::idOf(const TXTreeNode *node)
{
    return node ? QVariant(node->GetID()) : QVariant();
}

void TXTreeGenericAdapter::SetTreeEngine(IXTreeEngine *engine)
{
    // Setting the same engine again returns here, so Synchronize does not run.
    if (engine == m_engine)
        return;
    m_engine = engine;
    m_engineObject = engine ? engine->GetEngine() : nullptr;
    if (m_engineObject) {
        // Asks to be told when the engine object is removed, and asks a component engine to be
        // told of the adapter's removal in turn.
        freeNotification(m_engineObject);
        if (auto *other = qobject_cast<components::Component *>(m_engineObject.data()))
            other->freeNotification(this);
    }
    Synchronize();
}

void TXTreeGenericAdapter::notification(QObject *component, components::Operation operation)
{
    components::Component::notification(component, operation);
    // The first test catches the engine's own removal. The second covers a removal reported after
    // the QPointer already went null, when data() no longer equals the component.
    if (operation == components::Operation::Remove && component == m_engineObject.data())
        m_engine = nullptr;
    if (operation == components::Operation::Remove && !m_engineObject)
        m_engine = nullptr;
}

void TXTreeGenericAdapter::SetAutoSynchro(bool value)
{
    m_autoSynchro = value;
    Synchronize();
}

void TXTreeGenericAdapter::Synchronize()
{
    // Both are needed: m_engineObject can go null while m_engine still holds the raw interface.
    if (!m_engine || !m_engineObject)
        return;
    if (m_autoSynchro) {
        // RegisterAdapter ignores repeats, so calling it on every Synchronize is harmless; the
        // record below is kept once per live engine.
        m_engine->RegisterAdapter(this);
        // Entries whose engine object died no longer match and stay in the list; the destructor
        // skips them.
        for (const auto &entry : m_registeredWith)
            if (entry.second == m_engine && entry.first)
                return;
        m_registeredWith.emplace_back(m_engineObject, m_engine);
    } else {
        // The record in m_registeredWith stays. The destructor's later UnregisterAdapter finds
        // nothing to erase and leaves the engine's list unchanged.
        m_engine->UnregisterAdapter(this);
    }
}

void TXTreeGenericAdapter::NotifyNodeAdded(TXTreeNode *node)
{
    // Enabled=false silences the adapter without unregistering it.
    if (m_enabled && m_onAddNode)
        m_onAddNode(this, node);
}

void TXTreeGenericAdapter::NotifyNodeDeleted(TXTreeNode *node)
{
    if (m_enabled && m_onDeleteNode)
        m_onDeleteNode(this, node);
}

// --- whole edits

void TXTreeGenericAdapter::DeleteTree(TXTreeNode *node)
{
    if (!m_engine || !node)
        return;
    // The After event fires once the engine call returns, whatever the per-node answers were,
    // since they do not reach this level.
    fire(Events.BeforeDeleteTree, this);
    m_engine->DeleteTree(node, this);
    fire(Events.AfterDeleteTree, this);
}

void TXTreeGenericAdapter::DuplicateTree(TXTreeNode *node)
{
    if (!m_engine || !node)
        return;
    fire(Events.BeforeDuplicateTree, this);
    m_engine->DuplicateTree(node, this);
    fire(Events.AfterDuplicateTree, this);
}

void TXTreeGenericAdapter::CopyTree(TXTreeNode *source, TXTreeNode *destination)
{
    if (!m_engine || !source || !destination)
        return;
    fire(Events.BeforeCopyTree, this);
    m_engine->CopyTree(source, destination, this);
    fire(Events.AfterCopyTree, this);
}

void TXTreeGenericAdapter::CopyChildren(TXTreeNode *source, TXTreeNode *destination)
{
    if (!m_engine || !source || !destination)
        return;
    // Copying only the children reuses the CopyTree events, so handlers see the same pair for both
    // edits.
    fire(Events.BeforeCopyTree, this);
    m_engine->CopyChildren(source, destination, this);
    fire(Events.AfterCopyTree, this);
}

void TXTreeGenericAdapter::MoveTree(TXTreeNode *node, TXTreeNode *newParent)
{
    if (!m_engine || !node || !newParent)
        return;
    fire(Events.BeforeMoveTree, this);
    m_engine->MoveTree(node, newParent, this);
    fire(Events.AfterMoveTree, this);
}

void TXTreeGenericAdapter::MoveChildren(TXTreeNode *node, TXTreeNode *newParent)
{
    if (!m_engine || !node || !newParent)
        return;
    // Moving only the children reuses the MoveTree events.
    fire(Events.BeforeMoveTree, this);
    m_engine->MoveChildren(node, newParent, this);
    fire(Events.AfterMoveTree, this);
}

// --- delete sequence

bool TXTreeGenericAdapter::AskDeleteNode(TXTreeNode *node)
{
    // The flag starts allowed, so with neither handler set the answer is true. The node event runs
    // first, then the ID event gets the same flag, so the ID handler has the last word.
    bool canPerform = true;
    if (Events.AskDeleteNode)
        Events.AskDeleteNode(this, node, canPerform);
    if (Events.AskDeleteNodeIDs)
        Events.AskDeleteNodeIDs(this, idOf(node), canPerform);
    return canPerform;
}

void TXTreeGenericAdapter::BeforeDeleteNode(TXTreeNode *node)
{
    if (Events.BeforeDeleteNode)
        Events.BeforeDeleteNode(this, node);
    if (Events.BeforeDeleteNodeIDs)
        Events.BeforeDeleteNodeIDs(this, idOf(node));
}

void TXTreeGenericAdapter::AfterDeleteNode(TXTreeNode *node)
{
    if (Events.AfterDeleteNode)
        Events.AfterDeleteNode(this, node);
    if (Events.AfterDeleteNodeIDs)
        Events.AfterDeleteNodeIDs(this, idOf(node));
}

bool TXTreeGenericAdapter::DeleteNodeHandler(TXTreeNode *node)
{
    if (!AskDeleteNode(node))
        return false;
    BeforeDeleteNode(node);
    DoDeleteNode(node);
    AfterDeleteNode(node);
    return true;
}

// --- copy sequence

bool TXTreeGenericAdapter::AskCopyNode(TXTreeNode *source, TXTreeNode *newNode)
{
    bool canPerform = true;
    if (Events.AskCopyNode)
        Events.AskCopyNode(this, source, newNode, canPerform);
    if (Events.AskCopyNodeIDs)
        Events.AskCopyNodeIDs(this, idOf(source), QVariant(0), canPerform);
    return canPerform;
}

void TXTreeGenericAdapter::BeforeCopyNode(TXTreeNode *source, TXTreeNode *newNode)
{
    if (Events.BeforeCopyNode)
        Events.BeforeCopyNode(this, source, newNode);
    // The copy does not exist yet: 1 stands for it.
    if (Events.BeforeCopyNodeIDs)
        Events.BeforeCopyNodeIDs(this, idOf(source), QVariant(1));
}

void TXTreeGenericAdapter::AfterCopyNode(TXTreeNode *source, TXTreeNode *newNode)
{
    if (Events.AfterCopyNode)
        Events.AfterCopyNode(this, source, newNode);
    // Reports the copy's real ID, read after DoCopyNode may have set newNode; with newNode still
    // null the ID is 0.
    if (Events.AfterCopyNodeIDs)
        Events.AfterCopyNodeIDs(this, idOf(source), newNode ? QVariant(newNode->GetID()) : QVariant(0));
}

void TXTreeGenericAdapter::CopyNodeHandler(TXTreeNode *source, TXTreeNode *destinationParent, TXTreeNode *&newNode)
{
    // A refusal returns before any Before event and leaves newNode as the caller passed it.
    if (!AskCopyNode(source, newNode))
        return;
    BeforeCopyNode(source, newNode);
    // DoCopyNode takes newNode by reference and may set it, and AfterCopyNode reads it afterwards,
    // so the order matters. Do is empty here, so a null newNode stays null and AfterCopyNodeIDs
    // reports 0.
    DoCopyNode(source, destinationParent, newNode);
    AfterCopyNode(source, newNode);
}

// --- duplicate sequence

bool TXTreeGenericAdapter::AskDuplicateNode(TXTreeNode *source, TXTreeNode *newNode)
{
    bool canPerform = true;
    if (Events.AskDuplicateNode)
        Events.AskDuplicateNode(this, source, newNode, canPerform);
    if (Events.AskDuplicateNodeIDs)
        Events.AskDuplicateNodeIDs(this, idOf(source), QVariant(0), canPerform);
    return canPerform;
}

void TXTreeGenericAdapter::BeforeDuplicateNode(TXTreeNode *source, TXTreeNode *newNode)
{
    if (Events.BeforeDuplicateNode)
        Events.BeforeDuplicateNode(this, source, newNode);
    if (Events.BeforeDuplicateNodeIDs)
        Events.BeforeDuplicateNodeIDs(this, idOf(source), QVariant(1));
}

void TXTreeGenericAdapter::AfterDuplicateNode(TXTreeNode *source, TXTreeNode *newNode)
{
    if (Events.AfterDuplicateNode)
        Events.AfterDuplicateNode(this, source, newNode);
    if (Events.AfterDuplicateNodeIDs)
        Events.AfterDuplicateNodeIDs(this, idOf(source), newNode ? QVariant(newNode->GetID()) : QVariant(0));
}

void TXTreeGenericAdapter::DuplicateNodeHandler(TXTreeNode *source, TXTreeNode *destinationParent,
                                                TXTreeNode *&newNode)
{
    // Same order as the copy sequence: DoDuplicateNode may set newNode before AfterDuplicateNode
    // reports it.
    if (!AskDuplicateNode(source, newNode))
        return;
    BeforeDuplicateNode(source, newNode);
    DoDuplicateNode(source, destinationParent, newNode);
    AfterDuplicateNode(source, newNode);
}

void TXTreeGenericAdapter::DuplicateNodeMoved(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent)
{
    // A node moved during a duplicate goes straight to DoMoveNode, without the Ask, Before and
    // After move events that MoveNode fires.
    DoMoveNode(node, oldParent, newParent);
}

// --- move sequence

bool TXTreeGenericAdapter::AskMoveNode(TXTreeNode *node)
{
    // Same shape as AskDeleteNode: one flag, node event first, then ID event.
    bool canPerform = true;
    if (Events.AskMoveNode)
        Events.AskMoveNode(this, node, canPerform);
    if (Events.AskMoveNodeIDs)
        Events.AskMoveNodeIDs(this, idOf(node), canPerform);
    return canPerform;
}

void TXTreeGenericAdapter::BeforeMoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent)
{
    if (Events.BeforeMoveNode)
        Events.BeforeMoveNode(this, node, oldParent, newParent);
    // A null parent, such as a missing oldParent, reaches the ID event as an empty variant through
    // idOf.
    if (Events.BeforeMoveNodeIDs)
        Events.BeforeMoveNodeIDs(this, idOf(node), idOf(oldParent), idOf(newParent));
}

void TXTreeGenericAdapter::AfterMoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent)
{
    if (Events.AfterMoveNode)
        Events.AfterMoveNode(this, node, oldParent, newParent);
    if (Events.AfterMoveNodeIDs)
        Events.AfterMoveNodeIDs(this, idOf(node), idOf(oldParent), idOf(newParent));
}

bool TXTreeGenericAdapter::MoveNode(TXTreeNode *node, TXTreeNode *oldParent, TXTreeNode *newParent)
{
    // A refused move returns false before Before, Do or After runs.
    if (!AskMoveNode(node))
        return false;
    BeforeMoveNode(node, oldParent, newParent);
    DoMoveNode(node, oldParent, newParent);
    AfterMoveNode(node, oldParent, newParent);
    return true;
}
