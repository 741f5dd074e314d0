#pragma once
// The standard controls the form texts place on forms, over Qt Widgets.
#include "platform/components/actions.h"
#include "platform/components/controlproperties.h"
#include "platform/components/event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace components {

/// Base of the labels (the class rules of translation look for it).
class TCustomLabel : public QLabel {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(QString Caption READ text WRITE setCaption)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_CLASSINFO("Default.AutoSize", "true")
    Q_CLASSINFO("Default.WordWrap", "false")
public:
    explicit TCustomLabel(QWidget *parent = nullptr) : QLabel(parent) {}
    /// Sets the text; an AutoSize label without word wrap takes the text's size, its left
    /// and top kept, at once when shown, else when it is shown.
    void setCaption(const QString &text);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitText();
    bool m_autoSize = true;
};

/// A static text.
class TLabel : public TCustomLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr) : TCustomLabel(parent) {}
};

/// A push button; a click runs its action, else OnClick, then sets the form's modal
/// result when ModalResult is not mrNone.
class TButton : public QPushButton {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(components::TCustomAction *Action READ action WRITE setAction)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Cancel READ isCancel WRITE setCancel)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(int ModalResult READ modalResult WRITE setModalResult)
    Q_PROPERTY(components::Event OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("Default.Cancel", "false")
    Q_CLASSINFO("Default.Default", "false")
    Q_CLASSINFO("Default.ModalResult", "0")
public:
    explicit TButton(QWidget *parent = nullptr);

    TCustomAction *action() const { return m_link.action(); }
    void setAction(TCustomAction *action);
    bool isCancel() const { return m_cancel; }
    void setCancel(bool value) { m_cancel = value; }
    int modalResult() const { return m_modalResult; }
    void setModalResult(int value) { m_modalResult = value; }
    Event onClick() const { return m_onClick; }
    void setOnClick(const Event &value) { m_onClick = value; }

protected:
    /// Enter on the focused button presses it, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void handleClick();
    ActionLink m_link;
    Event m_onClick;
    int m_modalResult = 0;
    bool m_cancel = false;
};

/// A push button with a glyph.
class TBitBtn : public TButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget *parent = nullptr) : TButton(parent) {}
};

/// A check box; OnClick follows every change of Checked.
class TCheckBox : public QCheckBox {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE setChecked)
    Q_PROPERTY(components::Event OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("Default.Checked", "false")
public:
    explicit TCheckBox(QWidget *parent = nullptr);
    Event onClick() const { return m_onClick; }
    void setOnClick(const Event &value) { m_onClick = value; }

private:
    Event m_onClick;
};

/// A check box bound to a field of a data source.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(QObject *DataSource READ dataSource WRITE setDataSource)
public:
    explicit TDBCheckBox(QWidget *parent = nullptr) : QCheckBox(parent) {}
    QString dataField() const { return m_dataField; }
    void setDataField(const QString &value) { m_dataField = value; }
    QObject *dataSource() const { return m_dataSource.data(); }
    void setDataSource(QObject *value) { m_dataSource = value; }

private:
    QString m_dataField;
    QPointer<QObject> m_dataSource;
};

/// A radio button; the radio buttons of one parent exclude each other.
class TRadioButton : public QRadioButton {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE setChecked)
    Q_PROPERTY(components::Event OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("Default.Checked", "false")
public:
    explicit TRadioButton(QWidget *parent = nullptr);
    Event onClick() const { return m_onClick; }
    void setOnClick(const Event &value) { m_onClick = value; }

private:
    Event m_onClick;
};

/// Base of the group boxes and radio groups.
class TCustomGroupBox : public QGroupBox {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(QString Caption READ title WRITE setTitle)
public:
    explicit TCustomGroupBox(QWidget *parent = nullptr) : QGroupBox(parent) {}
};

/// A framed group of controls.
class TGroupBox : public TCustomGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget *parent = nullptr) : TCustomGroupBox(parent) {}
};

/// A group of radio buttons made from its Items; ItemIndex is the one checked (-1: none).
class TRadioGroup : public TCustomGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ itemIndex WRITE setItemIndex)
    Q_PROPERTY(components::Event OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("Default.ItemIndex", "-1")
public:
    explicit TRadioGroup(QWidget *parent = nullptr) : TCustomGroupBox(parent) {}
    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);
    int itemIndex() const;
    void setItemIndex(int index);
    Event onClick() const { return m_onClick; }
    void setOnClick(const Event &value) { m_onClick = value; }

private:
    QStringList m_items;
    QList<QRadioButton *> m_buttons;
    Event m_onClick;
};

/// A panel: a plain container with a caption.
class TPanel : public QFrame {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
public:
    explicit TPanel(QWidget *parent = nullptr) : QFrame(parent) {}
    QString caption() const { return m_caption; }
    void setCaption(const QString &value) { m_caption = value; }

private:
    QString m_caption;
};

/// A one-line text edit; OnChange follows every change of Text.
class TEdit : public QLineEdit {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int MaxLength READ maxLengthValue WRITE setMaxLengthValue)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(components::Event OnChange READ onChange WRITE setOnChange)
    Q_PROPERTY(components::Event OnExit READ onExit WRITE setOnExit)
    Q_CLASSINFO("Default.MaxLength", "0")
    Q_CLASSINFO("Default.ReadOnly", "false")
public:
    explicit TEdit(QWidget *parent = nullptr);
    /// 0 for no limit.
    int maxLengthValue() const { return m_maxLength; }
    void setMaxLengthValue(int value);
    Event onChange() const { return m_onChange; }
    void setOnChange(const Event &value) { m_onChange = value; }
    /// Fired when the focus moves from the edit to another control of its window
    /// (controlexit.h), not when the window loses the focus.
    Event onExit() const { return m_onExit; }
    void setOnExit(const Event &value) { m_onExit = value; }

private:
    int m_maxLength = 0;
    Event m_onChange;
    Event m_onExit;
};

/// A drop-down list; csDropDown lets the user type, csDropDownList does not. OnChange
/// follows the user's choices only.
class TComboBox : public QComboBox {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
public:
    enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };
    Q_ENUM(TComboBoxStyle)
private:
    Q_PROPERTY(TComboBoxStyle Style READ comboStyle WRITE setComboStyle)
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ currentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QString Text READ currentText WRITE setText)
    Q_PROPERTY(components::Event OnChange READ onChange WRITE setOnChange)
    Q_CLASSINFO("Default.Style", "csDropDown")
    Q_CLASSINFO("Default.ItemIndex", "-1")
public:
    explicit TComboBox(QWidget *parent = nullptr);
    TComboBoxStyle comboStyle() const { return m_style; }
    void setComboStyle(TComboBoxStyle value);
    QStringList items() const;
    void setItems(const QStringList &items);
    void setText(const QString &text);
    Event onChange() const { return m_onChange; }
    void setOnChange(const Event &value) { m_onChange = value; }

private:
    TComboBoxStyle m_style = csDropDown;
    Event m_onChange;
};

} // namespace components
