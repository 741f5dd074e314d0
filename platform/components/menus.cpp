/*
 * Adapts menu items to QActions that can follow a bound action and hold submenu items. TMenuItem
 * and MenuBase both track their child items through guarded pointers and report only those still
 * alive. A triggered item first asks its action link to execute. When that returns false, the item
 * fires its own click event with itself as sender.
 */
#include "platform/components/menus.h"

#include "platform/components/shortcut.h"

namespace components {

namespace {

// Drops entries whose item has been freed. The stored list itself is not pruned.
QList<TMenuItem *> liveItems(const QList<QPointer<TMenuItem>> &items)
{
    QList<TMenuItem *> result;
    for (const auto &item : items) {
        if (item)
            result.append(item.data());
    }
    return result;
}

} // namespace

TMenuItem::TMenuItem(QObject *parent) : QAction(parent)
{
    connect(this, &QAction::triggered, this, [this] {
        if (!m_link.execute())
            m_onClick.fire(this);
    });
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::setAction(TCustomAction *action)
{
    // The callback copies the action's text, enabled state, hint and shortcut onto the item
    // through the item's own setters.
    m_link.set(this, action, [this](TCustomAction &a) {
        setCaption(a.text());
        setEnabled(a.isEnabled());
        setHint(a.hint());
        setShortCut(a.shortCut());
    });
}

void TMenuItem::setCaption(const QString &value)
{
    m_caption = value;
    // A caption of "-" turns the item into a separator.
    setSeparator(value == QLatin1String("-"));
    setText(value);
}

void TMenuItem::setCheckedState(bool value)
{
    // The item is made checkable first, because QAction ignores setChecked on an item that is not
    // checkable. Unchecking leaves the item checkable.
    if (value)
        setCheckable(true);
    setChecked(value);
}

void TMenuItem::setHint(const QString &value)
{
    m_hint = value;
    setStatusTip(value);
}

void TMenuItem::setShortCut(int value)
{
    m_shortCut = value;
    setShortcut(toKeySequence(value));
}

QList<TMenuItem *> TMenuItem::items() const
{
    return liveItems(m_items);
}

// Objects that are not TMenuItem, and items already added, are ignored. The submenu is created on
// the first child, owned by this item through m_menu, and then attached with setMenu.
void TMenuItem::insertChild(QObject *child)
{
    auto *item = qobject_cast<TMenuItem *>(child);
    if (!item || m_items.contains(item))
        return;
    m_items.append(item);
    if (!m_menu) {
        m_menu = std::make_unique<QMenu>();
        setMenu(m_menu.get());
    }
    m_menu->addAction(item);
}

QList<QObject *> TMenuItem::childComponents() const
{
    QList<QObject *> result;
    for (TMenuItem *item : items())
        result.append(item);
    return result;
}

QList<TMenuItem *> MenuBase::items() const
{
    return liveItems(m_items);
}

// Only records the item. No QMenu is built here, unlike TMenuItem::insertChild.
void MenuBase::insertChild(QObject *child)
{
    auto *item = qobject_cast<TMenuItem *>(child);
    if (item && !m_items.contains(item))
        m_items.append(item);
}

QList<QObject *> MenuBase::childComponents() const
{
    QList<QObject *> result;
    for (TMenuItem *item : items())
        result.append(item);
    return result;
}

} // namespace components
