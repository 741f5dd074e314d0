#pragma once
// Shortcuts as the form texts and language files give them: a 16-bit number, the
// virtual-key code in the low byte and 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt above it;
// as text "Ctrl+Shift+S", "F5", "Del" and the like.
#include <QKeySequence>
#include <QString>

namespace components {

inline constexpr int shiftFlag = 0x2000;
inline constexpr int ctrlFlag = 0x4000;
inline constexpr int altFlag = 0x8000;

/// The key code of the numeric keypad's plus key.
inline constexpr int keypadPlus = 107;
/// The key code of the numeric keypad's minus key.
inline constexpr int keypadMinus = 109;

/// The shortcut number of a text; 0 when the text names no key.
int textToShortCut(const QString &text);

/// The text of a shortcut number ("Ctrl+S"); empty for 0 or an unknown key.
QString shortCutToText(int shortCut);

/// The Qt key sequence of a shortcut number (empty for 0 or an unknown key).
QKeySequence toKeySequence(int shortCut);

} // namespace components
