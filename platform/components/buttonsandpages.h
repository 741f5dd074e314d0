#pragma once
// Speed buttons, tool buttons, tab sheets and page controls.
#include "platform/components/actions.h"
#include "platform/components/classregistry.h"
#include "platform/components/controlproperties.h"
#include "platform/components/event.h"

#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

namespace components {

/// What speed buttons and tool buttons share: a flat button that can stay down.
class ToolButtonBase : public QToolButton {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(components::TCustomAction *Action READ action WRITE setAction)
    Q_PROPERTY(bool AllowAllUp READ allowAllUp WRITE setAllowAllUp)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Down READ isDown WRITE setDownState)
    Q_PROPERTY(bool Flat READ isFlat WRITE setFlat)
    Q_PROPERTY(int GroupIndex READ groupIndex WRITE setGroupIndex)
    Q_PROPERTY(components::Event OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("Default.AllowAllUp", "false")
    Q_CLASSINFO("Default.Down", "false")
    Q_CLASSINFO("Default.Flat", "false")
    Q_CLASSINFO("Default.GroupIndex", "0")
public:
    explicit ToolButtonBase(QWidget *parent = nullptr);

    TCustomAction *action() const { return m_link.action(); }
    void setAction(TCustomAction *action);
    bool allowAllUp() const { return m_allowAllUp; }
    void setAllowAllUp(bool value) { m_allowAllUp = value; }
    bool isDown() const { return isChecked(); }
    /// Down only stays with a GroupIndex; a button pressed down releases the others of its group.
    void setDownState(bool down);
    bool isFlat() const { return autoRaise(); }
    void setFlat(bool value) { setAutoRaise(value); }
    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int value);
    Event onClick() const { return m_onClick; }
    void setOnClick(const Event &value) { m_onClick = value; }

private:
    void handleClick();
    ActionLink m_link;
    Event m_onClick;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
};

/// A speed button.
class TSpeedButton : public ToolButtonBase {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr) : ToolButtonBase(parent) {}
};

/// A button of a tool bar.
class TToolButton : public ToolButtonBase {
    Q_OBJECT
public:
    explicit TToolButton(QWidget *parent = nullptr) : ToolButtonBase(parent) {}
};

class TPageControl;

/// A page of a page control; its Caption is the tab's text.
class TTabSheet : public QWidget {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
public:
    explicit TTabSheet(QWidget *parent = nullptr) : QWidget(parent) {}
    QString caption() const { return m_caption; }
    void setCaption(const QString &value);
    /// The page control that shows the sheet, nullptr while in none.
    TPageControl *pageControl() const { return m_pageControl.data(); }

private:
    friend class TPageControl;
    QString m_caption;
    QPointer<TPageControl> m_pageControl;
};

/// Tabbed pages; its tab sheets stand nested in it in the form text.
class TPageControl : public QTabWidget, public ChildContainer {
    Q_OBJECT
    Q_INTERFACES(components::ChildContainer)
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(components::TTabSheet *ActivePage READ activePage WRITE setActivePage)
    Q_PROPERTY(components::Event OnChange READ onChange WRITE setOnChange)
public:
    explicit TPageControl(QWidget *parent = nullptr);
    TTabSheet *activePage() const;
    void setActivePage(TTabSheet *page);
    Event onChange() const { return m_onChange; }
    void setOnChange(const Event &value) { m_onChange = value; }
    void insertChild(QObject *child) override;
    QList<QObject *> childComponents() const override;

private:
    Event m_onChange;
};

} // namespace components
