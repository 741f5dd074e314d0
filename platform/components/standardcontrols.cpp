/*
 * Implements the standard controls over Qt Widgets. Labels resize to their text. A button click
 * runs the linked action, or else OnClick, and then hands ModalResult to the TForm window. Check
 * boxes and radio buttons turn Qt's toggled signal into OnClick. A radio group rebuilds its
 * buttons from Items. The edit and the combo box fire OnChange.
 */
#include "platform/components/standardcontrols.h"

#include "platform/components/controlexit.h"
#include "platform/components/forms.h"

#include <QKeyEvent>

namespace components {

void TCustomLabel::setCaption(const QString &text)
{
    setText(text);
    // A hidden label is measured when it is shown: a form sets its captions many times
    // while it is read and translated.
    if (isVisible())
        fitText();
}

// Turning AutoSize off keeps the label's current size. Turning it on while the label is shown
// resizes it at once.
void TCustomLabel::setAutoSize(bool value)
{
    m_autoSize = value;
    if (isVisible())
        fitText();
}

void TCustomLabel::showEvent(QShowEvent *event)
{
    fitText();
    QLabel::showEvent(event);
}

void TCustomLabel::fitText()
{
    // resize keeps the label's position, so left and top stay put. A word-wrapped label keeps
    // whatever size it was given.
    if (m_autoSize && !wordWrap())
        resize(sizeHint());
}

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    // Without this, Qt's auto-default handling could make the focused button the default one.
    // Enter is handled in keyPressEvent instead.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &TButton::handleClick);
}

void TButton::setAction(TCustomAction *action)
{
    // The link calls this with the action, and the button copies the action's text, enabled state,
    // hint and visibility.
    m_link.set(this, action, [this](TCustomAction &a) {
        setText(a.text());
        setEnabled(a.isEnabled());
        setHint(a.hint());
        setShownFlag(a.isVisible());
    });
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // Keypad Enter arrives with KeypadModifier, so that flag alone is ignored. Shift+Enter and
    // other combinations go on to QPushButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::handleClick()
{
    // The handler may delete the button, for example by closing its form. The guard stops
    // m_modalResult from being read from a deleted object.
    QPointer<TButton> self(this);
    // OnClick fires only when execute reports that no action ran, so a linked action takes the
    // place of OnClick.
    if (!m_link.execute())
        m_onClick.fire(this);
    if (!self || m_modalResult == mrNone)
        return;
    // The modal result is passed on only when the button's window is a TForm; otherwise it is
    // dropped.
    if (auto *form = qobject_cast<TForm *>(window()))
        form->setModalResult(m_modalResult);
}

TCheckBox::TCheckBox(QWidget *parent) : QCheckBox(parent)
{
    // toggled fires on checking and on unchecking, and also when the program sets Checked, so
    // OnClick follows both.
    connect(this, &QCheckBox::toggled, this, [this] { m_onClick.fire(this); });
}

TRadioButton::TRadioButton(QWidget *parent) : QRadioButton(parent)
{
    // Only the button that turns on fires OnClick. The button that exclusivity turns off stays
    // silent, so each choice gives one OnClick.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_onClick.fire(this);
    });
}

// The buttons are laid out at x = 8, from y = 18, 20 pixels apart, so the third button stands at y
// = 58.
void TRadioGroup::setItems(const QStringList &items)
{
    const int previous = itemIndex();
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    int top = 18;
    for (const QString &text : items) {
        auto *button = new QRadioButton(text, this);
        button->move(8, top);
        top += 20;
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                m_onClick.fire(this);
        });
        m_buttons.append(button);
    }
    // The new buttons start unchecked, so an old index that is now out of range leaves all of them
    // unchecked. For example, index 2 with two new items leaves none checked.
    setItemIndex(previous);
}

int TRadioGroup::itemIndex() const
{
    // The first checked button wins; -1 means none is checked.
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i)->isChecked())
            return i;
    }
    return -1;
}

void TRadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= m_buttons.size()) {
        // Unchecking an exclusive radio button needs the exclusivity off for a moment.
        for (QRadioButton *b : m_buttons) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        return;
    }
    // Auto-exclusivity unchecks the other buttons of the group, and the toggled connection fires
    // OnClick.
    m_buttons.at(index)->setChecked(true);
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    watchControlExits();
    // textChanged fires on program changes as well as typing, so setting Text fires OnChange too.
    connect(this, &QLineEdit::textChanged, this, [this] { m_onChange.fire(this); });
}

void TEdit::setMaxLengthValue(int value)
{
    m_maxLength = value;
    // 0 or a negative value means no limit and uses 32767, the QLineEdit default maximum length.
    setMaxLength(value > 0 ? value : 32767);
}

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    // Editable matches the csDropDown default of m_style.
    setEditable(true);
    // As the user changes it, not when the program selects an item.
    connect(this, &QComboBox::activated, this, [this] { m_onChange.fire(this); });
}

void TComboBox::setComboStyle(TComboBoxStyle value)
{
    m_style = value;
    // csSimple is treated like csDropDown and stays editable.
    setEditable(value != csDropDownList);
}

QStringList TComboBox::items() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result.append(itemText(i));
    return result;
}

void TComboBox::setItems(const QStringList &items)
{
    const QString text = currentText();
    clear();
    addItems(items);
    // No item stays selected after new items are set. An editable box gets its typed text back; a
    // csDropDownList box loses it.
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(text);
}

void TComboBox::setText(const QString &text)
{
    // findText by default matches exactly and case-sensitively. In a csDropDownList box a text
    // that is not listed is ignored.
    const int index = findText(text);
    if (index >= 0)
        setCurrentIndex(index);
    else if (isEditable())
        setEditText(text);
}

} // namespace components
