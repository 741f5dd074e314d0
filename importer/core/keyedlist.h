#pragma once
// The keyed list every part of Gridwell keeps its collections in: items in insertion
// order, addressed by 1-based position or by a key that compares case-insensitively.
#include "importer/core/keyindex.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace gridwell {

/// Ordered items, each optionally under a text key. Keys compare case-insensitively;
/// adding under an empty key or a key already present fails and changes nothing.
/// Objects are held as std::shared_ptr, so equality of such items is identity.
template <typename T>
class KeyedList {
public:
    /// Number of items.
    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    /// Room for count items, so that a list filled at once does not grow step by step.
    void reserve(int count)
    {
        m_items.reserve(static_cast<size_t>(qMax(count, 0)));
        m_index.reserve(count);
    }

    /// Appends an item without a key.
    void append(T item) { m_items.push_back({QString(), std::move(item)}); }

    /// Appends an item under key; false (list unchanged) when key is empty or present.
    bool add(T item, const QString &key)
    {
        if (!m_index.insert(key, count(), keyAt()))
            return false;
        m_items.push_back({key, std::move(item)});
        return true;
    }

    bool contains(const QString &key) const { return m_index.find(key, keyAt()) >= 0; }

    /// The item under key, or null when there is none.
    const T *find(const QString &key) const
    {
        const int position = m_index.find(key, keyAt());
        return position < 0 ? nullptr : &m_items[position].item;
    }
    T *find(const QString &key)
    {
        const int position = m_index.find(key, keyAt());
        return position < 0 ? nullptr : &m_items[position].item;
    }

    /// The item at a 1-based position, or null outside 1..count.
    const T *at(int position) const
    {
        return position >= 1 && position <= count() ? &m_items[position - 1].item : nullptr;
    }
    T *at(int position) { return position >= 1 && position <= count() ? &m_items[position - 1].item : nullptr; }

    /// The item under key, or a default-made value when there is none.
    T value(const QString &key) const
    {
        const T *item = find(key);
        return item ? *item : T();
    }
    /// The item at a 1-based position, or a default-made value.
    T valueAt(int position) const
    {
        const T *item = at(position);
        return item ? *item : T();
    }

    /// The key of a 1-based position (empty for an item added without key).
    QString keyAt(int position) const
    {
        return position >= 1 && position <= count() ? m_items[position - 1].key : QString();
    }

    /// Removes the item at a 1-based position, closing the gap.
    bool removeAt(int position)
    {
        if (position < 1 || position > count())
            return false;
        m_items.erase(m_items.begin() + (position - 1));
        reindex();
        return true;
    }
    bool remove(const QString &key)
    {
        const int position = m_index.find(key, keyAt());
        return position >= 0 && removeAt(position + 1);
    }

    void clear()
    {
        m_items.clear();
        m_index.clear();
    }

    /// Items in order, for range loops.
    std::vector<T> items() const
    {
        std::vector<T> out;
        out.reserve(m_items.size());
        for (const Entry &e : m_items)
            out.push_back(e.item);
        return out;
    }

private:
    struct Entry {
        QString key;
        T item;
    };

    // The stored key of a 0-based position, for the index to compare with.
    auto keyAt() const
    {
        return [this](int position) { return QStringView(m_items[position].key); };
    }

    void reindex()
    {
        m_index.clear();
        m_index.reserve(count());
        for (int i = 0; i < count(); ++i)
            m_index.insert(m_items[i].key, i, keyAt());
    }

    std::vector<Entry> m_items;
    KeyIndex m_index;
};

/// A list of texts, the most common kind.
using TextList = KeyedList<QString>;

/// Keyed or by-value lookup. With a key: found when the key is there and, if a value
/// is given, its item equals the value. Without a key but with a value: the first
/// item equal to it (texts compare exactly; objects by identity), its 1-based
/// position going to position. Neither: false. Never fails otherwise.
template <typename T>
bool FindInList(const KeyedList<T> *list, const std::optional<QString> &key, T *item = nullptr,
                const std::optional<T> &value = std::nullopt, int *position = nullptr)
{
    if (!list || list->isEmpty())
        return false;
    const T *found = nullptr;
    if (key) {
        found = list->find(*key);
        if (!found || (value && !(*found == *value)))
            return false;
    } else if (value) {
        for (int i = 1; i <= list->count() && !found; ++i) {
            if (*list->at(i) == *value) {
                found = list->at(i);
                if (position)
                    *position = i;
            }
        }
        if (!found)
            return false;
    } else {
        return false;
    }
    if (item)
        *item = *found;
    return true;
}

/// A copy of list, each item under itself as key when asked (texts only). complete is
/// false when an addition was refused (a repeated key), the item then skipped.
/// No list gives none.
template <typename T>
std::unique_ptr<KeyedList<T>> CopyList(const KeyedList<T> *list, bool useItemsAsKeys, bool &complete)
{
    complete = false;
    if (!list)
        return nullptr;
    auto copy = std::make_unique<KeyedList<T>>();
    complete = true;
    for (int i = 1; i <= list->count(); ++i) {
        const T &item = *list->at(i);
        if constexpr (std::is_same_v<T, QString>) {
            if (useItemsAsKeys) {
                if (!copy->add(item, item))
                    complete = false;
                continue;
            }
        }
        const QString key = list->keyAt(i);
        if (key.isEmpty())
            copy->append(item);
        else if (!copy->add(item, key))
            complete = false;
    }
    return copy;
}

} // namespace gridwell
