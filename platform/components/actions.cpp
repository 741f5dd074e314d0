/*
 * Each trigger of a TCustomAction, from a widget or from execute, fires its OnExecute event. Its
 * setters copy the published properties onto QAction's text, tips, check state and shortcut. A
 * list and an action are linked both ways through insertChild and setActionList. ActionLink keeps
 * one client in step with one action's changes.
 */
#include "platform/components/actions.h"

#include "platform/components/shortcut.h"

namespace components {

TCustomAction::TCustomAction(QObject *parent) : QAction(parent)
{
    // Every trigger fires OnExecute, with the action as sender.
    connect(this, &QAction::triggered, this, [this] { m_onExecute.fire(this); });
}

void TCustomAction::setCheckedState(bool value)
{
    // True also makes the action checkable; false only unchecks it.
    if (value)
        setCheckable(true);
    setChecked(value);
}

void TCustomAction::setHint(const QString &value)
{
    m_hint = value;
    setToolTip(value);
    setStatusTip(value);
}

void TCustomAction::setShortCut(int value)
{
    m_shortCut = value;
    setShortcut(toKeySequence(value));
}

void TCustomAction::setActionList(TActionList *list)
{
    // setActionList and insertChild call each other. This check and the contains check in
    // insertChild end the loop after one pass.
    if (m_actionList == list)
        return;
    m_actionList = list;
    if (list)
        list->insertChild(this);
}

bool TCustomAction::execute()
{
    if (!isEnabled() || !m_onExecute.isAssigned())
        return false;
    trigger();
    return true;
}

void TCustomAction::update()
{
    m_onUpdate.fire(this);
}

QList<TCustomAction *> TActionList::actions() const
{
    QList<TCustomAction *> result;
    // QPointer entries of destroyed actions read null and are skipped.
    for (const auto &a : m_actions) {
        if (a)
            result.append(a.data());
    }
    return result;
}

void TActionList::insertChild(QObject *child)
{
    auto *action = qobject_cast<TCustomAction *>(child);
    if (!action || m_actions.contains(action))
        return;
    m_actions.append(action);
    action->setActionList(this);
}

QList<QObject *> TActionList::childComponents() const
{
    QList<QObject *> result;
    for (TCustomAction *a : actions())
        result.append(a);
    return result;
}

void ActionLink::set(QObject *client, TCustomAction *action, std::function<void(TCustomAction &)> sync)
{
    // The previous action's connection is dropped first. A null action leaves the link empty.
    QObject::disconnect(m_changed);
    m_action = action;
    if (!action)
        return;
    sync(*action);
    // client is the context, so the connection ends with the client. m_action is checked because
    // the action may already be gone.
    m_changed = QObject::connect(action, &QAction::changed, client, [this, sync] {
        if (m_action)
            sync(*m_action);
    });
}

bool ActionLink::execute() const
{
    if (!m_action)
        return false;
    m_action->trigger();
    return true;
}

} // namespace components
