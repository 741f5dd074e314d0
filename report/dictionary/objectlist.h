#pragma once
// TKObjectList: a list that owns the objects it holds and tells its listeners when it
// changes and when it becomes empty. The dictionary's value and condition lists derive
// from it.
#include <QList>

#include <functional>

template <typename T>
class TKObjectList {
public:
    using Event = std::function<void(TKObjectList *Sender)>;

    TKObjectList() = default;
    TKObjectList(const TKObjectList &) = delete;
    TKObjectList &operator=(const TKObjectList &) = delete;
    virtual ~TKObjectList()
    {
        // Listeners are not told while the list goes.
        OnChange = nullptr;
        OnEmpty = nullptr;
        qDeleteAll(m_items);
    }

    /// Fired after every change: Sender.
    Event OnChange;
    /// Fired by Changed when the list is empty.
    Event OnEmpty;

    /// Takes ownership and appends; answers the index.
    int Add(T *item)
    {
        m_items.append(item);
        Changed();
        return int(m_items.size()) - 1;
    }
    T *Items(int index) const { return m_items.at(index); }
    int Count() const { return int(m_items.size()); }
    int IndexOf(const T *item) const { return int(m_items.indexOf(const_cast<T *>(item))); }
    /// Removes without freeing; the caller owns the object.
    void Delete(int index)
    {
        m_items.removeAt(index);
        Changed();
    }
    /// Removes without freeing, without telling anyone (used while items leave).
    T *Extract(int index) { return m_items.takeAt(index); }
    /// Frees every object, empties the list and runs Changed.
    virtual void Clear()
    {
        FreeItems();
        m_items.clear();
        Changed();
    }
    /// Frees every object and leaves nullptr in its place.
    virtual void FreeItems()
    {
        for (T *&item : m_items) {
            delete item;
            item = nullptr;
        }
    }
    virtual void DoEmpty()
    {
        if (OnEmpty)
            OnEmpty(this);
    }
    virtual void Changed()
    {
        if (OnChange)
            OnChange(this);
        if (m_items.isEmpty())
            DoEmpty();
    }
    /// Frees the object, then Delete.
    virtual void DeleteAndFree(int index)
    {
        delete m_items.at(index);
        m_items[index] = nullptr;
        Delete(index);
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    QList<T *> m_items;
};
