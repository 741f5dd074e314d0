/*
 * Keeps each node's children in an ordered list and gives nodes their IDs, texts, levels and child
 * iterators. A node stores its own raw position in the list (m_index), which makes IndexOf and
 * GetIndex constant time. Every step that adds, removes or shifts items must therefore renumber
 * the affected nodes. Deletes from the front only advance m_begin, and compact later drops that
 * dead prefix. Adding to a list that has an engine reports the node through NodeAdded, while
 * removal only clamps the owner's child cursor.
 */
#include "report/dictionary/treeenginenodes.h"

#include "report/dictionary/treeengine.h"

// --- TXTreeNodes

void TXTreeNodes::Clear()
{
    // Marks each live node as outside any list, so that IndexOf stops finding it; swapping with an
    // empty vector also releases the capacity.
    for (int i = m_begin; i < static_cast<int>(m_items.size()); ++i)
        m_items[i]->m_index = -1;
    std::vector<TXTreeNode *>().swap(m_items);
    m_begin = 0;
    if (m_owner)
        m_owner->m_childCursor = -1;
}

int TXTreeNodes::IndexOf(const TXTreeNode *node) const
{
    // The stored raw index is checked against the slot, so a node from another list whose m_index
    // happens to fall in range still answers -1.
    if (!node || node->m_index < m_begin || node->m_index >= static_cast<int>(m_items.size())
        || m_items[node->m_index] != node)
        return -1;
    // Converts the raw slot to a position, e.g. m_begin 3 and m_index 5 give 2.
    return node->m_index - m_begin;
}

int TXTreeNodes::Add(TXTreeNode *node)
{
    // The raw index is the slot at the back; the answer subtracts m_begin, e.g. m_begin 2 and size
    // 5 store 5 and answer 3.
    node->m_index = static_cast<int>(m_items.size());
    m_items.push_back(node);
    if (m_engine)
        m_engine->NodeAdded(node);
    return node->m_index - m_begin;
}

bool TXTreeNodes::Insert(int index, TXTreeNode *node)
{
    // An empty list appends whatever index is passed, even an invalid one.
    if (isEmpty()) {
        Add(node);
        return true;
    }
    if (index < 0 || index > Count())
        return false;
    if (index == Count()) {
        Add(node);
        return true;
    }
    // A freed front slot is reused, so inserting at the head shifts nothing and needs no
    // renumbering.
    if (index == 0 && m_begin > 0) {
        m_items[--m_begin] = node;
        node->m_index = m_begin;
    } else {
        m_items.insert(m_items.begin() + m_begin + index, node);
        // vector::insert moves every later item up one slot, so their stored indices must follow.
        renumberFrom(m_begin + index);
    }
    if (m_engine)
        m_engine->NodeAdded(node);
    return true;
}

TXTreeNode *TXTreeNodes::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[m_begin + index] : nullptr;
}

void TXTreeNodes::Delete(int index)
{
    // Invalid indices, including the -1 that Remove passes for an unknown node, do nothing.
    if (index < 0 || index >= Count())
        return;
    const int raw = m_begin + index;
    m_items[raw]->m_index = -1;
    // Removing the head only nulls its slot and advances m_begin, which keeps emptying a list from
    // the front linear.
    if (index == 0) {
        m_items[raw] = nullptr;
        ++m_begin;
        compact();
    } else if (raw == static_cast<int>(m_items.size()) - 1) {
        // The tail needs no renumbering because no other node moves.
        m_items.pop_back();
    } else {
        m_items.erase(m_items.begin() + raw);
        renumberFrom(raw);
    }
    removed();
}

void TXTreeNodes::Remove(TXTreeNode *node)
{
    Delete(IndexOf(node));
}

TXTreeNode *TXTreeNodes::StepForward(int &cursor) const
{
    ++cursor;
    // Starting from -1 the cursor reaches the first child; stepping past the end resets it, e.g.
    // Count 3 and cursor 2 give -1 and nullptr.
    if (cursor < 0 || cursor >= Count()) {
        cursor = -1;
        return nullptr;
    }
    return Items(cursor);
}

TXTreeNode *TXTreeNodes::StepBack(int &cursor) const
{
    --cursor;
    // From -1 the cursor drops to -2, so it is reset and the answer is nullptr; StepBack does not
    // wrap to the last child.
    if (cursor < 0 || cursor >= Count()) {
        cursor = -1;
        return nullptr;
    }
    return Items(cursor);
}

void TXTreeNodes::renumberFrom(int raw)
{
    for (int i = raw; i < static_cast<int>(m_items.size()); ++i)
        m_items[i]->m_index = i;
}

