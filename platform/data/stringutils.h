#pragma once
// Character tests, number readers and list helpers shared by the scanner and the
// dictionary's readers. Positions are 1-based, as the callers count them.
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace data {

/// A character that is no hex or octal digit; the message names it.
class EKStringsError : public std::runtime_error {
public:
    explicit EKStringsError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

/// A text that does not read as an integer (or overflows 32 bits).
class EKConvertError : public std::runtime_error {
public:
    explicit EKConvertError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

/// Space, tab, line feed or carriage return.
bool IsBlankChar(QChar ch);
/// 0 to 9.
bool IsDigit(QChar ch);
/// 0 to 9, A to F, a to f.
bool IsHexDigit(QChar ch);

/// Position of the n-th occurrence of sub in text among those beginning at or after start
/// (overlaps count); 0 when none, when sub or text is empty or start is past the text.
int PosNth(const QString &sub, const QString &text, int start, int n);
/// Every occurrence of sub (left to right, no overlap, case counts) replaced.
QString ReplaceAllText(const QString &text, const QString &sub, const QString &replacement);
/// The trimmed text before the first separator; the whole text when there is none.
QString TextBefore(const QString &separator, const QString &text);
/// The trimmed text after the first separator; the whole text when there is none.
QString TextAfter(const QString &separator, const QString &text);
/// 0 for a blank text, else the integer; EKConvertError for anything else.
int StrToIntOrZero(const QString &text);
/// 0 to 15; EKStringsError "<ch> is not a hex digit" for other characters.
int HexDigitValue(QChar ch);
/// The text read as hexadecimal; EKConvertError when it overflows 32 bits.
int HexToInt(const QString &text);
/// 0 to 7; EKStringsError "<ch> is not an oct digit" for other characters.
int OctDigitValue(QChar ch);
/// The text read as octal; EKConvertError when it overflows 32 bits.
int OctToInt(const QString &text);
/// The decimal text of the low 8 bits of n.
QString ByteText(int n);
/// False only for exactly "false" and "0".
bool TextIsTrue(const QString &text);
/// As TextIsTrue, but false for the empty text.
bool TextIsTrueNonEmpty(const QString &text);
/// The quoted text with doubled quotes undone; the last character is taken as the
/// closing quote. A text not beginning with the quote is answered unchanged.
QString UnquoteText(const QString &text, QChar quote);
/// Splits at separators outside quotes; each item trimmed and unquoted.
void SplitQuoted(const QString &text, QChar separator, QChar quote, QStringList &list);
/// SplitQuoted with "," and the double quote.
void SplitCommaList(const QString &text, QStringList &list);
/// The comma text of a list: items holding blanks, commas or quotes are double-quoted;
/// a list of one empty item is two double quotes.
QString CommaText(const QStringList &list);
/// Index of the line "[name]" (trimmed, case ignored) at or after start, searching once
/// more from 0 when start was above 0; -1 when there is none.
int FindSectionLine(int start, const QStringList &lines, const QString &name);
/// The non-blank lines of section name, untrimmed; answers the index of the section's
/// last line, or start when the section is missing.
int ReadSectionLines(int start, const QStringList &lines, const QString &name, QStringList &out);
/// text equals one of the values, case ignored.
bool TextInList(const QString &text, const QStringList &values);
/// Compares a and b skipping runs of the blank characters in both.
bool SameTextIgnoringBlanks(const QString &a, const QString &b, const QString &blanks);
/// SameTextIgnoringBlanks with the single blank.
bool SameIgnoringSpaces(const QString &a, const QString &b);

} // namespace data
