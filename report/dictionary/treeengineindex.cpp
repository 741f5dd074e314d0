/*
 * TXTreeNodePool hands out fixed-size slots from blocks of 2048, reusing freed slots first through
 * a list threaded through their first word. The slot size is raised to at least a pointer and
 * rounded up to max_align_t's alignment; with an alignment of 16, a 40-byte request gives 48.
 * TXTreeNodeIndex keeps small non-negative IDs in a dense array and other IDs in a hash. Further
 * nodes with an ID already held go to an extra multimap, and erase promotes one of them into the
 * primary place.
 */
#include "report/dictionary/treeengineindex.h"

#include <algorithm>

// --- TXTreeNodePool

TXTreeNodePool::TXTreeNodePool(size_t slotSize)
    : m_slotSize((std::max(slotSize, sizeof(void *)) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t)
                 * alignof(std::max_align_t))
{
}

void *TXTreeNodePool::take()
{
    // Freed slots are reused last-in first-out before fresh space is touched.
    if (m_free) {
        void *slot = m_free;
        m_free = *static_cast<void **>(slot);
        return slot;
    }
    // m_used starts at kSlotsPerBlock, so the first take allocates the first block.
    if (m_used == kSlotsPerBlock) {
        m_blocks.push_back(std::unique_ptr<std::byte[]>(new std::byte[m_slotSize * kSlotsPerBlock]));
        m_used = 0;
    }
    return m_blocks.back().get() + m_slotSize * m_used++;
}

void TXTreeNodePool::give(void *slot)
{
    *static_cast<void **>(slot) = m_free;
    m_free = slot;
}

void TXTreeNodePool::reset()
{
    m_blocks.clear();
    // Setting m_used to full makes the next take allocate a new block rather than use a freed one.
    m_used = kSlotsPerBlock;
    m_free = nullptr;
}

// --- TXTreeNodeIndex
//
// Every ID inside the array's range lives in the array; when the array grows, the IDs it
// now covers leave the hash. It grows at least twofold, so that happens a logarithmic
// number of times.

TXTreeNode *TXTreeNodeIndex::find(int id) const
{
    if (id >= 0 && size_t(id) < m_dense.size())
        return m_dense[size_t(id)];
    const auto it = m_sparse.find(id);
    return it == m_sparse.end() ? nullptr : it->second;
}

TXTreeNode **TXTreeNodeIndex::primary(int id)
{
    if (id >= 0 && size_t(id) < m_dense.size())
        return m_dense[size_t(id)] ? &m_dense[size_t(id)] : nullptr;
    const auto it = m_sparse.find(id);
    return it == m_sparse.end() ? nullptr : &it->second;
}

void TXTreeNodeIndex::growTo(size_t size)
{
    m_dense.resize(size, nullptr);
    for (auto it = m_sparse.begin(); it != m_sparse.end();) {
        if (it->first >= 0 && size_t(it->first) < size) {
            m_dense[size_t(it->first)] = it->second;
            it = m_sparse.erase(it);
        } else {
            ++it;
        }
    }
}

void TXTreeNodeIndex::insert(int id, TXTreeNode *node, size_t nodeCount)
{
    if (primary(id)) {
        m_extra.emplace(id, node);
        return;
    }
    // The array stays within a few times the node count, so far-apart keys cannot make
    // it huge.
    const size_t limit = 2 * (nodeCount + 1024);
    if (id >= 0 && size_t(id) >= m_dense.size() && size_t(id) < limit)
        growTo(std::min(2 * limit, std::max(size_t(id) + 1, m_dense.size() * 2)));
    if (id >= 0 && size_t(id) < m_dense.size())
        m_dense[size_t(id)] = node;
    else
        m_sparse.emplace(id, node);
}

void TXTreeNodeIndex::erase(int id, TXTreeNode *node)
{
    TXTreeNode **slot = primary(id);
    if (!slot)
        return;
    if (*slot == node) {
        const auto extra = m_extra.find(id);
        if (extra != m_extra.end()) {
            *slot = extra->second;
            m_extra.erase(extra);
        } else if (id >= 0 && size_t(id) < m_dense.size()) {
            *slot = nullptr;
        } else {
            m_sparse.erase(id);
        }
        return;
    }
    auto [from, to] = m_extra.equal_range(id);
    for (auto e = from; e != to; ++e)
        if (e->second == node) {
            m_extra.erase(e);
            return;
        }
}

void TXTreeNodeIndex::clear()
{
    // Swapping with an empty vector releases the array's memory, which clear() would keep.
    std::vector<TXTreeNode *>().swap(m_dense);
    m_sparse.clear();
    m_extra.clear();
}
