#pragma once
// The OnExit of a control, as a form's active control changes: it runs when the focus
// moves from the control to another control of the same window, never when the window
// itself loses the focus (to a message box, another window) and comes back.
#include <QWidget>

namespace components {

/// Starts watching the focus of every window (once; later calls do nothing). When an
/// OnExit handler sends the focus elsewhere (back to the control it checks), the control
/// the focus was going to is not entered: it runs no OnExit of its own later, and the
/// mouse click that was moving the focus to it does not reach it.
void watchControlExits();

} // namespace components
