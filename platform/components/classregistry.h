#pragma once
// The class registry: creates a registered class by its name (as form texts and XML
// files spell it) with an owner and a parent. Each module registers its own classes
// (report bands, dialogs, ...) before it loads a form that names them.
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace components {

/// Makes a new, unowned and unparented instance of a registered class.
using ClassFactory = std::function<QObject *()>;

/// Registers a class under its short class name (namespace dropped); registering a name
/// again replaces the factory. The controls of this layer are registered on first use.
void registerClass(const QMetaObject *meta, ClassFactory factory);

/// Registers T, made with its default constructor.
template <typename T>
void registerClass()
{
    registerClass(&T::staticMetaObject, [] { return static_cast<QObject *>(new T()); });
}

/// Registers T under another name as well (for classes kept under an older name).
void registerClassAlias(const QString &alias, const QMetaObject *meta);

/// The meta-object of the class registered under name (exact, as the platform's class
/// lookup); nullptr when none.
const QMetaObject *findClass(const QString &name);

/// Names of every registered class, sorted.
QStringList registeredClasses();

/// Creates the class of that name: owned by owner, and placed inside parent (a widget is
/// parented to parent when that is a widget; anything else gets owner as its QObject
/// parent, so it is freed with it). nullptr when the name is not registered.
QObject *createComponent(const QString &className, QObject *owner, QObject *parent);

/// Places child inside parent as createComponent does: a widget into a parent widget, a
/// child of a container (menu, action list, page control) into that container.
void placeComponent(QObject *child, QObject *owner, QObject *parent);

/// Implemented by non-widget components that hold child components of their own
/// (menus, action lists): the loader and writer place and list children through it.
class ChildContainer {
public:
    virtual ~ChildContainer() = default;
    /// Takes child as one of its items (the owner stays as it is).
    virtual void insertChild(QObject *child) = 0;
    /// Its items in order.
    virtual QList<QObject *> childComponents() const = 0;
};

/// The ChildContainer of an object, nullptr when it is none.
ChildContainer *childContainer(QObject *object);

} // namespace components

#define ComponentsChildContainer_iid "pranzel.components.ChildContainer"
Q_DECLARE_INTERFACE(components::ChildContainer, ComponentsChildContainer_iid)
