#pragma once
// Storage for the values of a dataset's cached records: rows of a fixed width taken
// from large blocks, so that a million records do not cost a million allocations.
#include "platform/data/variant.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace data {

/// Blocks of value rows given back by closed datasets, kept for the next one: a block
/// that stays mapped is not faulted in and zeroed again by the system. Thread-safe;
/// keeps at most a bounded number of bytes.
namespace valueblocks {
/// A block of exactly kBytes bytes.
void *take();
void give(void *block);
inline constexpr size_t kBytes = 96 * 1024;
} // namespace valueblocks

/// Rows of width values each; a row's address stays put until the store is reset.
/// A block's values are made row by row as rows are taken, so a fresh row is written
/// once, while it is in the cache.
class ValueStore {
public:
    ValueStore() = default;
    ValueStore(const ValueStore &) = delete;
    ValueStore &operator=(const ValueStore &) = delete;
    ~ValueStore() { release(); }

    /// Drops every row and sets the width of the rows to come.
    void reset(int width)
    {
        release();
        m_width = width;
        // Blocks stay under the allocator's mapping threshold, so memory a closed
        // dataset gave back is reused instead of being mapped and faulted in again.
        m_rowsPerBlock = valueblocks::kBytes / (sizeof(Variant) * stride());
        // Rows too wide for a shared block get blocks of their own.
        m_pooled = m_rowsPerBlock > 0;
        m_rowsPerBlock = std::max<size_t>(1, m_rowsPerBlock);
    }
    int width() const { return m_width; }

    /// A row of Empty values.
    Variant *take()
    {
        if (!m_free.empty()) {
            Variant *row = m_free.back();
            m_free.pop_back();
            return row;
        }
        if (m_left == 0) {
            m_blocks.push_back(static_cast<Variant *>(
                m_pooled ? valueblocks::take() : ::operator new(sizeof(Variant) * rowsPerBlockValues())));
            m_next = m_blocks.back();
            m_left = static_cast<int>(m_rowsPerBlock);
        }
        Variant *row = m_next;
        std::uninitialized_value_construct_n(row, stride());
        m_next += stride();
        --m_left;
        return row;
    }

    /// Gives a row back; its values are emptied for the next user.
    void give(Variant *row)
    {
        for (int i = 0; i < m_width; ++i)
            row[i] = Variant();
        m_free.push_back(row);
    }

private:
    size_t stride() const { return static_cast<size_t>(std::max(m_width, 1)); }
    size_t rowsPerBlockValues() const { return m_rowsPerBlock * stride(); }

    void release()
    {
        for (size_t b = 0; b < m_blocks.size(); ++b) {
            const size_t rows = b + 1 == m_blocks.size() ? m_rowsPerBlock - static_cast<size_t>(m_left) : m_rowsPerBlock;
            std::destroy_n(m_blocks[b], rows * stride());
            if (m_pooled)
                valueblocks::give(m_blocks[b]);
            else
                ::operator delete(m_blocks[b]);
        }
        m_blocks.clear();
        m_free.clear();
        m_left = 0;
        m_next = nullptr;
    }

    std::vector<Variant *> m_blocks;
    std::vector<Variant *> m_free;
    size_t m_rowsPerBlock = 16;
    bool m_pooled = true;
    int m_width = 0;
    int m_left = 0;
    Variant *m_next = nullptr;
};

/// Objects of one type taken from large blocks, so that records are not one heap block
/// each; an object's address stays put until the pool is reset.
template <typename T>
class BlockPool {
public:
    void reset()
    {
        m_blocks.clear();
        m_free.clear();
        m_used = kPerBlock;
    }

    /// A default-made object.
    T *take()
    {
        if (!m_free.empty()) {
            T *t = m_free.back();
            m_free.pop_back();
            *t = T();
            return t;
        }
        if (m_used == kPerBlock) {
            m_blocks.push_back(std::make_unique<T[]>(kPerBlock));
            m_used = 0;
        }
        return &m_blocks.back()[m_used++];
    }

    void give(T *t) { m_free.push_back(t); }

private:
    static constexpr int kPerBlock = 1024;
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::vector<T *> m_free;
    int m_used = kPerBlock;
};

} // namespace data
