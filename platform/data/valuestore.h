#pragma once
// Storage for the values of a dataset's cached records: rows of a fixed width taken
// from large blocks, so that a million records do not cost a million allocations.
#include "platform/data/variant.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace data {

/// Rows of width values each; a row's address stays put until the store is reset.
class ValueStore {
public:
    /// Drops every row and sets the width of the rows to come.
    void reset(int width)
    {
        m_blocks.clear();
        m_free.clear();
        m_width = width;
        m_left = 0;
        m_next = nullptr;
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
            m_blocks.push_back(std::make_unique<Variant[]>(static_cast<size_t>(kRowsPerBlock) * std::max(m_width, 1)));
            m_next = m_blocks.back().get();
            m_left = kRowsPerBlock;
        }
        Variant *row = m_next;
        m_next += std::max(m_width, 1);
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
    static constexpr int kRowsPerBlock = 1024;
    std::vector<std::unique_ptr<Variant[]>> m_blocks;
    std::vector<Variant *> m_free;
    int m_width = 0;
    int m_left = 0;
    Variant *m_next = nullptr;
};

} // namespace data
