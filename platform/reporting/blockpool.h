#pragma once
// Runs of values (characters of texts, points of drawing calls) copied into a few
// large blocks that never move, instead of one heap block per run.
#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace reporting {

/// Holds copies of runs of T; a copy stays where it is until clear().
template <typename T, std::size_t BlockSize>
class BlockPool {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    /// A copy of count values from values; null for none.
    const T *add(const T *values, std::size_t count)
    {
        if (count == 0)
            return nullptr;
        if (count > BlockSize) {
            // A run longer than a block gets one of its own, before the block being
            // filled, so that that block's free room is not lost.
            auto own = std::make_unique<T[]>(count);
            std::memcpy(own.get(), values, count * sizeof(T));
            const T *at = own.get();
            m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(own));
            return at;
        }
        if (m_blocks.empty() || m_used + count > BlockSize) {
            m_blocks.push_back(std::make_unique<T[]>(BlockSize));
            m_used = 0;
        }
        T *at = m_blocks.back().get() + m_used;
        std::memcpy(at, values, count * sizeof(T));
        m_used += count;
        return at;
    }
    /// Forgets every run; a block is kept for the runs to come.
    void clear()
    {
        if (m_blocks.size() > 1)
            m_blocks.erase(m_blocks.begin(), m_blocks.end() - 1);
        m_used = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_used = BlockSize; ///< in the last block
};

} // namespace reporting
