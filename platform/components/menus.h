/*
 * Menu items here are QActions that can also hold nested items, so one type serves both as an
 * entry and as a sub-menu. An item can be tied to an action through an ActionLink. Its sub-items
 * and a menu's top items are kept as guarded pointers in the order they are inserted. Both item
 * and menu implement ChildContainer's insertChild and childComponents. The main and pop-up menu
 * classes add nothing to MenuBase.
 */
#pragma once
// Menus: main and pop-up menus whose items stand nested in them in the form text.
#include "platform/components/actions.h"
#include "platform/components/classregistry.h"
#include "platform/components/component.h"
#include "platform/components/event.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace components {

/// A menu item; a caption of "-" makes it a separator. Items nested in it form its
/// sub-menu.
class TMenuItem : public QAction, public ChildContainer {
    Q_OBJECT
    Q_INTERFACES(components::ChildContainer)
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_PROPERTY(components::TCustomAction *Action READ action WRITE setAction)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Checked READ isChecked WRITE setCheckedState)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QString Hint READ hint WRITE setHint)
    Q_PROPERTY(int ShortCut READ shortCut WRITE setShortCut)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(components::Event OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("Default.Tag", "0")
    Q_CLASSINFO("Default.Checked", "false")
    Q_CLASSINFO("Default.Enabled", "true")
    Q_CLASSINFO("Default.ShortCut", "0")
    Q_CLASSINFO("Default.Visible", "true")
public:
    explicit TMenuItem(QObject *parent = nullptr);
    ~TMenuItem() override;

    int tag() const { return m_tag; }
    void setTag(int value) { m_tag = value; }
    // The linked action is read from the link, so the item stores no copy of it.
    TCustomAction *action() const { return m_link.action(); }
    void setAction(TCustomAction *action);
    QString caption() const { return m_caption; }
    void setCaption(const QString &value);
    // The Checked property writes through this setter, not through QAction::setChecked directly.
    void setCheckedState(bool value);
    QString hint() const { return m_hint; }
    void setHint(const QString &value);
    int shortCut() const { return m_shortCut; }
    void setShortCut(int value);
    Event onClick() const { return m_onClick; }
    void setOnClick(const Event &value) { m_onClick = value; }

    /// The sub-items in order.
    QList<TMenuItem *> items() const;
    void insertChild(QObject *child) override;
    QList<QObject *> childComponents() const override;

private:
    // Tag is stored but never read by the menu code shown here.
    int m_tag = 0;
    int m_shortCut = 0;
    QString m_caption;
    QString m_hint;
    ActionLink m_link;
    Event m_onClick;
    // QPointer entries become null when a sub-item is deleted elsewhere, so the list never holds a
    // dangling pointer.
    QList<QPointer<TMenuItem>> m_items;
    // The QMenu is owned by the item and is freed together with it.
    std::unique_ptr<QMenu> m_menu;
};

/// What main and pop-up menus share: a list of top items.
class MenuBase : public Component, public ChildContainer {
    Q_OBJECT
    Q_INTERFACES(components::ChildContainer)
public:
    explicit MenuBase(QObject *owner = nullptr) : Component(owner) {}
    QList<TMenuItem *> items() const;
    void insertChild(QObject *child) override;
    QList<QObject *> childComponents() const override;

private:
    // Top items are guarded by QPointer in the same way as TMenuItem's sub-items.
    QList<QPointer<TMenuItem>> m_items;
};

/// A form's main menu.
class TMainMenu : public MenuBase {
    Q_OBJECT
public:
    // This class differs from TPopupMenu only by its class name, so the two can be registered and
    // created under distinct names.
    explicit TMainMenu(QObject *owner = nullptr) : MenuBase(owner) {}
};

/// A pop-up menu.
class TPopupMenu : public MenuBase {
    Q_OBJECT
public:
    explicit TPopupMenu(QObject *owner = nullptr) : MenuBase(owner) {}
};

} // namespace components
