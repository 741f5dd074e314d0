/*
 * Keeps a tree of nodes in three structures: a flat list in which each node knows its slot, an ID
 * index that tolerates repeated IDs, and parent-child lists ordered by the creation order setting.
 * Loading goes BeginLoad, then AddNodeByID per (id, parent) pair, then EndLoad. Nodes whose parent
 * has not arrived wait under a spare root and are attached in EndLoad. While the Loading flag is
 * set, selection events and adapter notices stay silent. Registered adapters hear of node arrivals
 * and removals and of clears, loads, updates and selection moves, and each notice loop works on a
 * copy of the adapter list.
 */
#include "report/dictionary/treeengine.h"

#include <algorithm>
#include <climits>

TXTreeEngine::TXTreeEngine(QObject *owner) : components::Component(owner)
{
    // The virtual root is made first so the selection starts on a real node rather than null.
    ensureVirtualRoot();
    m_selected = m_virtualRoot;
}

TXTreeEngine::~TXTreeEngine()
{
    // With the flag set, NodeRemoved returns at once, so adapters hear nothing while the nodes are
    // deleted.
    m_destroying = true;
    for (TXTreeNode *node : m_nodes)
        delete node;
}

bool TXTreeEngine::QueryInterface(const QUuid &iid, void **out)
{
    if (iid == IXTreeEngine::iid()) {
        *out = static_cast<IXTreeEngine *>(this);
        return true;
    }
    return false;
}

bool TXTreeEngine::GetEngineInterface(IXTreeEngine *&intf)
{
    intf = this;
    return true;
}

void TXTreeEngine::RegisterAdapter(IXGenericAdapter *adapter)
{
    // Null and repeated adapters are ignored, so each registered adapter is notified at most once
    // per event.
    if (adapter && std::find(m_adapters.begin(), m_adapters.end(), adapter) == m_adapters.end())
        m_adapters.push_back(adapter);
}

void TXTreeEngine::UnregisterAdapter(IXGenericAdapter *adapter)
{
    // Removes every copy; an adapter not in the list leaves it unchanged.
    m_adapters.erase(std::remove(m_adapters.begin(), m_adapters.end(), adapter), m_adapters.end());
}

int TXTreeEngine::NextNodeID()
{
    // A pending ID set by AddNodeByID is handed out once, then the flag is cleared.
    if (m_hasPendingId) {
        m_hasPendingId = false;
        return m_pendingId;
    }
    // The node count alone would repeat a record key still in use once keys are not
    // 0..n-1; one past the highest ID seen cannot.
    const qint64 next = std::max<qint64>(static_cast<qint64>(m_nodes.size()), m_highestId + 1);
    // With 4 listed nodes and highest ID 10, the result is 11; with highest ID 1, it is 4. The
    // qint64 sum keeps highest+1 from overflowing, and the result is capped at INT_MAX.
    return static_cast<int>(std::min<qint64>(next, INT_MAX));
}

void TXTreeEngine::registerId(TXTreeNode *node)
{
    auto [it, inserted] = m_byId.emplace(node->m_id, node);
    // The first node with an ID is the one FindNodeByID returns; later nodes with that ID wait in
    // m_extraIds. Negative IDs never raise m_highestId.
    if (!inserted)
        m_extraIds.emplace(node->m_id, node);
    if (node->m_id > m_highestId && node->m_id >= 0)
        m_highestId = node->m_id;
}

void TXTreeEngine::unregisterId(TXTreeNode *node)
{
    auto it = m_byId.find(node->m_id);
    if (it == m_byId.end())
        return;
    // When the indexed holder goes, one of the extra holders takes its place, so the ID is still
    // found while any node has it.
    if (it->second == node) {
        auto extra = m_extraIds.find(node->m_id);
        if (extra == m_extraIds.end()) {
            m_byId.erase(it);
        } else {
            it->second = extra->second;
            m_extraIds.erase(extra);
        }
        return;
    }
    // Otherwise the node was an extra holder: only its own entry goes, and the index entry stays.
    auto [from, to] = m_extraIds.equal_range(node->m_id);
    for (auto e = from; e != to; ++e)
        if (e->second == node) {
            m_extraIds.erase(e);
            return;
        }
}

