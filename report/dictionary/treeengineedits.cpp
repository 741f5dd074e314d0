// The engine's structural edits: delete, copy, duplicate, move, clear.
#include "report/dictionary/treeengine.h"

bool TXTreeEngine::DeleteNode(TXTreeNode *node, IXTreeDeleteHandler *handler)
{
    if (!node)
        return false;
    // CheckChildren is tested before the handler, so a node with children is refused without the
    // handler being asked.
    if (m_checkChildren && !node->m_children.isEmpty())
        return false;
    // A refusal leaves the node where it is. Without a handler, any node that passes the
    // CheckChildren test is freed.
    if (handler && !handler->DeleteNode(node))
        return false;
    freeNode(node);
    return true;
}

void TXTreeEngine::DeleteChildren(TXTreeNode *node, IXTreeDeleteHandler *handler)
{
    if (!node)
        return;
    // A child with children is emptied first, then deleted; a deleted child keeps the
    // position (the next moves up), a refused one advances it. A stack keeps deep
    // chains off the call stack.
    struct Frame {
        TXTreeNode *node;
        int pos;
    };
    std::vector<Frame> stack{{node, 0}};
    while (!stack.empty()) {
        Frame &top = stack.back();
        TXTreeNode *child = top.node->m_children.Items(top.pos);
        if (!child) {
            TXTreeNode *done = top.node;
            stack.pop_back();
            // The frame at the bottom is the node passed in, which is only emptied and never
            // deleted here. A finished inner node is deleted, and if that is refused its parent's
            // position moves past it. Example: A has child B, which has children C and D, and the
            // handler refuses C. C's refusal moves B's position to 1, D is deleted, and Items(1)
            // is then empty. B is popped, and with CheckChildren on its delete fails, so A's
            // position becomes 1.
            if (!stack.empty() && !DeleteNode(done, handler))
                ++stack.back().pos;
            continue;
        }
        if (!child->m_children.isEmpty()) {
            stack.push_back({child, 0});
            continue;
        }
        if (!DeleteNode(child, handler))
            ++top.pos;
    }
}

void TXTreeEngine::DeleteTree(TXTreeNode *node, IXTreeDeleteHandler *handler)
{
    SetState(TXTreeState::Deleting, 1);
    // A null node means the whole tree from the virtual root.
    TXTreeNode *target = node ? node : m_virtualRoot;
    if (target) {
        // The selection target is worked out before deleting. It is the next sibling, or the first
        // sibling when the target is last, or the parent when the target is an only child. A node
        // without a parent gives nullptr.
        TXTreeNode *after = nullptr;
        if (TXTreeNode *parent = target->m_parent) {
            if (parent->m_children.Count() > 1) {
                after = parent->m_children.Items(target->GetIndex() + 1);
                if (!after)
                    after = parent->m_children.first();
            } else {
                after = parent;
            }
        }
        DeleteChildren(target, handler);
        DeleteNode(target, handler);
        // While the engine is being destroyed, the selection is neither moved nor announced.
        if (!m_destroying) {
            m_selected = after;
            NotifyAdapters(TXTreeNotifyKind::SelectionMoved);
        }
    }
    if (m_boundsStale)
        recomputeBounds();
    // How 1 adds and how 2 removes only the Deleting flag, so a state set by a caller such as
    // Clear survives.
    SetState(TXTreeState::Deleting, 2);
}

TXTreeNode *TXTreeEngine::copyOne(TXTreeNode *source, TXTreeNode *destinationParent, IXTreeCopyHandler *copy,
                                  IXTreeDuplicateHandler *duplicate, bool asSibling)
{
    TXTreeNode *created = nullptr;
    if (copy)
        copy->CopyNode(source, destinationParent, created);
    else if (duplicate)
        duplicate->DuplicateNode(source, destinationParent, created);
    // A handler may leave created null; the engine then adds a plain node. Every call shown passes
    // asSibling false, so the plain node is a child of destinationParent.
    if (!created)
        created = asSibling ? AddNode(source) : AddChild(destinationParent);
    return created;
}

void TXTreeEngine::copyChildren(TXTreeNode *source, TXTreeNode *destinationParent, IXTreeCopyHandler *copy,
                                IXTreeDuplicateHandler *duplicate)
{
    if (!source || !destinationParent)
        return;
    // Pre-order: each child is copied, then its own children below the copy.
    struct Frame {
        TXTreeNode *source;
        TXTreeNode *copy;
        int pos;
    };
    std::vector<Frame> stack{{source, destinationParent, 0}};
    while (!stack.empty()) {
        Frame &top = stack.back();
        TXTreeNode *child = top.source->m_children.Items(top.pos);
        if (!child) {
            stack.pop_back();
            continue;
        }
        // The position advances before the child's frame is pushed, so when that frame pops the
        // walk goes on with the next sibling.
        ++top.pos;
        // The top copy may sit inside the source (a copy into its own subtree).
        if (child == m_copyRoot)
            continue;
        TXTreeNode *into = top.copy;
        TXTreeNode *made = copyOne(child, into, copy, duplicate, false);
        // The copy becomes the destination parent for this child's own children.
        stack.push_back({child, made, 0});
    }
}

