/*
 * Converts between shortcut numbers, shortcut texts and Qt key sequences. All three conversions
 * use the same rules: letters and digits are their own codes, codes 112 to 135 are F1 to F24, and
 * the named-key table gives every other key. The modifier flags from shortcut.h sit above the low
 * byte.
 */
#include "platform/components/shortcut.h"

#include <array>

namespace components {

namespace {

// Each entry holds the virtual-key code, the text name used in shortcut strings, and the matching
// Qt key.
struct NamedKey {
    int code;
    const char *name;
    int qtKey;
};

// Every code appears in the table only once. Different codes can share a Qt key: "Num -" (109) and
// "-" (189) are both Key_Minus. toKeySequence tells them apart by adding the keypad modifier to
// codes 106 to 111.
constexpr std::array<NamedKey, 27> namedKeys{{
    {8, "BkSp", Qt::Key_Backspace}, {9, "Tab", Qt::Key_Tab}, {13, "Enter", Qt::Key_Return},
    {27, "Esc", Qt::Key_Escape}, {32, "Space", Qt::Key_Space}, {33, "PgUp", Qt::Key_PageUp},
    {34, "PgDn", Qt::Key_PageDown}, {35, "End", Qt::Key_End}, {36, "Home", Qt::Key_Home},
    {37, "Left", Qt::Key_Left}, {38, "Up", Qt::Key_Up}, {39, "Right", Qt::Key_Right},
    {40, "Down", Qt::Key_Down}, {45, "Ins", Qt::Key_Insert}, {46, "Del", Qt::Key_Delete},
    {106, "Num *", Qt::Key_Asterisk}, {107, "Num +", Qt::Key_Plus}, {109, "Num -", Qt::Key_Minus},
    {110, "Num .", Qt::Key_Period}, {111, "Num /", Qt::Key_Slash}, {186, ";", Qt::Key_Semicolon},
    {187, "=", Qt::Key_Equal}, {188, ",", Qt::Key_Comma}, {189, "-", Qt::Key_Minus},
    {190, ".", Qt::Key_Period}, {191, "/", Qt::Key_Slash}, {192, "`", Qt::Key_QuoteLeft},
}};

// Returns an empty string for a code that is neither a letter, a digit, an F key nor in the table.
// For example, 116 falls in the F range and gives "F5".
QString keyName(int code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return QString(QChar(code));
    if (code >= 112 && code <= 135)
        return QStringLiteral("F%1").arg(code - 111);
    for (const NamedKey &k : namedKeys) {
        if (k.code == code)
            return QString::fromLatin1(k.name);
    }
    return {};
}

// Matching ignores case, so "f5" gives 111 + 5 = 116 and "del" gives 46. A lone "F" is caught by
// the single-character branch and gives 70. "F25" fails the range check, is not in the table, and
// gives 0.
int keyCode(const QString &name)
{
    if (name.size() == 1) {
        const QChar c = name.at(0).toUpper();
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return c.unicode();
    }
    if (name.size() >= 2 && name.at(0).toUpper() == QLatin1Char('F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24)
            return 111 + n;
    }
    for (const NamedKey &k : namedKeys) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.code;
    }
    return 0;
}

} // namespace

// Modifier prefixes are stripped in any order and in any case until none is left. For example,
// "Shift+Ctrl+S" gives 0x4000 | 0x2000 | 83 = 24659. The size check keeps the last prefix when
// nothing follows it, so "Ctrl+" ends up looking up the key name "Ctrl+", which fails.
int textToShortCut(const QString &text)
{
    int flags = 0;
    QString rest = text.trimmed();
    static const std::array<std::pair<const char *, int>, 3> modifiers{{{"Ctrl+", ctrlFlag}, {"Shift+", shiftFlag}, {"Alt+", altFlag}}};
    for (bool found = true; found;) {
        found = false;
        for (const auto &[prefix, flag] : modifiers) {
            if (rest.size() > qsizetype(qstrlen(prefix)) && rest.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
                flags |= flag;
                rest = rest.mid(qstrlen(prefix));
                found = true;
            }
        }
    }
    const int code = keyCode(rest);
    // A text without a known key gives 0 even when it had modifiers.
    return code ? (code | flags) : 0;
}

// Only the low byte names the key. Modifiers are always written in the order Shift, Ctrl, Alt, so
// "Ctrl+Shift+S" comes back as "Shift+Ctrl+S".
QString shortCutToText(int shortCut)
{
    const QString name = keyName(shortCut & 0xFF);
    if (name.isEmpty())
        return {};
    QString text;
    if (shortCut & shiftFlag)
        text += QStringLiteral("Shift+");
    if (shortCut & ctrlFlag)
        text += QStringLiteral("Ctrl+");
    if (shortCut & altFlag)
        text += QStringLiteral("Alt+");
    return text + name;
}

QKeySequence toKeySequence(int shortCut)
{
    const int code = shortCut & 0xFF;
    int key = 0;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        key = code;
    else if (code >= 112 && code <= 135)
        key = Qt::Key_F1 + (code - 112);
    else {
        for (const NamedKey &k : namedKeys) {
            if (k.code == code)
                key = k.qtKey;
        }
    }
    if (!key)
        return {};
    int modifiers = 0;
    if (shortCut & shiftFlag)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & ctrlFlag)
        modifiers |= Qt::ControlModifier;
    if (shortCut & altFlag)
        modifiers |= Qt::AltModifier;
    // Code 108 is in this range but has no Qt key, so it has already returned empty above.
    if (code >= 106 && code <= 111)
        modifiers |= Qt::KeypadModifier;
    return QKeySequence(key | modifiers);
}

} // namespace components
