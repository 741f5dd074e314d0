#pragma once
// The nodes of a tree engine, their ordered child lists and the child iterator. The
// engine owns every node; a node holds no QObject so that a million of them stay light.
#include "platform/data/dataset.h"
#include "report/dictionary/treeengineinterfaces.h"

#include <QString>

#include <memory>
#include <vector>

class TXTreeEngine;

/// An ordered list of nodes (a node's children). Adding a node to a list that has an
/// engine registers the node with the engine (NodeAdded). The list frees nothing.
class TXTreeNodes {
public:
    TXTreeNodes(TXTreeEngine *engine, TXTreeNode *owner) : m_engine(engine), m_owner(owner) {}
    TXTreeNodes(const TXTreeNodes &) = delete;
    TXTreeNodes &operator=(const TXTreeNodes &) = delete;
    virtual ~TXTreeNodes() = default;

    virtual int Count() const { return size(); }
    /// Empties the list and its capacity; frees no node.
    void Clear();
    /// Position of node, -1 for nullptr or a node not in this list. Constant time.
    int IndexOf(const TXTreeNode *node) const;
    /// Appends; answers the position.
    int Add(TXTreeNode *node);
    /// Inserts before index (into an empty list it appends); false, inserting nothing,
    /// for an index below 0 or above Count.
    bool Insert(int index, TXTreeNode *node);
    /// The node at index, nullptr outside 0..Count-1.
    TXTreeNode *Items(int index) const;
    /// Removes the node at index; ignored outside the range.
    void Delete(int index);
    void Remove(TXTreeNode *node);
    /// cursor + 1; past the end the cursor becomes -1 and the answer is nullptr.
    TXTreeNode *StepForward(int &cursor) const;
    /// cursor - 1; below 0 the cursor becomes -1 and the answer is nullptr.
    TXTreeNode *StepBack(int &cursor) const;

    TXTreeNode *owner() const { return m_owner; }
    TXTreeEngine *engine() const { return m_engine; }
    TXTreeNode *first() const { return isEmpty() ? nullptr : m_items[m_begin]; }
    TXTreeNode *last() const { return isEmpty() ? nullptr : m_items.back(); }
    bool isEmpty() const { return Count() == 0; }
    /// A copy of the items, for walks that change the list.
    std::vector<TXTreeNode *> snapshot() const { return {m_items.begin() + m_begin, m_items.end()}; }

private:
    friend class TXTreeNode;
    friend class TXTreeEngine;
    // The live items are m_items[m_begin..]; removing or inserting at the front moves
    // m_begin, so emptying a list from its front, as deletes do, stays linear.
    void renumberFrom(int raw);
    void removed();
    void compact();
    int size() const { return static_cast<int>(m_items.size()) - m_begin; }

    TXTreeEngine *m_engine;
    TXTreeNode *m_owner;
    std::vector<TXTreeNode *> m_items;
    int m_begin = 0;
};

/// One node: the ID of its record, its parent and children, and a free Data value.
class TXTreeNode {
public:
    /// A node of engine taking its ID from the engine's NextNodeID; with a parent it
    /// records the parent and its Level + 1, but is not yet in the parent's children.
    TXTreeNode(TXTreeEngine *engine, TXTreeNode *parent);
    TXTreeNode(const TXTreeNode &) = delete;
    TXTreeNode &operator=(const TXTreeNode &) = delete;
    virtual ~TXTreeNode();

    virtual void SetText(const QString &text);
    /// "TreeNode" and the ID given at creation, the record key set by AddNodeByID, the
    /// name of a root, or the text set.
    virtual QString GetText() const;
    virtual void SetData(int data) { m_data = data; }
    virtual int GetData() const { return m_data; }
    /// Changes the ID; the engine finds the node under its new ID.
    virtual void SetID(int id);
    virtual int GetID() const { return m_id; }
    virtual int GetLevel() const { return m_level; }
    /// Position among the parent's children, 0 without a parent.
    virtual int GetIndex() const { return m_parent ? m_index - m_parent->m_children.m_begin : 0; }
    virtual void SetParentID(int id) { m_parentId = id; }
    virtual int GetParentID() const { return m_parentId; }
    /// A new node of this engine whose parent is this node, not yet in the child list.
    virtual TXTreeNode *NewChild();

    TXTreeEngine *Engine() const { return m_engine; }
    TXTreeNode *Parent() const { return m_parent; }
    TXTreeNodes &Children() { return m_children; }
    const TXTreeNodes &Children() const { return m_children; }
    bool Marked() const { return m_marked; }
    void SetMarked(bool marked) { m_marked = marked; }
    /// The dataset bookmark of the node's record; 0 for none.
    data::Bookmark Bookmark() const { return m_bookmark; }
    void SetBookmark(data::Bookmark bookmark) { m_bookmark = bookmark; }
    /// Index of the current child for stepping; -1 for none.
    int ChildCursor() const { return m_childCursor; }
    void SetChildCursor(int cursor) { m_childCursor = cursor; }
    /// True when node is this node or lies below it.
    bool Contains(const TXTreeNode *node) const;

private:
    friend class TXTreeNodes;
    friend class TXTreeEngine;
    enum class TextKind : quint8 { Created, Key, Custom, VirtualRoot, SpareRoot, TmpRoot };
    /// A root: its fixed ID, no parent, no ID taken from the engine.
    TXTreeNode(TXTreeEngine *engine, int rootId, TextKind kind);

    TXTreeEngine *m_engine;
    TXTreeNode *m_parent;
    TXTreeNodes m_children;
    std::unique_ptr<QString> m_text; // only for a text set by SetText
    data::Bookmark m_bookmark = 0;
    int m_id = 0;
    int m_textId = 0;                // the number the default text shows
    int m_parentId = -1;
    int m_level = 0;
    int m_index = -1;                // raw position in the parent's child list
    int m_childCursor = -1;
    int m_slot = -1;                 // position in the engine's node list, -1 when not in it
    int m_data = 0;
    TextKind m_textKind = TextKind::Created;
    bool m_marked = false;
};

/// The stepping operations of an iterator over a list of nodes.
class TXTreeAbstractIterator {
public:
    explicit TXTreeAbstractIterator(TXTreeEngine *engine) : m_engine(engine) {}
    virtual ~TXTreeAbstractIterator() = default;
    virtual TXTreeNode *Current() = 0;
    virtual TXTreeNode *Next() = 0;
    virtual TXTreeNode *Prior() = 0;
    virtual TXTreeNode *First() = 0;
    virtual TXTreeNode *Last() = 0;
    virtual bool Eof() = 0;
    TXTreeEngine *engine() const { return m_engine; }

private:
    TXTreeEngine *m_engine;
};

/// Steps over one node's children; starts on the first child. Borrows the node.
class TXTreeChildsIterator : public TXTreeAbstractIterator {
public:
    TXTreeChildsIterator(TXTreeEngine *engine, TXTreeNode *node) : TXTreeAbstractIterator(engine), m_node(node) {}
    /// The child at the position, nullptr when none.
    TXTreeNode *Current() override;
    /// Position + 1 while below the child count; the child there, nullptr at the end.
    TXTreeNode *Next() override;
    /// Position - 1 while above 0; the child there.
    TXTreeNode *Prior() override;
    /// Position 0; nullptr without children.
    TXTreeNode *First() override;
    /// Position Count - 1.
    TXTreeNode *Last() override;
    /// True when the position equals the child count.
    bool Eof() override;

private:
    int count() const { return m_node ? m_node->Children().Count() : 0; }

    TXTreeNode *m_node;
    int m_pos = 0;
};
