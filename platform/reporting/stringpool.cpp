#include "platform/reporting/stringpool.h"

#include <algorithm>
#include <cstring>

namespace reporting {

namespace {
// Characters a block holds: some thousand texts of a report page.
constexpr std::size_t kBlockCharacters = 16384;
} // namespace

QStringView StringPool::store(QStringView text)
{
    const std::size_t length = std::size_t(text.size());
    if (length == 0)
        return {};
    if (m_blocks.empty() || m_used + length > kBlockCharacters) {
        // A text longer than a block gets a block of its own; the block being filled
        // stays last, so its free room is not lost.
        auto block = std::make_unique<char16_t[]>(std::max(length, kBlockCharacters));
        if (length > kBlockCharacters && !m_blocks.empty()) {
            m_blocks.insert(m_blocks.end() - 1, std::move(block));
            char16_t *own = (m_blocks.end() - 2)->get();
            std::memcpy(own, text.utf16(), length * sizeof(char16_t));
            return QStringView(own, qsizetype(length));
        }
        m_blocks.push_back(std::move(block));
        m_used = 0;
    }
    char16_t *at = m_blocks.back().get() + m_used;
    std::memcpy(at, text.utf16(), length * sizeof(char16_t));
    m_used += length;
    return QStringView(at, qsizetype(length));
}

quint32 StringPool::add(QStringView text)
{
    if (m_share) {
        if (const auto it = m_ids.constFind(text); it != m_ids.constEnd())
            return it.value();
    }
    const auto id = quint32(m_texts.size());
    const QStringView kept = store(text);
    m_texts.push_back(kept);
    if (m_share)
        m_ids.insert(kept, id);
    return id;
}

void StringPool::clear()
{
    if (m_blocks.size() > 1)
        m_blocks.erase(m_blocks.begin(), m_blocks.end() - 1);
    m_used = 0;
    m_texts.clear();
    m_ids.clear();
}

} // namespace reporting
