/*
 * Numbers texts in the order added, copying each into block storage; with sharing, a repeated text
 * returns its first number.
 */
#include "platform/reporting/stringpool.h"

namespace reporting {

quint32 StringPool::add(QStringView text)
{
    if (m_share) {
        if (const auto it = m_ids.constFind(text); it != m_ids.constEnd())
            return it.value();
    }
    const auto id = quint32(m_texts.size());
    const QStringView kept(m_characters.add(text.utf16(), std::size_t(text.size())), text.size());
    m_texts.push_back(kept);
    // The hash keys on the kept copy, which outlives text.
    if (m_share)
        m_ids.insert(kept, id);
    return id;
}

void StringPool::clear()
{
    m_characters.clear();
    m_texts.clear();
    m_ids.clear();
}

} // namespace reporting
