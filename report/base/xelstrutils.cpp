/*
 * Small string helpers for paths, token lists, numbers, GUIDs and enclosing marks; each depends
 * only on its arguments, and FetchToken also consumes the text it is given.
 */
#include "report/base/xelstrutils.h"

#include <QRegularExpression>

QString AddBackslash(const QString &path)
{
    // Either separator counts, but the one added is always '/': "dir\" stays as it is, "dir"
    // becomes "dir/".
    if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString FetchToken(QString &text, const QString &delimiter)
{
    // Example: text "a,b,c" with "," returns "a" and leaves "b,c"; a delimiter of several
    // characters is removed whole.
    const qsizetype p = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
    if (p < 0) {
        QString token = text;
        text.clear();
        return token;
    }
    QString token = text.left(p);
    text.remove(0, p + delimiter.size());
    return token;
}

QString JoinWithSep(const QString &a, const QString &b, const QString &separator)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + separator + b;
}

QString StrRight(const QString &text, int n)
{
    if (n <= 0)
        return QString();
    return n < text.size() ? text.right(n) : text;
}

bool IsNumeric(const QString &text)
{
    // Only leading blanks are allowed, so trailing ones fail; ".5", "5." and "1e3" match, while
    // "e3", "." and "" do not.
    static const QRegularExpression number(
        QStringLiteral("\\A[ \\t\\r\\n]*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\z"));
    return number.match(text).hasMatch();
}

bool ItemInList(const QString &item, const QString &list, const QString &separator)
{
    // Wrapping both sides makes only whole items match: in "a;bc" with ";" the item "b" is not
    // found, while "bc" is.
    return (separator + list + separator).contains(separator + item + separator);
}

QString GUIDBytesToStr(const QByteArray &bytes)
{
    if (bytes.size() != 16)
        return QString();
    // Bytes are taken in the given order: the first three groups reverse their bytes, the last two
    // keep them.
    auto hex = [&](std::initializer_list<int> order) {
        QByteArray part;
        for (int i : order)
            part.append(bytes.at(i));
        return QString::fromLatin1(part.toHex().toUpper());
    };
    return QLatin1Char('{') + hex({3, 2, 1, 0}) + QLatin1Char('-') + hex({5, 4}) + QLatin1Char('-')
         + hex({7, 6}) + QLatin1Char('-') + hex({8, 9}) + QLatin1Char('-')
         + hex({10, 11, 12, 13, 14, 15}) + QLatin1Char('}');
}

QString StripEnclosing(const QString &text)
{
    static const QString opening = QStringLiteral("\"<[{('");
    static const QString closing = QStringLiteral("\">]})'");
    if (text.size() < 2)
        return text;
    // The position of the opening mark picks the closing mark it must pair with: "(x)" gives "x",
    // while "(x]" stays unchanged.
    const qsizetype kind = opening.indexOf(text.front());
    if (kind < 0 || text.back() != closing.at(kind))
        return text;
    return text.mid(1, text.size() - 2);
}
