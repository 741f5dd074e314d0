#pragma once
// The engine's storage: nodes taken from blocks instead of one allocation each, and the
// index that finds a node by its ID. Record keys are mostly small dense numbers, so
// those IDs sit in a plain array; others (negative, far apart) go to a hash.
#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class TXTreeNode;

/// Memory for nodes of one size, in blocks; a freed slot is reused. Frees the blocks
/// when it goes (the nodes must be destroyed by then).
class TXTreeNodePool {
public:
    explicit TXTreeNodePool(size_t slotSize);
    TXTreeNodePool(const TXTreeNodePool &) = delete;
    TXTreeNodePool &operator=(const TXTreeNodePool &) = delete;

    void *take();
    void give(void *slot);
    /// Drops every block; only when no node lives in them.
    void reset();

private:
    static constexpr size_t kSlotsPerBlock = 2048;
    size_t m_slotSize;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    size_t m_used = kSlotsPerBlock; // slots handed out from the last block
    void *m_free = nullptr;         // freed slots, linked through their first word
};

/// Nodes by ID; several nodes may share one (the first registered is found).
class TXTreeNodeIndex {
public:
    TXTreeNode *find(int id) const;
    /// Registers node under id; nodeCount is the engine's node count, which bounds how
    /// far the array may grow.
    void insert(int id, TXTreeNode *node, size_t nodeCount);
    void erase(int id, TXTreeNode *node);
    void clear();

private:
    /// Where the first node of id is kept; nullptr when none.
    TXTreeNode **primary(int id);
    /// Grows the array to size, taking the IDs it now covers out of the hash.
    void growTo(size_t size);

    std::vector<TXTreeNode *> m_dense;               // IDs 0..size-1
    std::unordered_map<int, TXTreeNode *> m_sparse;  // every other ID
    std::unordered_multimap<int, TXTreeNode *> m_extra; // further nodes of a repeated ID
};