int TXTreeEngine::NodeAdded(TXTreeNode *node)
{
    // A node already listed returns its slot plus one (slot 2 gives 3) and adapters are not told
    // again; 0 means newly added.
    if (node->m_slot >= 0)
        return node->m_slot + 1;
    node->m_slot = static_cast<int>(m_nodes.size());
    m_nodes.push_back(node);
    registerId(node);
    // Copied so that an adapter may unregister inside its handler; the find skips adapters removed
    // meanwhile.
    const std::vector<IXGenericAdapter *> adapters = m_adapters;
    for (IXGenericAdapter *adapter : adapters)
        if (std::find(m_adapters.begin(), m_adapters.end(), adapter) != m_adapters.end())
            adapter->NotifyNodeAdded(node);
    return 0;
}

void TXTreeEngine::NodeRemoved(TXTreeNode *node)
{
    // Only nodes already unlisted by freeNode (slot -1) are reported; a still-listed node returns
    // here.
    if (m_destroying || !node || node->m_slot >= 0)
        return;
    const std::vector<IXGenericAdapter *> adapters = m_adapters;
    for (IXGenericAdapter *adapter : adapters)
        if (std::find(m_adapters.begin(), m_adapters.end(), adapter) != m_adapters.end())
            adapter->NotifyNodeDeleted(node);
}

TXTreeNode *TXTreeEngine::makeRoot(int id)
{
    using K = TXTreeNode::TextKind;
    const K kind = id == TXTreeRootID::Virtual ? K::VirtualRoot
                   : id == TXTreeRootID::Spare ? K::SpareRoot
                                                : K::TmpRoot;
    auto *root = new TXTreeNode(this, id, kind);
    // Roots join the node list without the adapters hearing of them.
    root->m_slot = static_cast<int>(m_nodes.size());
    m_nodes.push_back(root);
    registerId(root);
    return root;
}

void TXTreeEngine::ensureVirtualRoot()
{
    if (!m_virtualRoot)
        m_virtualRoot = makeRoot(TXTreeRootID::Virtual);
}

void TXTreeEngine::ensureSpareRoot()
{
    if (!m_spareRoot)
        m_spareRoot = makeRoot(TXTreeRootID::Spare);
}

void TXTreeEngine::freeNode(TXTreeNode *node)
{
    // Taken before the root pointers below are cleared, after which the node could no longer be
    // told apart as a root.
    const bool root = node == m_virtualRoot || node == m_spareRoot || node == m_tmpRoot;
    // Children a refusal left behind move up rather than point at a freed parent.
    for (TXTreeNode *child : node->m_children.snapshot())
        setParent(child, node->m_parent);
    if (node->m_parent)
        node->m_parent->m_children.Remove(node);
    if (node->m_slot >= 0) {
        // Swap-remove: the last node fills the freed slot. For [A, B, C], freeing A gives [C, B]
        // with C at slot 0. When the node is itself last, it is written over itself and popped.
        TXTreeNode *moved = m_nodes.back();
        m_nodes[node->m_slot] = moved;
        moved->m_slot = node->m_slot;
        m_nodes.pop_back();
        unregisterId(node);
        // Slot -1 lets NodeRemoved below report the node.
        node->m_slot = -1;
    }
    if (node == m_selected)
        m_selected = nullptr;
    if (node == m_firstNode || node == m_lastNode) {
        // First and last may now be wrong even though other nodes remain; recomputeBounds clears
        // the flag.
        m_boundsStale = true;
        if (node == m_firstNode)
            m_firstNode = nullptr;
        if (node == m_lastNode)
            m_lastNode = nullptr;
    }
    if (node == m_firstCreated)
        m_firstCreated = nullptr;
    if (node == m_copyRoot)
        m_copyRoot = nullptr;
    if (node == m_virtualRoot)
        m_virtualRoot = nullptr;
    if (node == m_spareRoot)
        m_spareRoot = nullptr;
    if (node == m_tmpRoot)
        m_tmpRoot = nullptr;
    // Roots were never announced to adapters, so their removal is not announced either.
    if (!root)
        NodeRemoved(node);
    delete node;
}

