#pragma once
// Events as properties: a property of type Event names a handler, a method of the form
// (or report) found by name through the meta-object system. Handlers are slots or
// Q_INVOKABLE methods taking either nothing or the sender (QObject *), or, for an event
// with a signature of its own, exactly its parameters: a class declares them with
// Q_CLASSINFO("<Property>.parameters", "QObject*,QString&") beside the property.
#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

namespace components {

/// A bound event handler: the object that holds the method and the method's name.
class Event {
public:
    Event() = default;
    /// Binds to the method of that name of target; unbound when target has none.
    Event(QObject *target, const QString &method);
    /// Binds to the method of that name whose parameter types are exactly parameters
    /// (normalized, comma-separated, as QMetaMethod::parameterTypes gives them).
    Event(QObject *target, const QString &method, const QByteArray &parameters);

    /// True when a handler is bound and its object is alive.
    bool isAssigned() const { return m_target && m_index >= 0; }
    /// The handler's name, empty when unbound.
    QString methodName() const { return isAssigned() ? m_name : QString(); }
    /// The object whose method handles the event.
    QObject *target() const { return m_target.data(); }

    /// Calls the handler with sender (when it takes one); nothing when unbound.
    void fire(QObject *sender) const;
    /// Calls a handler of an event with its own signature: args[0] is the (unused) result,
    /// args[1..] point at the arguments. Exceptions reach the caller, which guards them.
    void invoke(void **args) const;

    friend bool operator==(const Event &a, const Event &b)
    {
        return a.m_target == b.m_target && a.m_index == b.m_index;
    }

private:
    QPointer<QObject> m_target;
    QString m_name;
    int m_index = -1;
};

/// True while a form is being loaded onto root; events of root's handlers do not fire.
bool isLoading(const QObject *root);
/// Marks root as being loaded (or not).
void setLoading(QObject *root, bool loading);

/// The index of target's handler method called name (exact), -1 when none.
int findHandler(const QObject *target, const QString &name);
/// The same for a handler taking exactly parameters (see Event); empty = the default.
int findHandler(const QObject *target, const QString &name, const QByteArray &parameters);

/// The parameters an event property of meta declares (its "<property>.parameters" class
/// info); empty for an event with the default signature.
QByteArray eventParameters(const QMetaObject *meta, const char *property);

/// The name of the handler method bound in event when it is a method of root; "Function
/// not Found" when bound to another object; empty when unbound.
QString handlerName(const Event &event, const QObject *root);

} // namespace components

Q_DECLARE_METATYPE(components::Event)
