#pragma once
// Collections: an owned, ordered list of items of one class, streamed as a property
// ("Columns = < item ... end >") rather than as components.
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

namespace components {

class Collection;

/// An item of a collection; its published properties are what is streamed.
class CollectionItem : public QObject {
    Q_OBJECT
public:
    explicit CollectionItem(QObject *parent = nullptr) : QObject(parent) {}
    /// Leaves its collection: an item freed by anyone is no longer listed.
    ~CollectionItem() override;
    /// The collection the item belongs to (its QObject parent).
    Collection *collection() const;
    /// Position in the collection, -1 when in none.
    int index() const;
    /// The text shown for the item: its class name unless a subclass says better.
    virtual QString displayName() const;
    /// Takes over the published property values of other (same class or base).
    virtual void assign(const CollectionItem &other);
};

/// An owning, ordered list of items; items are made by the collection's factory.
class Collection : public QObject {
    Q_OBJECT
public:
    using ItemFactory = std::function<CollectionItem *()>;
    /// A collection whose items are made by factory and are of class itemClass.
    Collection(const QMetaObject *itemClass, ItemFactory factory, QObject *parent = nullptr);
    ~Collection() override;

    template <typename Item>
    static Collection *of(QObject *parent)
    {
        return new Collection(&Item::staticMetaObject, [] { return new Item(); }, parent);
    }

    int count() const { return int(m_items.size()); }
    CollectionItem *item(int index) const;
    /// Appends a new item and gives it (owned by the collection).
    CollectionItem *add();
    /// Frees every item.
    void clear();
    /// Frees the item at index.
    void remove(int index);
    const QMetaObject *itemClass() const { return m_itemClass; }
    QList<CollectionItem *> items() const { return m_items; }

private:
    friend class CollectionItem;
    const QMetaObject *m_itemClass;
    ItemFactory m_factory;
    QList<CollectionItem *> m_items;
};

} // namespace components
