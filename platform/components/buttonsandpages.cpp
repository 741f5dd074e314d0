/*
 * Implements flat buttons that can stay down in groups, and a tab widget whose pages are tab
 * sheets. A click on a ToolButtonBase first settles its down state within its group, then runs the
 * action link, and fires OnClick only when the link's execute() returns false. A group is the
 * direct children of one parent widget that share a nonzero GroupIndex. TPageControl takes sheets
 * through the ChildContainer interface and records itself in each sheet, so a later Caption change
 * reaches the tab text.
 */
#include "platform/components/buttonsandpages.h"

namespace components {

ToolButtonBase::ToolButtonBase(QWidget *parent) : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, &ToolButtonBase::handleClick);
}

void ToolButtonBase::setAction(TCustomAction *action)
{
    // The lambda maps the action's text, enabled state and hint onto the button's Caption, Enabled
    // and Hint.
    m_link.set(this, action, [this](TCustomAction &a) {
        setText(a.text());
        setEnabled(a.isEnabled());
        setHint(a.hint());
    });
}

void ToolButtonBase::setGroupIndex(int value)
{
    m_groupIndex = value;
    // Setting GroupIndex to 0 keeps a button that is down checkable, because making it uncheckable
    // would also uncheck it and pop it up.
    setCheckable(value != 0 || isChecked());
}

void ToolButtonBase::setDownState(bool down)
{
    // A button must be checkable before setChecked can hold it down; an ungrouped button made
    // checkable here stays down.
    if (down)
        setCheckable(true);
    setChecked(down);
    // Only pressing a grouped button that has a parent down releases others; releasing it, or
    // GroupIndex 0, touches no other button.
    if (!down || m_groupIndex == 0 || !parentWidget())
        return;
    // Only direct children of the same parent are searched, so equal GroupIndex values under
    // different parents form separate groups.
    for (ToolButtonBase *other : parentWidget()->findChildren<ToolButtonBase *>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->m_groupIndex == m_groupIndex)
            other->setChecked(false);
    }
}

void ToolButtonBase::handleClick()
{
    // Grouped buttons are checkable, so Qt has already toggled the checked state before clicked
    // reaches this slot.
    if (m_groupIndex != 0) {
        // A grouped button stays down until another of its group goes down, unless all may be up.
        if (!isChecked() && !m_allowAllUp)
            setChecked(true);
        // The rest of the group is released only when this button ended up down.
        if (isChecked())
            setDownState(true);
    }
    if (!m_link.execute())
        m_onClick.fire(this);
}

void TTabSheet::setCaption(const QString &value)
{
    m_caption = value;
    // Until the sheet is in a page control only the stored caption changes; insertChild later uses
    // it as the tab text.
    if (m_pageControl) {
        const int index = m_pageControl->indexOf(this);
        if (index >= 0)
            m_pageControl->setTabText(index, value);
    }
}

TPageControl::TPageControl(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this] { m_onChange.fire(this); });
}

TTabSheet *TPageControl::activePage() const
{
    return qobject_cast<TTabSheet *>(currentWidget());
}

void TPageControl::setActivePage(TTabSheet *page)
{
    // A null page, or one that is not a tab here, is ignored and the current page stays.
    if (page && indexOf(page) >= 0)
        setCurrentWidget(page);
}

void TPageControl::insertChild(QObject *child)
{
    auto *sheet = qobject_cast<TTabSheet *>(child);
    // A child that is not a tab sheet gets no tab; only a widget is reparented here, anything else
    // is left alone.
    if (!sheet) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            widget->setParent(this);
        return;
    }
    // A sheet already shown as a tab is not added twice.
    if (indexOf(sheet) >= 0)
        return;
    sheet->m_pageControl = this;
    addTab(sheet, sheet->caption());
}

QList<QObject *> TPageControl::childComponents() const
{
    QList<QObject *> result;
    // Lists each tab's widget in tab order, including pages added as tabs without insertChild.
    for (int i = 0; i < count(); ++i)
        result.append(widget(i));
    return result;
}

} // namespace components