void TXTreeEngine::freeSubtree(TXTreeNode *node)
{
    // Leaves first, from the end of each list, so no list is shifted.
    std::vector<TXTreeNode *> stack{node};
    while (!stack.empty()) {
        TXTreeNode *top = stack.back();
        // A node is freed only once it has no children, so freeNode's move-up step moves nothing.
        // Freeing removes the node from its parent's list, which makes the previous sibling the
        // new last.
        if (TXTreeNode *child = top->m_children.last()) {
            stack.push_back(child);
            continue;
        }
        stack.pop_back();
        freeNode(top);
    }
}

void TXTreeEngine::placeChild(TXTreeNode *parent, TXTreeNode *child)
{
    TXTreeNodes &list = parent->m_children;
    const int id = child->m_id;
    switch (m_creationOrder) {
    case TXTreeCreationOrder::coFirst:
        list.Insert(0, child);
        return;
    case TXTreeCreationOrder::coLast:
        list.Add(child);
        return;
    case TXTreeCreationOrder::coOrderUp:
    case TXTreeCreationOrder::coOrderDown: {
        // coOrderUp with sibling IDs 2 5 9 and new ID 5 stops at the existing 5, giving 2 5(new) 5
        // 9. coOrderDown with 9 5 2 and new ID 6 gives 9 6 5 2. A new node goes before siblings
        // with an equal ID.
        const bool up = m_creationOrder == TXTreeCreationOrder::coOrderUp;
        int pos = 0;
        const int count = list.Count();
        while (pos < count) {
            const int other = list.Items(pos)->m_id;
            if (up ? other >= id : other <= id)
                break;
            ++pos;
        }
        list.Insert(pos, child);
        return;
    }
    }
}

void TXTreeEngine::setParent(TXTreeNode *node, TXTreeNode *newParent)
{
    // Returns when the parent is unchanged and the node already sits in a list; a negative m_index
    // still places it under the same parent.
    if (node->m_parent == newParent && (!newParent || node->m_index >= 0))
        return;
    if (node->m_parent)
        node->m_parent->m_children.Remove(node);
    // A null new parent leaves the node detached with parent ID -1.
    node->m_parentId = -1;
    node->m_parent = newParent;
    if (newParent) {
        placeChild(newParent, node);
        node->m_parentId = newParent->m_id;
    }
}

void TXTreeEngine::adoptAll(TXTreeNode *from, TXTreeNode *to)
{
    const std::vector<TXTreeNode *> children = from->m_children.snapshot();
    // The old list is cleared first and each child's parent is set directly, so no child is
    // removed from it one by one. The children land in the new list by creation order.
    from->m_children.Clear();
    for (TXTreeNode *child : children) {
        child->m_parent = to;
        placeChild(to, child);
        child->m_parentId = to->m_id;
    }
}

