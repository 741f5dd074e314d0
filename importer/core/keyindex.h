#pragma once
// The index behind a keyed list: for each key, the position of its item, found by a
// case-insensitive hash. It keeps no key of its own: the list hands in the key of a
// position when two hashes match, so a key costs the index 8 bytes a slot.
#include <QString>
#include <QStringView>

#include <vector>

namespace gridwell {

/// Positions by key, keys compared case-insensitively: an ASCII key as given with its
/// capitals lowered, any other key case-folded first, so that both forms compare alike.
/// keyAt, handed in by the owner, gives the key stored at a position.
class KeyIndex {
public:
    /// The position under key, or -1. Never -1 for a key added and still indexed.
    template <typename KeyAt>
    int find(QStringView key, const KeyAt &keyAt) const
    {
        return findAt(key, &keyAt, &call<KeyAt>);
    }
    /// Indexes position under key; false (index unchanged) when key is empty or present.
    template <typename KeyAt>
    bool insert(QStringView key, int position, const KeyAt &keyAt)
    {
        return insertAt(key, position, &keyAt, &call<KeyAt>);
    }
    /// Room for count keys without growing.
    void reserve(int count);
    void clear();
    int count() const { return m_count; }

private:
    using KeyAtFunction = QStringView (*)(const void *keyAt, int position);
    template <typename KeyAt>
    static QStringView call(const void *keyAt, int position)
    {
        return (*static_cast<const KeyAt *>(keyAt))(position);
    }

    struct Slot {
        quint32 hash = 0;
        qint32 position = -1; ///< -1: free
    };

    int findAt(QStringView key, const void *keyAt, KeyAtFunction function) const;
    bool insertAt(QStringView key, int position, const void *keyAt, KeyAtFunction function);
    void rehash(std::size_t slotCount);

    std::vector<Slot> m_slots; ///< a power of two, at most half used
    int m_count = 0;
};

} // namespace gridwell