void TXTreeEngine::CopyChildrenTo(TXTreeNode *source, TXTreeNode *destinationParent, IXTreeCopyHandler *handler)
{
    copyChildren(source, destinationParent, handler, nullptr);
}

void TXTreeEngine::DuplicateChildrenTo(TXTreeNode *source, TXTreeNode *destinationParent,
                                       IXTreeDuplicateHandler *handler)
{
    copyChildren(source, destinationParent, nullptr, handler);
}

void TXTreeEngine::CopyNodes(TXTreeNode *source, TXTreeNode *destination, bool withRoot,
                             IXTreeCopyHandler *handler)
{
    if (!source || !destination || source == destination)
        return;
    SetState(TXTreeState::Copying, 0);
    // Copies are built under a temporary root, outside the source. A destination inside the source
    // therefore never grows while the walk runs over it.
    if (!m_tmpRoot)
        m_tmpRoot = makeRoot(TXTreeRootID::Temporary);
    TXTreeNode *into = destination;
    if (withRoot) {
        into = copyOne(source, destination, handler, nullptr, false);
        // Only the top copy can land inside the source during the walk, so only it needs to be
        // skipped.
        m_copyRoot = into;
    }
    CopyChildrenTo(source, m_tmpRoot, handler);
    // The loop runs over a snapshot because setParent removes each child from the temporary root's
    // list.
    for (TXTreeNode *child : m_tmpRoot->m_children.snapshot()) {
        if (handler)
            handler->NodeMoved(child, m_tmpRoot, into);
        setParent(child, into);
    }
    m_copyRoot = nullptr;
    // The temporary root is freed after every copy and made again by the next one.
    if (m_tmpRoot)
        freeNode(m_tmpRoot);
    recomputeBounds();
    SetState(TXTreeState::Idle, 0);
}

void TXTreeEngine::DuplicateTree(TXTreeNode *node, IXTreeDuplicateHandler *handler)
{
    // A root has no parent to take the duplicate.
    if (!node || !node->m_parent)
        return;
    SetState(TXTreeState::Duplicating, 0);
    if (!m_tmpRoot)
        m_tmpRoot = makeRoot(TXTreeRootID::Temporary);
    TXTreeNode *duplicate = nullptr;
    if (handler)
        handler->DuplicateNode(node, m_tmpRoot, duplicate);
    // A duplicate the handler did not make comes from AddNode(node).
    if (!duplicate)
        duplicate = AddNode(node);
    DuplicateChildrenTo(node, duplicate, handler);
    TXTreeNode *parent = node->m_parent;
    // Everything under the temporary root moves to the original's parent, beside the original.
    for (TXTreeNode *child : m_tmpRoot->m_children.snapshot()) {
        if (handler)
            handler->NodeMoved(child, m_tmpRoot, parent);
        setParent(child, parent);
    }
    if (m_tmpRoot)
        freeNode(m_tmpRoot);
    // A duplicate may be the new last node, which IsLast must see.
    recomputeBounds();
    SetState(TXTreeState::Idle, 0);
}

void TXTreeEngine::MoveNodes(TXTreeNode *node, TXTreeNode *newParent, bool withRoot, IXTreeMoveHandler *handler)
{
    if (!node || !newParent)
        return;
    SetState(TXTreeState::Moving, 0);
    // A node moved below itself would leave the tree as a closed loop: it stays.
    if (withRoot) {
        if (!node->Contains(newParent)) {
            if (handler)
                handler->MoveNode(node, node->m_parent, newParent);
            setParent(node, newParent);
        }
    } else {
        // A snapshot is needed because setParent takes each child out of node's list. Each child
        // is checked on its own, so only children whose subtree holds newParent stay.
        for (TXTreeNode *child : node->m_children.snapshot()) {
            if (child->Contains(newParent))
                continue;
            if (handler)
                handler->MoveNode(child, node, newParent);
            setParent(child, newParent);
        }
    }
    recomputeBounds();
    SetState(TXTreeState::Idle, 0);
}

void TXTreeEngine::Clear()
{
    SetState(TXTreeState::Clearing, 1);
    // This deletes from the virtual root without a handler, so CheckChildren alone decides what is
    // refused.
    DeleteTree(nullptr, nullptr);
    // What the whole-tree delete leaves (the spare and temporary roots, nodes a
    // refusal or a detached parent left behind) goes too.
    while (!m_nodes.empty())
        freeSubtree(m_nodes.back());
    m_virtualRoot = m_spareRoot = m_tmpRoot = nullptr;
    m_firstCreated = m_firstNode = m_lastNode = m_selected = nullptr;
    m_byId.clear();
    m_extraIds.clear();
    // With no nodes and the highest ID reset, NextNodeID gives 0 after a Clear unless a pending ID
    // is set.
    m_highestId = -1;
    m_boundsStale = false;
    SetState(TXTreeState::Clearing, 2);
    // Adapters hear Cleared only after the Clearing flag is removed and every pointer is reset.
    NotifyAdapters(TXTreeNotifyKind::Cleared);
}