void TXTreeNodes::compact()
{
    // Once every slot is dead the vector is emptied and m_begin restarts at 0.
    if (m_begin == static_cast<int>(m_items.size())) {
        m_items.clear();
        m_begin = 0;
    } else if (m_begin > 32 && m_begin * 2 > static_cast<int>(m_items.size())) {
        m_items.erase(m_items.begin(), m_items.begin() + m_begin);
        m_begin = 0;
        renumberFrom(0);
    }
}

void TXTreeNodes::removed()
{
    if (!m_owner)
        return;
    int &cursor = m_owner->m_childCursor;
    // Clamps a cursor left past the end, e.g. cursor 4 with Count now 4 becomes 3; the cursor is
    // not shifted for removals before it.
    if (isEmpty())
        cursor = -1;
    else if (cursor >= Count())
        cursor = Count() - 1;
}

// --- TXTreeNode

TXTreeNode::TXTreeNode(TXTreeEngine *engine, TXTreeNode *parent)
    : m_engine(engine), m_parent(parent), m_children(engine, this)
{
    // Without an engine the ID stays 0.
    if (m_engine)
        m_id = m_engine->NextNodeID();
    // The default text keeps showing the creation ID, because SetID never changes m_textId.
    m_textId = m_id;
    if (m_engine && m_id > m_engine->m_highestId)
        m_engine->m_highestId = m_id;
    if (m_parent)
        m_level = m_parent->m_level + 1;
}

// Roots take their fixed ID without calling NextNodeID and do not raise m_highestId.
TXTreeNode::TXTreeNode(TXTreeEngine *engine, int rootId, TextKind kind)
    : m_engine(engine), m_parent(nullptr), m_children(engine, this), m_id(rootId), m_textId(rootId),
      m_textKind(kind)
{
}

TXTreeNode::~TXTreeNode() = default;

void TXTreeNode::SetText(const QString &text)
{
    // Storage is allocated only for texts set here, so plain nodes carry no string.
    m_text = std::make_unique<QString>(text);
    m_textKind = TextKind::Custom;
}

QString TXTreeNode::GetText() const
{
    switch (m_textKind) {
    // A node created with ID 7 shows "TreeNode7"; a key node shows just "7".
    case TextKind::Created: return QStringLiteral("TreeNode") + QString::number(m_textId);
    case TextKind::Key: return QString::number(m_textId);
    case TextKind::Custom: return *m_text;
    case TextKind::VirtualRoot: return QStringLiteral("_virtual_root_node");
    case TextKind::SpareRoot: return QStringLiteral("_spare_root_node");
    case TextKind::TmpRoot: return QStringLiteral("_tmp_root_node");
    }
    return QString();
}

void TXTreeNode::SetID(int id)
{
    // Returning early on the same ID avoids re-registering the node with the engine.
    if (id == m_id)
        return;
    // Only a node in the engine's node list (m_slot >= 0) is re-registered, under the old ID first
    // and then the new one, so that lookup by ID follows the change.
    const bool known = m_engine && m_slot >= 0;
    if (known)
        m_engine->unregisterId(this);
    m_id = id;
    if (known)
        m_engine->registerId(this);
    if (m_engine && id > m_engine->m_highestId)
        m_engine->m_highestId = id;
}

TXTreeNode *TXTreeNode::NewChild()
{
    // The child is not added to m_children; the caller must add it there for it to be listed and
    // registered.
    return new TXTreeNode(m_engine, this);
}

bool TXTreeNode::Contains(const TXTreeNode *node) const
{
    // Climbs from node through its parents, so node == this also answers true.
    for (; node; node = node->m_parent)
        if (node == this)
            return true;
    return false;
}

// --- TXTreeChildsIterator

TXTreeNode *TXTreeChildsIterator::Current()
{
    // Items answers nullptr outside 0..Count-1, which covers both the end position and a list
    // without children.
    return m_node ? m_node->Children().Items(m_pos) : nullptr;
}

TXTreeNode *TXTreeChildsIterator::Next()
{
    // The position stops at the child count, so repeated Next calls keep answering nullptr there
    // and Eof stays true.
    if (m_pos < count())
        ++m_pos;
    return Current();
}

TXTreeNode *TXTreeChildsIterator::Prior()
{
    // The position stops at 0, so at the start Prior answers the first child again.
    if (m_pos > 0)
        --m_pos;
    return Current();
}

TXTreeNode *TXTreeChildsIterator::First()
{
    m_pos = 0;
    return Current();
}

TXTreeNode *TXTreeChildsIterator::Last()
{
    m_pos = count() - 1;
    return Current();
}

bool TXTreeChildsIterator::Eof()
{
    // Compares with the live count, so children added or removed during a walk change when Eof
    // turns true.
    return m_pos == count();
}
