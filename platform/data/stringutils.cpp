/*
 * Small text routines shared by readers: character classes, 1-based searching, integer reading in
 * decimal, hex and octal, flag truthiness, quoted comma lists in both directions, and INI-style
 * section lookup in a list of lines. Failed reads throw EKConvertError or EKStringsError rather
 * than answering a status. CommaText quotes items and doubles inner quotes, which SplitQuoted and
 * UnquoteText undo.
 */
#include "platform/data/stringutils.h"

#include <limits>

namespace data {

bool IsBlankChar(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r';
}

bool IsDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsHexDigit(QChar ch)
{
    return IsDigit(ch) || (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f');
}

// Positions are 1-based and 0 means none. Each next search starts one past the previous hit, so
// overlaps count: PosNth of aa in aaa from 1 for n = 2 finds index 0, then index 1, and answers 2.
int PosNth(const QString &sub, const QString &text, int start, int n)
{
    if (sub.isEmpty() || text.isEmpty() || n < 1)
        return 0;
    if (start < 1)
        start = 1;
    if (start > text.size())
        return 0;
    int from = start - 1;
    for (;;) {
        const int at = text.indexOf(sub, from);
        if (at < 0)
            return 0;
        if (--n == 0)
            return at + 1;
        from = at + 1;
    }
}

QString ReplaceAllText(const QString &text, const QString &sub, const QString &replacement)
{
    if (sub.isEmpty())
        return text;
    QString out = text;
    out.replace(sub, replacement, Qt::CaseSensitive);
    return out;
}

QString TextBefore(const QString &separator, const QString &text)
{
    const int at = text.indexOf(separator);
    return at < 0 ? text : text.left(at).trimmed();
}

QString TextAfter(const QString &separator, const QString &text)
{
    const int at = text.indexOf(separator);
    return at < 0 ? text : text.mid(at + separator.size()).trimmed();
}

int StrToIntOrZero(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw EKConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

int HexDigitValue(QChar ch)
{
    if (IsDigit(ch))
        return ch.unicode() - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch.unicode() - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch.unicode() - u'a' + 10;
    throw EKStringsError(QString(ch) + QStringLiteral(" is not a hex digit"));
}

namespace {

// An empty text answers 0. The bound is checked after each digit, so the 64-bit sum cannot
// overflow: FFFFFFFF reads as 4294967295 and is answered as -1 by the cast, while 100000000
// throws.
int readBase(const QString &text, int base, int (*digit)(QChar))
{
    qint64 v = 0;
    for (QChar ch : text) {
        v = v * base + digit(ch);
        if (v > std::numeric_limits<quint32>::max())
            throw EKConvertError(QStringLiteral("'%1' is too large").arg(text));
    }
    // Eight hex digits fill all 32 bits, as the platform's reader gives them.
    return static_cast<int>(static_cast<quint32>(v));
}

} // namespace

int HexToInt(const QString &text)
{
    return readBase(text, 16, HexDigitValue);
}

int OctDigitValue(QChar ch)
{
    if (ch >= u'0' && ch <= u'7')
        return ch.unicode() - u'0';
    throw EKStringsError(QString(ch) + QStringLiteral(" is not an oct digit"));
}

int OctToInt(const QString &text)
{
    return readBase(text, 8, OctDigitValue);
}

QString ByteText(int n)
{
    return QString::number(n & 0xFF);
}

bool TextIsTrue(const QString &text)
{
    // The match is exact and case-sensitive: False, the empty text and " 0" all count as true.
    return text != QLatin1String("false") && text != QLatin1String("0");
}

bool TextIsTrueNonEmpty(const QString &text)
{
    return !text.isEmpty() && TextIsTrue(text);
}

QString UnquoteText(const QString &text, QChar quote)
{
    if (text.isEmpty() || text.at(0) != quote)
        return text;
    QString out;
    // With quote ', the text 'it''s' gives it's, and 'a'b' gives a, since a lone quote ends the
    // value early. A pair needs i + 1 < last, so the closing quote is never taken as a partner.
    const int last = text.size() - 1; // taken to be the closing quote
    for (int i = 1; i < last; ++i) {
        if (text.at(i) == quote) {
            if (i + 1 < last && text.at(i + 1) == quote) {
                out += quote;
                ++i;
                continue;
            }
            break;
        }
        out += text.at(i);
    }
    return out;
}

void SplitQuoted(const QString &text, QChar separator, QChar quote, QStringList &list)
{
    list.clear();
    if (text.trimmed().isEmpty())
        return;
    // The loop runs one past the end to flush the last item. Every quote flips the state, so a
    // doubled quote flips twice and leaves it unchanged. a, "b,c" splits into a and b,c, and a,,b
    // keeps its empty middle item.
    bool inside = false;
    int begin = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || (!inside && text.at(i) == separator)) {
            list << UnquoteText(text.mid(begin, i - begin).trimmed(), quote);
            begin = i + 1;
        } else if (text.at(i) == quote) {
            inside = !inside;
        }
    }
}

void SplitCommaList(const QString &text, QStringList &list)
{
    SplitQuoted(text, u',', u'"', list);
}

QString CommaText(const QStringList &list)
{
    // One empty item would give an empty text, which reads back as no item at all.
    if (list.size() == 1 && list.first().isEmpty())
        return QStringLiteral("\"\"");
    QString out;
    for (int i = 0; i < list.size(); ++i) {
        const QString &s = list.at(i);
        bool quote = false;
        for (QChar ch : s)
            if (ch.unicode() <= u' ' || ch == u'"' || ch == u',') {
                quote = true;
                break;
            }
        if (i > 0)
            out += u',';
        if (quote)
            out += u'"' + QString(s).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            out += s;
    }
    return out;
}

int FindSectionLine(int start, const QStringList &lines, const QString &name)
{
    const QString wanted = u'[' + name + u']';
    // A negative start searches from 0 without a second pass. For start above 0, the lines before
    // start are searched only when nothing was found from start, so a match after start wins over
    // an earlier one.
    const int from = start < 0 ? 0 : start;
    for (int i = from; i < lines.size(); ++i)
        if (lines.at(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    if (start > 0)
        return FindSectionLine(0, lines, name);
    return -1;
}

int ReadSectionLines(int start, const QStringList &lines, const QString &name, QStringList &out)
{
    out.clear();
    const int at = FindSectionLine(start, lines, name);
    // The scan stops at the next line opening with [ and answers the index before it, which may be
    // a blank line. For a header on the last line, it answers the header's own index.
    if (at < 0)
        return start;
    int i = at + 1;
    for (; i < lines.size(); ++i) {
        const QString t = lines.at(i).trimmed();
        if (t.startsWith(u'['))
            break;
        if (!t.isEmpty())
            out << lines.at(i);
    }
    return i - 1;
}

bool TextInList(const QString &text, const QStringList &values)
{
    for (const QString &v : values)
        if (v.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool SameTextIgnoringBlanks(const QString &a, const QString &b, const QString &blanks)
{
    int i = 0, j = 0;
    for (;;) {
        // A string that still holds characters, blanks included, when the other has
        // ended is unequal: the ends are tested before the blanks are skipped.
        if (i >= a.size() || j >= b.size())
            return i >= a.size() && j >= b.size();
        // With the single blank, a b equals ab, but ab followed by a space does not equal ab, and
        // a lone space does not equal the empty text.
        while (i < a.size() && blanks.contains(a.at(i)))
            ++i;
        while (j < b.size() && blanks.contains(b.at(j)))
            ++j;
        if (i >= a.size() || j >= b.size())
            return i >= a.size() && j >= b.size();
        if (a.at(i) != b.at(j))
            return false;
        ++i;
        ++j;
    }
}

bool SameIgnoringSpaces(const QString &a, const QString &b)
{
    return SameTextIgnoringBlanks(a, b, QStringLiteral(" "));
}

} // namespace data
