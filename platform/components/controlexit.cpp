#include "platform/components/controlexit.h"

#include "platform/components/standardcontrols.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>

namespace components {
namespace {

// Eats the mouse press (and its double click) that is still on its way to a control the
// focus was refused to; it goes at the next turn of the event loop.
class RefusedClick : public QObject {
public:
    explicit RefusedClick(QWidget *target) : QObject(target)
    {
        target->installEventFilter(this);
        QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    }
};

class ExitWatcher : public QObject {
public:
    ExitWatcher() : QObject(qApp)
    {
        connect(qApp, &QApplication::focusChanged, this, &ExitWatcher::focusChanged);
    }

private:
    void focusChanged(QWidget *, QWidget *now)
    {
        // Moves made by the handlers themselves are settled once they return.
        if (!now || m_firing)
            return;
        QWidget *window = now->window();
        QWidget *left = activeControl(window);
        setActiveControl(window, now);
        auto *edit = qobject_cast<TEdit *>(left);
        if (!edit || left == now || left->window() != window)
            return;
        QPointer<QWidget> target(now);
        const bool byMouse = QApplication::mouseButtons() != Qt::NoButton;
        m_firing = true;
        edit->onExit().fire(edit);
        m_firing = false;
        QWidget *focused = window->focusWidget();
        setActiveControl(window, focused);
        if (target && focused != target && byMouse)
            new RefusedClick(target);
    }

    QWidget *activeControl(QWidget *window) const { return m_active.value(window).data(); }

    void setActiveControl(QWidget *window, QWidget *control)
    {
        if (!m_active.contains(window))
            connect(window, &QObject::destroyed, this, [this](QObject *gone) { m_active.remove(gone); });
        m_active.insert(window, control);
    }

    QHash<QObject *, QPointer<QWidget>> m_active;
    bool m_firing = false;
};

} // namespace

void watchControlExits()
{
    static ExitWatcher *watcher = new ExitWatcher;
    Q_UNUSED(watcher);
}

} // namespace components
