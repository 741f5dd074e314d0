/*
 * Gives collection items a back-link through their QObject parent and keeps the collection's item
 * list in step with deletions. add parents each new item to the collection and appends it; the
 * item destructor removes the item from that list, so deleting an item directly, or through
 * remove, clear or the collection's destructor, leaves no stale pointer behind.
 */
#include "platform/components/collection.h"

#include <QMetaProperty>

namespace components {

CollectionItem::~CollectionItem()
{
    if (Collection *c = collection())
        c->m_items.removeOne(this);
}

Collection *CollectionItem::collection() const
{
    return qobject_cast<Collection *>(parent());
}

int CollectionItem::index() const
{
    const Collection *c = collection();
    return c ? int(c->m_items.indexOf(const_cast<CollectionItem *>(this))) : -1;
}

QString CollectionItem::displayName() const
{
    const QString full = QString::fromLatin1(metaObject()->className());
    return full.mid(full.lastIndexOf(QLatin1Char(':')) + 1);
}

void CollectionItem::assign(const CollectionItem &other)
{
    const QMetaObject *meta = other.metaObject();
    // Starting past QObject's own properties skips objectName; each other property of other is
    // copied to this item's writable property of the same name, and the rest are skipped.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const int mine = metaObject()->indexOfProperty(p.name());
        if (mine >= 0 && metaObject()->property(mine).isWritable())
            metaObject()->property(mine).write(this, p.read(&other));
    }
}

Collection::Collection(const QMetaObject *itemClass, ItemFactory factory, QObject *parent)
    : QObject(parent), m_itemClass(itemClass), m_factory(std::move(factory))
{
}

Collection::~Collection()
{
    clear();
}

CollectionItem *Collection::item(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

CollectionItem *Collection::add()
{
    CollectionItem *item = m_factory();
    item->setParent(this);
    m_items.append(item);
    return item;
}

void Collection::clear()
{
    // The list is emptied before deleting, so each item's destructor finds nothing left to remove.
    const auto items = std::exchange(m_items, {});
    qDeleteAll(items);
}

void Collection::remove(int index)
{
    if (index >= 0 && index < m_items.size())
        delete m_items.takeAt(index);
}

} // namespace components
