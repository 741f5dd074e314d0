#pragma once
// Small text routines used throughout the library. Positions count from 1.
#include <QByteArray>
#include <QString>

/// path unchanged when it ends in a backslash or a slash, else path + "/"; an empty
/// path gives a lone "/".
QString AddBackslash(const QString &path);

/// Cuts the first token off text: the characters before the first delimiter (text
/// loses them and the delimiter); without a delimiter the whole text, leaving it empty.
/// An empty delimiter is never found.
QString FetchToken(QString &text, const QString &delimiter);

/// a empty: b; b empty: a; else a + separator + b.
QString JoinWithSep(const QString &a, const QString &b, const QString &separator);

/// The last n characters when n is less than the length, else the whole text; n of 0
/// or below gives an empty text.
QString StrRight(const QString &text, int n);

/// True when the text is a number as a whole: leading blanks, sign, digits, decimal
/// point, exponent.
bool IsNumeric(const QString &text);

/// True when separator + item + separator occurs in separator + list + separator.
bool ItemInList(const QString &item, const QString &list, const QString &separator);

/// The 16 bytes of a GUID in its standard text form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
/// (first three groups byte-reversed); an empty text unless there are 16 bytes.
QString GUIDBytesToStr(const QByteArray &bytes);

/// Removes a pair of enclosing quotes, angle brackets, brackets, braces or parentheses;
/// else the text unchanged (also a single character).
QString StripEnclosing(const QString &text);
