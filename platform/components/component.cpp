/*
 * Implements ownership with two dynamic properties: an owned object holds a guarded pointer to its
 * owner, and an owner holds a guarded pointer to a hidden OwnedList child. setOwner moves a
 * component between lists, while ownedComponents and findComponent read an owner's list and skip
 * entries already destroyed. Being a QObject child, the list dies with its owner and then deletes
 * the owned objects still alive. Component takes its owner as both QObject parent and owner.
 */
#include "platform/components/component.h"

#include <QMetaObject>
#include <QVariant>

namespace components {

namespace {

// Hidden child of an owner: the list of what it owns. Freeing it frees what is still
// alive; while a widget owner dies its child widgets are already gone, so only the
// components outside its widget tree are left to free here.
class OwnedList : public QObject {
public:
    explicit OwnedList(QObject *owner) : QObject(owner) {}
    ~OwnedList() override
    {
        // Swapping the list out first means a deletion that reaches back into this list cannot
        // change the one being iterated; entries already freed are null pointers, and deleting
        // null does nothing.
        const auto items = std::exchange(owned, {});
        for (const QPointer<QObject> &item : items)
            delete item.data();
    }
    QList<QPointer<QObject>> owned;
};

const char *const ownerProperty = "_components_owner";
const char *const ownedProperty = "_components_owned";

OwnedList *ownedList(const QObject *owner, bool create)
{
    // The list is a child of its owner, so the pointer lives exactly as long as the owner.
    if (QObject *list = owner->property(ownedProperty).value<QPointer<QObject>>().data())
        return static_cast<OwnedList *>(list);
    if (!create)
        return nullptr;
    // const_cast is needed because readers pass a const owner; they use create false, so only
    // setOwner ever makes a list.
    auto *list = new OwnedList(const_cast<QObject *>(owner));
    const_cast<QObject *>(owner)->setProperty(ownedProperty, QVariant::fromValue(QPointer<QObject>(list)));
    return list;
}

} // namespace

void setOwner(QObject *component, QObject *newOwner)
{
    if (!component)
        return;
    if (QObject *old = owner(component)) {
        // A component given again to its current owner keeps its place in the list.
        if (old == newOwner)
            return;
        if (OwnedList *list = ownedList(old, false))
            list->owned.removeAll(component);
    }
    // A QPointer in the property makes owner() return nullptr once the owner is destroyed.
    component->setProperty(ownerProperty, QVariant::fromValue(QPointer<QObject>(newOwner)));
    if (newOwner)
        ownedList(newOwner, true)->owned.append(component);
}

QObject *owner(const QObject *component)
{
    if (!component)
        return nullptr;
    return component->property(ownerProperty).value<QPointer<QObject>>().data();
}

QList<QObject *> ownedComponents(const QObject *owner)
{
    QList<QObject *> result;
    if (!owner)
        return result;
    if (OwnedList *list = ownedList(owner, false)) {
        for (const QPointer<QObject> &item : list->owned) {
            if (item)
                result.append(item.data());
        }
    }
    return result;
}

QObject *findComponent(const QObject *owner, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (QObject *item : ownedComponents(owner)) {
        // Case is ignored and the first match in ownership order wins, e.g. "edit1" finds a
        // component named "Edit1".
        if (item->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

QString className(const QMetaObject *meta)
{
    const QString full = QString::fromLatin1(meta->className());
    // Only the part after the last "::" is kept: "components::TTabSheet" gives "TTabSheet", and a
    // name without "::" comes back whole.
    const qsizetype at = full.lastIndexOf(QLatin1String("::"));
    return at < 0 ? full : full.mid(at + 2);
}

QString className(const QObject *object)
{
    return object ? className(object->metaObject()) : QString();
}

bool inheritsClass(const QObject *object, const char *shortName)
{
    if (!object)
        return false;
    const QString wanted = QString::fromLatin1(shortName);
    // Compares short names up the superclass chain, so a TSpeedButton also inherits
    // "ToolButtonBase" and "QToolButton".
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (className(meta) == wanted)
            return true;
    }
    return false;
}

void notifyOnFree(QObject *observed, QObject *context, std::function<void(QObject *)> onFree)
{
    // A null side or watching oneself is ignored; context makes the connection drop when context
    // is destroyed.
    if (!observed || !context || observed == context)
        return;
    QObject::connect(observed, &QObject::destroyed, context,
                     [onFree = std::move(onFree)](QObject *gone) { onFree(gone); });
}

Component::Component(QObject *owner) : QObject(owner)
{
    // Parent and owner are the same object, so the component dies through the parent tree and is
    // also listed in the owner's OwnedList.
    setOwner(this, owner);
}

Component::~Component() = default;

void Component::freeNotification(QObject *other)
{
    notifyOnFree(other, this, [this](QObject *gone) { notification(gone, Operation::Remove); });
}

void Component::notification(QObject *, Operation) {}

} // namespace components
