#pragma once
// Components: named objects with an owner that is apart from the parent/child tree of
// controls. An owner keeps a flat list of the components it owns, in the order they
// were given to it, and frees the ones still alive when it goes. Any QObject can own
// and be owned; Component is the base of the non-visual ones.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace components {

/// What a notification tells an observer about another component.
enum class Operation { Insert, Remove };

/// Gives component to owner (nullptr: no owner). It leaves its previous owner's list and
/// joins the end of the new one. An owner frees every component it still owns when it is
/// destroyed. Does not change the QObject parent.
void setOwner(QObject *component, QObject *owner);

/// The owner of a component, nullptr when it has none (or the owner is gone).
QObject *owner(const QObject *component);

/// The live components owned by owner, in ownership order.
QList<QObject *> ownedComponents(const QObject *owner);

/// The component owned by owner whose Name equals name ignoring case; nullptr when none.
QObject *findComponent(const QObject *owner, const QString &name);

/// The class name as the form texts spell it: the meta-object's class name without its
/// namespace ("components::TXLabel" -> "TXLabel").
QString className(const QObject *object);
QString className(const QMetaObject *meta);

/// True when object's class is, or derives from, the class of that short name ("TLabel").
bool inheritsClass(const QObject *object, const char *shortName);

/// Calls onFree when observed is destroyed, as long as context lives. Both sides of a
/// reference call it on each other ("free notification both ways").
void notifyOnFree(QObject *observed, QObject *context, std::function<void(QObject *)> onFree);

/// Base of the non-visual components: Name, Tag and free notification.
class Component : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_CLASSINFO("Default.Tag", "0")
public:
    /// A component owned (and parented, so freed) by owner.
    explicit Component(QObject *owner = nullptr);
    ~Component() override;

    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    /// Asks to be told through notification() when other is destroyed.
    void freeNotification(QObject *other);

protected:
    /// Called with Operation::Remove when a component asked for goes away; the object is
    /// already past its own destructor, so only compare the pointer.
    virtual void notification(QObject *component, Operation operation);

private:
    int m_tag = 0;
};

} // namespace components
