#pragma once
// A string list that owns the object attached to each entry.
#include <QString>

#include <memory>
#include <utility>
#include <vector>

/// Entries of a text and an owned object (may be null). Clear, Delete and destruction
/// free the objects; callers only borrow them.
template <class T>
class TObjectStringList {
public:
    /// Appends an entry; answers its index.
    int AddObject(const QString &text, std::unique_ptr<T> object)
    {
        m_entries.push_back({text, std::move(object)});
        return Count() - 1;
    }
    int Add(const QString &text) { return AddObject(text, nullptr); }

    int Count() const { return int(m_entries.size()); }
    const QString &Strings(int index) const { return m_entries.at(std::size_t(index)).text; }
    T *Objects(int index) const { return m_entries.at(std::size_t(index)).object.get(); }
    /// Index of the first entry with this text (exact), -1 when none.
    int IndexOf(const QString &text) const
    {
        for (int i = 0; i < Count(); ++i)
            if (Strings(i) == text)
                return i;
        return -1;
    }

    /// Frees every object, then empties the list.
    void Clear() { m_entries.clear(); }
    /// Frees the entry's object, then removes the entry.
    void Delete(int index) { m_entries.erase(m_entries.begin() + index); }

private:
    struct Entry {
        QString text;
        std::unique_ptr<T> object;
    };
    std::vector<Entry> m_entries;
};
