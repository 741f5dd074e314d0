// The engine's moves in tree order and its Browse walk.
#include "report/dictionary/treeengine.h"

// Pre-order successor: the first child, or else the next sibling of the nearest ancestor that has
// one. For example, a leaf A2 that is A's last child climbs to A and answers A's next sibling B.
TXTreeNode *TXTreeEngine::successorOf(TXTreeNode *node) const
{
    if (TXTreeNode *child = node->m_children.first())
        return child;
    // The climb stops at the virtual root, or at a parentless root, without looking at siblings
    // above it.
    for (TXTreeNode *step = node; step != m_virtualRoot && step->m_parent; step = step->m_parent) {
        if (TXTreeNode *sibling = step->m_parent->m_children.Items(step->GetIndex() + 1))
            return sibling;
    }
    // With no successor the node itself is answered, so Next on the last node leaves the selection
    // where it is.
    return node;
}

TXTreeNode *TXTreeEngine::predecessorOf(TXTreeNode *node) const
{
    TXTreeNode *parent = node->m_parent;
    if (!parent)
        return node;
    const int index = node->GetIndex();
    if (index > 0) {
        // The previous sibling's deepest last descendant precedes the node in pre-order.
        TXTreeNode *deepest = parent->m_children.Items(index - 1);
        while (TXTreeNode *last = deepest->m_children.last())
            deepest = last;
        return deepest;
    }
    // A first child of the virtual root, or a node without a parent, answers itself, so Prior
    // stops there.
    return parent != m_virtualRoot ? parent : node;
}

TXTreeNode *TXTreeEngine::First()
{
    fire(OnBeforeFirst, m_selected);
    resetCursors();
    // Without a virtual root the selection becomes nullptr.
    SetSelected(m_virtualRoot ? m_virtualRoot->m_children.first() : nullptr);
    fire(OnAfterFirst, m_selected);
    NotifyAdapters(TXTreeNotifyKind::SelectionMoved);
    return m_selected;
}

TXTreeNode *TXTreeEngine::Last()
{
    fire(OnBeforeLast, m_selected);
    resetCursors();
    SetSelected(m_lastNode);
    fire(OnAfterLast, m_selected);
    NotifyAdapters(TXTreeNotifyKind::SelectionMoved);
    return m_selected;
}

TXTreeNode *TXTreeEngine::Next()
{
    // With nothing selected no event fires and no adapter is notified.
    if (!m_selected)
        return nullptr;
    fire(OnBeforeNext, m_selected);
    // Any mode other than tnmMarked, breadth-first included, steps in depth-first order.
    if (m_navigationMode == TXTreeNavigationMode::tnmMarked)
        SetSelected(NextMarked(m_selected));
    else
        SetSelected(successorOf(m_selected));
    fire(OnAfterNext, m_selected);
    NotifyAdapters(TXTreeNotifyKind::SelectionMoved);
    return m_selected;
}

TXTreeNode *TXTreeEngine::Prior()
{
    if (!m_selected)
        return nullptr;
    fire(OnBeforePrior, m_selected);
    // Prior ignores the navigation mode.
    SetSelected(predecessorOf(m_selected));
    fire(OnAfterPrior, m_selected);
    NotifyAdapters(TXTreeNotifyKind::SelectionMoved);
    return m_selected;
}

TXTreeNode *TXTreeEngine::NextLevel()
{
    // With nothing selected, the walk goes down from the virtual root to its first child.
    TXTreeNode *from = m_selected ? m_selected : m_virtualRoot;
    // A node without children answers nullptr with the selection unchanged and no event fired.
    if (!from || from->m_children.isEmpty())
        return nullptr;
    fire(OnBeforeNextLevel, m_selected);
    SetSelected(from->m_children.first());
    fire(OnAfterNextLevel, m_selected);
    NotifyAdapters(TXTreeNotifyKind::SelectionMoved);
    return m_selected;
}

