/*
 * Binds event properties to handler methods found by name in an object's meta-object, and calls
 * them unless the target is marked as loading. findHandler searches the object's own methods for a
 * matching name and signature. Event stores the target, the name and the method index; fire and
 * invoke call through that index, with fire running inside guarded. The loading mark is a dynamic
 * property on the root object, set and cleared through setLoading.
 */
#include "platform/components/event.h"

#include "platform/components/handlerguard.h"

#include <QMetaMethod>

namespace components {

namespace {
const char *const loadingProperty = "_components_loading";
}

bool isLoading(const QObject *root)
{
    return root && root->property(loadingProperty).toBool();
}

void setLoading(QObject *root, bool loading)
{
    if (root)
        root->setProperty(loadingProperty, loading ? QVariant(true) : QVariant());
}

int findHandler(const QObject *target, const QString &name)
{
    return findHandler(target, name, {});
}

int findHandler(const QObject *target, const QString &name, const QByteArray &parameters)
{
    if (!target || name.isEmpty())
        return -1;
    const QByteArray wanted = name.toLatin1();
    const QMetaObject *meta = target->metaObject();
    // Own methods only: Qt's own slots (deleteLater, ...) are no handlers.
    for (int i = meta->methodCount() - 1; i >= QObject::staticMetaObject.methodCount(); --i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method)
            continue;
        if (method.name() != wanted)
            continue;
        if (!parameters.isEmpty()) {
            // The parameter types joined with commas, e.g. "QObject*,QString&", must equal the
            // requested text exactly; a same-named method with other parameters is skipped.
            if (method.parameterTypes().join(',') == parameters)
                return i;
            continue;
        }
        // Without a requested signature, only a handler taking nothing or a single QObject *
        // qualifies.
        if (method.parameterCount() == 0)
            return i;
        if (method.parameterCount() == 1 && method.parameterMetaType(0) == QMetaType::fromType<QObject *>())
            return i;
    }
    return -1;
}

Event::Event(QObject *target, const QString &method)
    : m_target(target), m_name(method), m_index(findHandler(target, method))
{
    // Dropping the target makes isAssigned false while the name is still kept.
    if (m_index < 0)
        m_target = nullptr;
}

Event::Event(QObject *target, const QString &method, const QByteArray &parameters)
    : m_target(target), m_name(method), m_index(findHandler(target, method, parameters))
{
    if (m_index < 0)
        m_target = nullptr;
}

void Event::invoke(void **args) const
{
    if (!isAssigned() || isLoading(m_target.data()))
        return;
    // Goes through qt_metacall with the caller's raw argument array, so a handler of any declared
    // signature can be called without building Q_ARG lists.
    m_target->qt_metacall(QMetaObject::InvokeMetaMethod, m_index, args);
}

QByteArray eventParameters(const QMetaObject *meta, const char *property)
{
    const int index = meta ? meta->indexOfClassInfo(QByteArray(property).append(".parameters").constData()) : -1;
    return index >= 0 ? QByteArray(meta->classInfo(index).value()) : QByteArray();
}

void Event::fire(QObject *sender) const
{
    // While its form is being read, a control changed by the form text tells nobody.
    if (!isAssigned() || isLoading(m_target.data()))
        return;
    const QMetaMethod method = m_target->metaObject()->method(m_index);
    guarded([&] {
        // A zero-parameter handler is called without the sender; otherwise the sender is passed as
        // its single QObject * argument.
        if (method.parameterCount() == 0)
            method.invoke(m_target.data(), Qt::DirectConnection);
        else
            method.invoke(m_target.data(), Qt::DirectConnection, Q_ARG(QObject *, sender));
    });
}

QString handlerName(const Event &event, const QObject *root)
{
    if (!event.isAssigned())
        return {};
    // A handler bound to an object other than root is reported with a fixed text instead of its
    // name.
    if (event.target() != root)
        return QStringLiteral("Function not Found");
    return event.methodName();
}

} // namespace components
