#pragma once
// The texts of kept pages in a few large blocks, each distinct text once, so that a
// page of a hundred short texts costs no hundred heap blocks.
#include "platform/reporting/blockpool.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

namespace reporting {

/// Texts by number. Each text is copied into blocks that never move, so the views
/// handed out stay valid until clear().
class StringPool {
public:
    /// With sharing, a text added twice gets the number it got the first time.
    explicit StringPool(bool share) : m_share(share) {}

    /// The number of text.
    quint32 add(QStringView text);
    /// The text of a number from add().
    QStringView view(quint32 id) const { return m_texts[id]; }
    /// Number of texts held.
    std::size_t size() const { return m_texts.size(); }
    /// Forgets every text.
    void clear();

private:
    bool m_share;
    // Characters a block holds: some thousand texts of a report page.
    BlockPool<char16_t, 16384> m_characters;
    std::vector<QStringView> m_texts;
    QHash<QStringView, quint32> m_ids; ///< with sharing only
};

} // namespace reporting