TXTreeNode *TXTreeEngine::NextSibling()
{
    if (!m_selected)
        return nullptr;
    fire(OnBeforeNextSibling, m_selected);
    TXTreeNode *target = nullptr;
    if (TXTreeNode *parent = m_selected->m_parent) {
        target = parent->m_children.Items(m_selected->GetIndex() + 1);
        // Past the last sibling the walk wraps to the first; an only child selects itself.
        if (!target)
            target = parent->m_children.first();
    }
    // A selected node without a parent leaves nothing selected.
    SetSelected(target);
    fire(OnAfterNextSibling, m_selected);
    NotifyAdapters(TXTreeNotifyKind::SelectionMoved);
    return m_selected;
}

TXTreeNode *TXTreeEngine::PrevSibling()
{
    if (!m_selected)
        return nullptr;
    fire(OnBeforePrevSibling, m_selected);
    TXTreeNode *target = nullptr;
    if (TXTreeNode *parent = m_selected->m_parent) {
        target = parent->m_children.Items(m_selected->GetIndex() - 1);
        // Before the first sibling the walk wraps to the last.
        if (!target)
            target = parent->m_children.last();
    }
    SetSelected(target);
    fire(OnAfterPrevSibling, m_selected);
    NotifyAdapters(TXTreeNotifyKind::SelectionMoved);
    return m_selected;
}

TXTreeNode *TXTreeEngine::PrevLevel()
{
    TXTreeNode *from = m_selected ? m_selected : m_virtualRoot;
    // Top-level nodes and parentless nodes stay selected, and no event fires.
    if (!from || !from->m_parent || from->m_parent == m_virtualRoot)
        return m_selected;
    fire(OnBeforePrevLevel, m_selected);
    SetSelected(from->m_parent);
    fire(OnAfterPrevLevel, m_selected);
    NotifyAdapters(TXTreeNotifyKind::SelectionMoved);
    return m_selected;
}

void TXTreeEngine::Browse(TXTreeNode *node, IXTreeVisitor *visitor)
{
    // The state and cursors change even when visitor is nullptr.
    SetState(TXTreeState::Browsing, 0);
    resetCursors();
    // With no node, the walk starts from the virtual root, which is itself never visited.
    TXTreeNode *start = node ? node : m_virtualRoot;
    if (visitor) {
        visitor->BeginBrowse();
        if (node)
            visitor->VisitNode(node);
        // In breadth-first mode only the given node is visited and its children are not walked.
        if (start && m_navigationMode != TXTreeNavigationMode::tnmBreadthFirst)
            BrowseChildren(start, visitor);
        visitor->EndBrowse();
    }
    SetState(TXTreeState::Idle, 0);
}

void TXTreeEngine::BrowseChildren(TXTreeNode *node, IXTreeVisitor *visitor)
{
    if (!node || !visitor)
        return;
    // Unmarked nodes are not visited in marked mode, but their levels are still entered and their
    // children still walked.
    const bool markedOnly = m_navigationMode == TXTreeNavigationMode::tnmMarked;
    // Each level is EnterLevel, its children each visited and walked, LeaveLevel; a
    // stack instead of recursion keeps a deep chain of records off the call stack.
    struct Frame {
        TXTreeNode *node;
        int pos;
    };
    std::vector<Frame> stack{{node, 0}};
    visitor->EnterLevel();
    while (!stack.empty()) {
        Frame &top = stack.back();
        TXTreeNode *child = top.node->m_children.Items(top.pos);
        // A node whose children are all done closes its level. For children A (with A1) and B the
        // calls are Enter, A, Enter, A1, Enter, Leave, Leave, B, Enter, Leave, Leave.
        if (!child) {
            stack.pop_back();
            visitor->LeaveLevel();
            continue;
        }
        // The position advances before push_back, because the push may reallocate the stack and
        // invalidate top.
        ++top.pos;
        if (!markedOnly || child->m_marked)
            visitor->VisitNode(child);
        // Every visited node opens a level, even one without children.
        visitor->EnterLevel();
        stack.push_back({child, 0});
    }
}
