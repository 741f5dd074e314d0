#pragma once
// Actions and action lists: a command with its caption, hint, shortcut and state, shared
// by the buttons and menu items that name it in their Action property.
#include "platform/components/classregistry.h"
#include "platform/components/component.h"
#include "platform/components/event.h"

#include <QAction>
#include <QPointer>

#include <functional>

namespace components {

class TActionList;

/// An action: QAction with the published properties of the form texts.
class TCustomAction : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Category READ category WRITE setCategory)
    Q_PROPERTY(bool Checked READ isChecked WRITE setCheckedState)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QString Hint READ hint WRITE setHint)
    Q_PROPERTY(int ImageIndex READ imageIndex WRITE setImageIndex)
    Q_PROPERTY(int ShortCut READ shortCut WRITE setShortCut)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(components::Event OnExecute READ onExecute WRITE setOnExecute)
    Q_PROPERTY(components::Event OnUpdate READ onUpdate WRITE setOnUpdate)
    Q_CLASSINFO("Default.Tag", "0")
    Q_CLASSINFO("Default.Checked", "false")
    Q_CLASSINFO("Default.Enabled", "true")
    Q_CLASSINFO("Default.ImageIndex", "-1")
    Q_CLASSINFO("Default.ShortCut", "0")
    Q_CLASSINFO("Default.Visible", "true")
public:
    explicit TCustomAction(QObject *parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int value) { m_tag = value; }
    QString caption() const { return text(); }
    void setCaption(const QString &value) { setText(value); }
    QString category() const { return m_category; }
    void setCategory(const QString &value) { m_category = value; }
    void setCheckedState(bool value);
    QString hint() const { return m_hint; }
    void setHint(const QString &value);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int value) { m_imageIndex = value; }
    /// The shortcut number (shortcut.h); 0 for none.
    int shortCut() const { return m_shortCut; }
    void setShortCut(int value);
    Event onExecute() const { return m_onExecute; }
    void setOnExecute(const Event &value) { m_onExecute = value; }
    Event onUpdate() const { return m_onUpdate; }
    void setOnUpdate(const Event &value) { m_onUpdate = value; }

    /// The list the action belongs to, nullptr when none.
    TActionList *actionList() const { return m_actionList.data(); }
    void setActionList(TActionList *list);

    /// Runs OnExecute; false when the action is disabled or has no handler.
    bool execute();
    /// Runs OnUpdate, which may change the action's state.
    void update();

private:
    int m_tag = 0;
    int m_imageIndex = -1;
    int m_shortCut = 0;
    QString m_category;
    QString m_hint;
    Event m_onExecute;
    Event m_onUpdate;
    QPointer<TActionList> m_actionList;
};

/// The action class the form texts name.
class TAction : public TCustomAction {
    Q_OBJECT
public:
    explicit TAction(QObject *parent = nullptr) : TCustomAction(parent) {}
};

/// A list of actions; its actions stand nested in it in the form text and are owned by
/// the form.
class TActionList : public Component, public ChildContainer {
    Q_OBJECT
    Q_INTERFACES(components::ChildContainer)
public:
    explicit TActionList(QObject *owner = nullptr) : Component(owner) {}

    int actionCount() const { return int(actions().size()); }
    QList<TCustomAction *> actions() const;
    void insertChild(QObject *child) override;
    QList<QObject *> childComponents() const override;

private:
    QList<QPointer<TCustomAction>> m_actions;
};

/// Joins a control to an action: the control takes the action's caption, hint, state,
/// and follows its changes, until another action is set or the action goes.
class ActionLink {
public:
    /// Links client to action (nullptr unlinks); sync runs now and on every change.
    void set(QObject *client, TCustomAction *action, std::function<void(TCustomAction &)> sync);
    TCustomAction *action() const { return m_action.data(); }
    /// Triggers the action; false when there is none.
    bool execute() const;

private:
    QPointer<TCustomAction> m_action;
    QMetaObject::Connection m_changed;
};

} // namespace components