TXTreeNode *TXTreeEngine::FindNodeByID(int id)
{
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

TXTreeNode *TXTreeEngine::AddNode(TXTreeNode *node)
{
    // A missing node, or one without a parent such as a root, gets a new top-level node;
    // m_firstCreated keeps the first such node.
    if (!node || !node->m_parent) {
        ensureVirtualRoot();
        TXTreeNode *created = m_virtualRoot->NewChild();
        placeChild(m_virtualRoot, created);
        if (!m_firstCreated)
            m_firstCreated = created;
        return created;
    }
    TXTreeNode *created = node->m_parent->NewChild();
    placeChild(node->m_parent, created);
    return created;
}

TXTreeNode *TXTreeEngine::InsertNode(TXTreeNode *node)
{
    if (!node || !node->m_parent)
        return AddNode(node);
    TXTreeNode *created = node->m_parent->NewChild();
    // The new node goes in at node's index, before it, ignoring the creation order;
    // InsertNodeAfter uses index + 1.
    node->m_parent->m_children.Insert(node->GetIndex(), created);
    return created;
}

TXTreeNode *TXTreeEngine::InsertNodeAfter(TXTreeNode *node)
{
    if (!node || !node->m_parent)
        return AddNode(node);
    TXTreeNode *created = node->m_parent->NewChild();
    node->m_parent->m_children.Insert(node->GetIndex() + 1, created);
    return created;
}

TXTreeNode *TXTreeEngine::AddChild(TXTreeNode *node)
{
    if (!node)
        return AddNode(nullptr);
    TXTreeNode *created = node->NewChild();
    placeChild(node, created);
    return created;
}

void TXTreeEngine::SetState(quint16 flags, int how)
{
    // how: 0 replaces, 1 sets the flags, 2 clears them, and any other value does nothing. From
    // Loading, SetState(Resolving, 1) gives Loading|Resolving. OnChangeState fires only when the
    // value changes.
    quint16 next = m_state;
    switch (how) {
    case 0: next = flags; break;
    case 1: next = m_state | flags; break;
    case 2: next = m_state & ~flags; break;
    default: return;
    }
    if (next == m_state)
        return;
    m_state = next;
    if (OnChangeState)
        OnChangeState(this);
}

void TXTreeEngine::BeginLoad(bool clear)
{
    // Replacing the state with Loading silences selection and adapter notices until EndLoad sets
    // Idle.
    SetState(TXTreeState::Loading, 0);
    if (clear)
        Clear();
    ensureVirtualRoot();
    // Selecting the virtual root first keeps the selection on a node that survives the freeing
    // below.
    SetSelected(m_virtualRoot);
    // The former top-level nodes would be unreachable yet still found by ID.
    while (TXTreeNode *child = m_virtualRoot->m_children.last())
        freeSubtree(child);
    m_virtualRoot->m_children.Clear();
    ensureSpareRoot();
    m_treeLoaded = false;
}

TXTreeNode *TXTreeEngine::AddNodeByID(int id, int parentID)
{
    TXTreeNode *parent = nullptr;
    bool spare = false;
    // Parent -1 means top level. Any other parent ID not yet found sends the node to the spare
    // root, with the wanted ID kept in m_parentId for EndLoad. With pairs (2, 1) then (1, -1),
    // node 2 waits as a spare and EndLoad moves it under 1.
    if (parentID != -1) {
        parent = FindNodeByID(parentID);
        spare = !parent;
    }
    // Makes NextNodeID hand out id next; the flag is cleared afterwards in case no node took it.
    m_pendingId = id;
    m_hasPendingId = true;
    TXTreeNode *node = nullptr;
    if (spare) {
        ensureSpareRoot();
        node = m_spareRoot->NewChild();
        placeChild(m_spareRoot, node);
        node->m_parentId = parentID;
    } else {
        node = parent ? AddChild(parent) : AddNode(nullptr);
    }
    m_hasPendingId = false;
    node->m_textKind = TXTreeNode::TextKind::Key;
    node->m_textId = id;
    return node;
}

void TXTreeEngine::EndLoad()
{
    SetState(TXTreeState::Resolving, 1);
    if (m_spareRoot) {
        // One pass in list order: what the walk by position does, without shifting the
        // spare list once per resolved node.
        const std::vector<TXTreeNode *> spares = m_spareRoot->m_children.snapshot();
        m_spareRoot->m_children.Clear();
        // Pairs (5, 6) and (6, 5) both wait as spares. 5's parent 6 is found and is not inside 5,
        // so 5 moves under 6. 6's parent 5 now lies inside 6's subtree, so 6 stays spare with 5
        // below it. A spare can attach to another spare, and later carries its subtree along.
        for (TXTreeNode *node : spares) {
            TXTreeNode *parent = FindNodeByID(node->m_parentId);
            // A parent inside the node's own subtree would cut the pair off the tree.
            if (parent && parent != m_spareRoot && !node->Contains(parent)) {
                node->m_parent = parent;
                placeChild(parent, node);
                node->m_parentId = parent->m_id;
            } else {
                m_spareRoot->m_children.Add(node);
            }
        }
    }
    // Clears only the Resolving bit; Loading stays set until Idle below.
    SetState(TXTreeState::Resolving, 2);
    if (m_spareRoot && !m_spareRoot->m_children.isEmpty()) {
        fire(OnSpareNodeFound, m_spareRoot);
        // m_spareRoot is tested again after the event. With AlignSpareToRoot, the leftovers become
        // top-level nodes, and the emptied spare root is kept.
        if (m_alignSpareToRoot && m_spareRoot) {
            ensureVirtualRoot();
            adoptAll(m_spareRoot, m_virtualRoot);
        }
    } else if (m_spareRoot) {
        // An empty spare root is freed; roots are not announced, so adapters hear nothing.
        freeNode(m_spareRoot);
    }
    // Adapters hear of the load once the loading flag, which silences them, is off.
    m_treeLoaded = true;
    recomputeBounds();
    SetState(TXTreeState::Idle, 0);
    NotifyAdapters(TXTreeNotifyKind::Loaded);
}

void TXTreeEngine::recomputeBounds()
{
    m_boundsStale = false;
    // For 1(2(4) 3) 5 the first node is 1 and the last is 5, found by following last children from
    // the virtual root; for 1(2 3(4)) the last is 4. An empty tree gives null for both.
    m_firstNode = m_virtualRoot ? m_virtualRoot->m_children.first() : nullptr;
    TXTreeNode *last = m_firstNode ? m_virtualRoot : nullptr;
    while (last && !last->m_children.isEmpty())
        last = last->m_children.last();
    m_lastNode = last;
}

void TXTreeEngine::fire(const TXTreeNodeNotify &event, TXTreeNode *node)
{
    if (event)
        event(this, node);
}

void TXTreeEngine::SetSelected(TXTreeNode *node)
{
    if (node == m_selected)
        return;
    m_selected = node;
    if (node) {
        // Each ancestor's child cursor is set to the index of the child on the path to node, and
        // node's own cursor is reset.
        node->m_childCursor = -1;
        for (TXTreeNode *step = node; step->m_parent; step = step->m_parent)
            step->m_parent->m_childCursor = step->GetIndex();
        if (m_marking) {
            node->m_marked = true;
            fire(OnMarkNode, node);
        }
    }
    // Selection during loading stays silent, though marking still happens.
    if (!(m_state & TXTreeState::Loading))
        fire(OnChangeSelection, node);
}

void TXTreeEngine::NotifyAdaptersExcept(TXTreeNotifyKind kind, IXGenericAdapter *exceptAdapter)
{
    if (m_state & TXTreeState::Loading)
        return;
    const std::vector<IXGenericAdapter *> adapters = m_adapters;
    for (IXGenericAdapter *adapter : adapters) {
        // Skips the excepted adapter, adapters unregistered during the loop, and those without
        // tukDataFromTree in their update kinds.
        if (adapter == exceptAdapter
            || std::find(m_adapters.begin(), m_adapters.end(), adapter) == m_adapters.end()
            || !(adapter->GetUpdateKinds() & TXTreeUpdateKind::tukDataFromTree))
            continue;
        switch (kind) {
        case TXTreeNotifyKind::Cleared: adapter->TreeCleared(); break;
        case TXTreeNotifyKind::SelectionMoved: adapter->SelectionChanged(); break;
        case TXTreeNotifyKind::Loaded: adapter->TreeLoaded(); break;
        case TXTreeNotifyKind::Updated: adapter->TreeUpdated(); break;
        }
    }
}

bool TXTreeEngine::LocateByID(int id)
{
    TXTreeNode *node = FindNodeByID(id);
    if (!node)
        return false;
    SetSelected(node);
    return true;
}

void TXTreeEngine::SelectByIDExcept(int id, IXGenericAdapter *exceptAdapter)
{
    // Adapters hear of the move whenever the ID is found, even when that node was already
    // selected.
    if (LocateByID(id))
        NotifyAdaptersExcept(TXTreeNotifyKind::SelectionMoved, exceptAdapter);
}

void TXTreeEngine::SelectNodeExcept(TXTreeNode *node, IXGenericAdapter *exceptAdapter)
{
    // Selection goes by ID, so with repeated IDs the node selected is the one FindNodeByID
    // returns, not necessarily node.
    if (node)
        SelectByIDExcept(node->m_id, exceptAdapter);
}

void TXTreeEngine::SelectByID(int id)
{
    SelectByIDExcept(id, nullptr);
}

void TXTreeEngine::SelectNode(TXTreeNode *node)
{
    SelectNodeExcept(node, nullptr);
}

void TXTreeEngine::BeginMarking()
{
    // Clears every mark, roots included; from then on each SetSelected that changes the selection
    // marks its node and fires OnMarkNode.
    m_marking = true;
    for (TXTreeNode *node : m_nodes)
        node->m_marked = false;
}

TXTreeChildsIterator *TXTreeEngine::CreateChildIterator(TXTreeNode *node)
{
    // The engine keeps no pointer to the iterator it returns.
    return new TXTreeChildsIterator(this, node);
}

void TXTreeEngine::resetCursors()
{
    // Resets every listed node, roots included, where SetSelected touches only the selection path.
    for (TXTreeNode *node : m_nodes)
        node->m_childCursor = -1;
}
