#pragma once
// Real input for the window tests: mouse clicks at the place a user would click and
// keys typed into the widget that has the focus, so events travel the way they do
// for a user (event filters, focus proxies, delegates and headers included).
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QStyleOptionButton>
#include <QHeaderView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace gridwell::test {

/// Clicks the middle of widget, as a button or a check box is clicked.
inline void click(QWidget *widget, Qt::KeyboardModifiers modifiers = {})
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, widget->rect().center());
}

/// Clicks a check box on its indicator, where a user aims.
inline void click(QCheckBox *box)
{
    ASSERT_NE(box, nullptr);
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

/// Clicks the cell of item in column on the view's viewport.
inline void clickCell(QTreeWidget *view, QTreeWidgetItem *item, int column = 0, Qt::KeyboardModifiers modifiers = {})
{
    ASSERT_NE(item, nullptr);
    const QRect row = view->visualItemRect(item);
    const int x = view->header()->sectionViewportPosition(column) + view->header()->sectionSize(column) / 2;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, QPoint(x, row.center().y()));
}

inline void doubleClickCell(QTreeWidget *view, QTreeWidgetItem *item, int column = 0)
{
    ASSERT_NE(item, nullptr);
    const QRect row = view->visualItemRect(item);
    const int x = view->header()->sectionViewportPosition(column) + 5;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, row.center().y()));
}

inline void clickRow(QListWidget *list, int row)
{
    ASSERT_NE(list->item(row), nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

inline void doubleClickRow(QListWidget *list, int row)
{
    ASSERT_NE(list->item(row), nullptr);
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // A double click is preceded by the press and release of its first click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

/// Clicks the check box of item's first column, where the style draws it.
inline void clickCheckBox(QTreeWidget *view, QTreeWidgetItem *item)
{
    ASSERT_NE(item, nullptr);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    const QRect row = view->visualItemRect(item);
    option.rect = QRect(view->header()->sectionViewportPosition(0), row.top(), view->columnWidth(0), row.height());
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    option.font = item->font(0);
    option.fontMetrics = QFontMetrics(option.font);
    option.checkState = item->checkState(0);
    option.widget = view;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

/// Clicks the header section of a view's column.
inline void clickHeader(QTreeWidget *view, int column)
{
    QHeaderView *header = view->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

/// Opens a menu of the window's menu bar with the mouse and clicks one of its entries.
inline void clickMenu(QMainWindow &window, const char *menuName, const char *actionName)
{
    QMenuBar *bar = window.menuBar();
    auto *menu = window.findChild<QMenu *>(QString::fromLatin1(menuName));
    auto *action = window.findChild<QAction *>(QString::fromLatin1(actionName));
    ASSERT_NE(menu, nullptr) << menuName;
    ASSERT_NE(action, nullptr) << actionName;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << menuName << " did not open";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

/// Clicks a box and waits until it has the keyboard focus (a window that has just
/// got back from a dialog is activated again by the window system first).
inline void clickToFocus(QWidget *box)
{
    // A click into a window activates it under a window manager; offscreen it is asked.
    if (!box->window()->isActiveWindow()) {
        box->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    }
    click(box);
    ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }, 2000))
        << qPrintable(box->objectName()) << " did not take the focus";
}

/// Types text into the widget that has the keyboard focus, one key a character
/// (letters outside ASCII as the key of that letter).
inline void typeText(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no widget has the focus";
        if (c.unicode() < 128)
            QTest::keyClick(focused, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

/// Presses one key on the widget that has the keyboard focus.
inline void pressKey(Qt::Key key)
{
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "no widget has the focus";
    QTest::keyClick(focused, key);
}

/// Shows window and waits until it is the active window, so that it takes keys.
inline void showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace gridwell::test
