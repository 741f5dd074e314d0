#pragma once
// TDSItemKey: a member of a dictionary item that the dictionary finds the item by (a
// field's name, display name and ID, a group's name). It reads as its value; assigning
// a different value tells the item, whose dictionary then moves it in its indexes.
#include <utility>

/// A value of Item that the dictionary's indexes key on. Item has a private
/// keyChanged() that runs after every change of the value.
template <typename Item, typename T>
class TDSItemKey {
public:
    explicit TDSItemKey(Item *item, T value = T()) : m_item(item), m_value(std::move(value)) {}
    TDSItemKey(const TDSItemKey &) = delete;
    /// Takes the other's value; the item stays this one's.
    TDSItemKey &operator=(const TDSItemKey &other) { return *this = other.m_value; }
    TDSItemKey &operator=(const T &value)
    {
        if (!(value == m_value)) {
            m_value = value;
            m_item->keyChanged();
        }
        return *this;
    }

    operator const T &() const { return m_value; }
    const T &value() const { return m_value; }

private:
    Item *m_item;
    T m_value;
};
