/*
 * Implements the form window on QDialog. Setters store their values and act on the window at once
 * only while it is shown. showEvent, hideEvent and setSize together hold a fixed frame to a fixed
 * size only while it is visible. Tab and Shift+Tab move through tabStops(), which collectTabStops
 * builds from each parent's direct children. Esc and Enter find their buttons through
 * dialogKeyButton.
 */
#include "platform/components/forms.h"

#include "platform/components/standardcontrols.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QHideEvent>
#include <QShowEvent>
#include <QTabWidget>

#include <algorithm>

namespace components {

namespace {

// Only bsSizeable and bsSizeToolWin let the user resize; every other style counts as fixed.
bool fixedBorder(TForm::TFormBorderStyle style)
{
    return style != TForm::bsSizeable && style != TForm::bsSizeToolWin;
}

// A radio button Tab skips: another one of its group is checked, or, with none checked,
// it is not the group's first.
bool skippedRadio(const QWidget *widget, const QList<QWidget *> &siblings)
{
    const auto *radio = qobject_cast<const QRadioButton *>(widget);
    if (!radio || !radio->autoExclusive() || radio->isChecked())
        return false;
    const QRadioButton *first = nullptr;
    for (QWidget *sibling : siblings) {
        auto *other = qobject_cast<QRadioButton *>(sibling);
        if (!other || !other->autoExclusive())
            continue;
        if (other->isChecked())
            return true;
        if (!first)
            first = other;
    }
    // With no button checked, only the group's first autoExclusive sibling is kept, so every other
    // one is skipped.
    return first != radio;
}

void collectTabStops(const QWidget *parent, QList<QWidget *> &stops)
{
    QList<QWidget *> children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // A TabOrder given in the form text places the control; the others keep their place.
    QList<QPair<int, QWidget *>> ordered;
    for (qsizetype i = 0; i < children.size(); ++i) {
        // A child without a TabOrder keeps its index as its key, and the sort is stable: A (none,
        // 0), B (TabOrder 3, 1) and C (none, 2) give keys 0, 3, 2 and the order A, C, B.
        const int given = children[i]->property("TabOrder").isValid() ? children[i]->property("TabOrder").toInt() : -1;
        ordered.append({given >= 0 ? given : int(i), children[i]});
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[order, child] : ordered) {
        if (child->isWindow() || parent->focusProxy() == child)
            continue;
        const bool stop = (child->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (stop && !skippedRadio(child, children))
            stops.append(child);
        // A page control's pages hold controls of their own.
        if (!stop || qobject_cast<QTabWidget *>(child))
            collectTabStops(child, stops);
    }
}

} // namespace

TForm::TForm(QWidget *parent) : QDialog(parent)
{
    // The platform's form font, for which the form texts place their controls; Arial's
    // metrics are installed as Liberation Sans.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
}

void TForm::setActiveControl(QWidget *control)
{
    // Kept in a QPointer, so a destroyed control reads back as null; while the form is hidden,
    // showEvent gives the focus later.
    m_activeControl = control;
    if (control && isVisible())
        control->setFocus();
}

void TForm::setBorderStyle(TFormBorderStyle value)
{
    m_borderStyle = value;
    // Re-applies the size so a switch between a fixed and a sizeable style takes effect on the
    // shown frame at once.
    if (isVisible())
        setSize(size());
}

void TForm::setSize(QSize size)
{
    // The frame holds a fixed size while the form is shown; the program may size it
    // as it likes while it is hidden.
    if (isVisible() && fixedBorder(m_borderStyle)) {
        setFixedSize(size);
        return;
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
}

void TForm::setModalResult(int value)
{
    setResult(value);
    // done() hides the form and ends a running exec() with this value; mrNone only records it.
    if (value != mrNone)
        done(value);
}

void TForm::reject()
{
    setModalResult(mrCancel);
}

QList<QWidget *> TForm::tabStops() const
{
    QList<QWidget *> stops;
    collectTabStops(this, stops);
    return stops;
}

bool TForm::focusNextPrevChild(bool next)
{
    QList<QWidget *> stops = tabStops();
    stops.removeIf([this](const QWidget *w) { return !w->isVisibleTo(this) || !w->isEnabled(); });
    if (stops.isEmpty())
        return QDialog::focusNextPrevChild(next);
    // The focus may sit in a part of a control (the edit of a combo box).
    qsizetype current = -1;
    // Walks up from the focus widget to the stop that contains it, such as the combo box around
    // its edit.
    for (QWidget *w = focusWidget(); w && w != this && current < 0; w = w->parentWidget())
        current = stops.indexOf(w);
    const qsizetype count = stops.size();
    // Wraps both ways: with 3 stops, forward from 2 gives (2+1)%3 = 0 and back from 0 gives
    // (0+2)%3 = 2; when the focus is in no stop, it starts at the first or the last.
    const qsizetype target = current < 0 ? (next ? 0 : count - 1) : (current + (next ? 1 : count - 1)) % count;
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QAbstractButton *TForm::dialogKeyButton(int key) const
{
    const bool escape = key == Qt::Key_Escape;
    if (!escape && key != Qt::Key_Return && key != Qt::Key_Enter)
        return nullptr;
    auto usable = [this](const TButton *b) { return b->isVisibleTo(this) && b->isEnabled(); };
    if (!escape) {
        auto *focused = qobject_cast<TButton *>(QApplication::focusWidget());
        if (focused && focused->window() == this && usable(focused))
            return focused;
    }
    for (TButton *button : findChildren<TButton *>()) {
        // Buttons of other top-level windows under the form are left out; the first match found
        // wins.
        if (button->window() == this && usable(button) && (escape ? button->isCancel() : button->isDefault()))
            return button;
    }
    return nullptr;
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Esc is handled here. Other keys, and Esc with no Cancel button, go to QDialog,
    // whose Esc handling calls reject() and so closes with mrCancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (QAbstractButton *cancel = dialogKeyButton(Qt::Key_Escape)) {
            cancel->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TForm::placeOnScreen()
{
    QRect area;
    // Centering on the main or owner form uses the parent's window when it is visible, else the
    // screen; other positions leave area invalid and the form unmoved. A 400x300 form on a
    // 1920x1040 area at 0,0 moves to (959-199, 519-149) = (760, 370).
    const QWidget *over = m_position == poMainFormCenter || m_position == poOwnerFormCenter ? parentWidget() : nullptr;
    if (over && over->isVisible())
        area = over->window()->geometry();
    else if (m_position == poScreenCenter || m_position == poDesktopCenter || m_position == poMainFormCenter
             || m_position == poOwnerFormCenter)
        area = screen() ? screen()->availableGeometry() : QRect();
    if (area.isValid())
        move(area.center() - rect().center());
}

void TForm::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system; only the program's own shows place the form
    // and fix its size.
    if (!event->spontaneous()) {
        placeOnScreen();
        if (fixedBorder(m_borderStyle))
            setFixedSize(size());
    }
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_activeControl) {
        m_activeControl->setFocus();
    } else if (!focusWidget() || focusWidget() == this) {
        for (QWidget *stop : tabStops()) {
            if (stop->isVisibleTo(this) && stop->isEnabled()) {
                stop->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    // OnShow fires after the focus is set, and not on spontaneous shows.
    m_onShow.fire(this);
}

void TForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TForm::closeEvent(QCloseEvent *event)
{
    m_onClose.fire(this);
    QDialog::closeEvent(event);
}

} // namespace components
