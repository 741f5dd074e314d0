/*
 * Keeps one process-wide, mutex-guarded map from short class names to meta-objects and factories,
 * and creates components by name. Each lookup, alias and create call first runs ensureStandard,
 * which starts registerStandardClasses once; registerClass does not call it. createComponent
 * copies the factory out under the lock, calls it unlocked, and hands the new object to
 * placeComponent, which chooses its QObject parent and sets its owner.
 */
#include "platform/components/classregistry.h"

#include "platform/components/component.h"

#include <QHash>
#include <QMutex>
#include <QWidget>

#include <map>

namespace components {

void registerStandardClasses();

namespace {

struct Entry {
    const QMetaObject *meta = nullptr;
    ClassFactory factory;
};

struct Registry {
    QMutex mutex;
    // std::map keeps the names ordered, which is what makes registeredClasses come out sorted.
    std::map<QString, Entry> classes;
    bool standardDone = false;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

// The layer's own controls go in before the first lookup, so a module never has to
// remember to register them and static initialisation order plays no part.
void ensureStandard()
{
    Registry &r = registry();
    {
        QMutexLocker lock(&r.mutex);
        if (r.standardDone)
            return;
        // The flag is set before registering and the lock is released first, so registerClass
        // calls made meanwhile can take the non-recursive mutex, and a second lookup does not
        // start the standard registration again.
        r.standardDone = true;
    }
    registerStandardClasses();
}

} // namespace

void registerClass(const QMetaObject *meta, ClassFactory factory)
{
    Q_ASSERT(meta && factory);
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // Registering again overwrites the entry; since className drops the namespace, classes with
    // one short name in different namespaces share a key.
    r.classes[className(meta)] = Entry{meta, std::move(factory)};
}

void registerClassAlias(const QString &alias, const QMetaObject *meta)
{
    ensureStandard();
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.classes.find(className(meta));
    Q_ASSERT(it != r.classes.end());
    if (it != r.classes.end())
        r.classes[alias] = it->second;
}

const QMetaObject *findClass(const QString &name)
{
    ensureStandard();
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second.meta;
}

QStringList registeredClasses()
{
    ensureStandard();
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList names;
    for (const auto &[name, entry] : r.classes)
        names.append(name);
    return names;
}

ChildContainer *childContainer(QObject *object)
{
    return object ? qobject_cast<ChildContainer *>(object) : nullptr;
}

void placeComponent(QObject *child, QObject *owner, QObject *parent)
{
    auto *widget = qobject_cast<QWidget *>(child);
    auto *parentWidget = qobject_cast<QWidget *>(parent);
    // Containers come first: a widget placed in a page control gets its parent from insertChild,
    // while a non-widget without a parent gets owner, or else parent, as QObject parent so
    // something frees it.
    if (ChildContainer *container = childContainer(parent)) {
        // A container gets the item; the owner still frees it.
        if (!widget && !child->parent())
            child->setParent(owner ? owner : parent);
        container->insertChild(child);
    } else if (widget && parentWidget) {
        widget->setParent(parentWidget);
    } else if (!widget && !child->parent() && owner) {
        child->setParent(owner);
    }
    if (owner)
        setOwner(child, owner);
}

QObject *createComponent(const QString &name, QObject *owner, QObject *parent)
{
    ensureStandard();
    ClassFactory factory;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        const auto it = r.classes.find(name);
        // An unknown name returns nullptr before any factory runs.
        if (it == r.classes.end())
            return nullptr;
        factory = it->second.factory;
    }
    // The factory runs without the lock, so a factory that looks up or registers classes does not
    // deadlock; a null result is returned unplaced.
    QObject *object = factory();
    if (object)
        placeComponent(object, owner, parent);
    return object;
}

} // namespace components
