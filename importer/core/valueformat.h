#pragma once
// Formatting one cell value for the export line, separator conversion, padding and
// the making of unique keys.
#include "importer/core/keyedlist.h"

#include <QHash>
#include <QVariant>

namespace gridwell {

class clsField;

/// The separator replacement of ReplaceSeparators resolved once: which characters
/// change into which, or nothing at all when both pairs are equal.
class SeparatorMap {
public:
    SeparatorMap(const QString &fromDecimal, const QString &fromGrouping, const QString &toDecimal,
                 const QString &toGrouping);
    /// From the locale's separators to the output separators, as now set.
    static SeparatorMap localeToOutput();
    /// From the values separators to the locale's, as now set.
    static SeparatorMap valuesToLocale();
    bool isIdentity() const { return m_identity; }
    /// Replaces in place from position from on; the text keeps its length.
    void apply(QString &text, qsizetype from = 0) const;

private:
    bool m_identity = true;
    QChar m_fromDecimal, m_fromGrouping, m_toDecimal, m_toGrouping;
    bool m_hasFromDecimal = false, m_hasFromGrouping = false, m_hasToDecimal = false, m_hasToGrouping = false;
};

/// One field's formatting resolved once per import: kind, width, decimals and the
/// separators in force. Gives exactly what FormatCellValue gives.
class CellFormatter {
public:
    explicit CellFormatter(const clsField &field);
    /// The export text of value (see FormatCellValue); numeric, when given, tells
    /// whether it was written as a number (padded on the left).
    QString format(const QVariant &value, bool fromSheet, bool strict, bool *numeric = nullptr) const;
    /// Appends what format gives to out, written into out's room rather than into a
    /// text of its own.
    void appendTo(QString &out, const QVariant &value, bool fromSheet, bool strict, bool *numeric = nullptr) const;
    /// The text format gives before its padding, for a key made on the written text.
    QString formatUnpadded(const QVariant &value, bool fromSheet, bool strict, bool *numeric = nullptr) const;
    /// Pads text as a value of this field is padded: on the left for a number.
    void pad(QString &text, bool numeric, bool strict) const;
    /// Appends text to out padded as pad pads it; out shares text when it was null
    /// and text needs no padding.
    void appendPadded(QString &out, const QString &text, bool numeric, bool strict) const;
    qint16 width() const { return m_width; }

private:
    void appendTo(QString &out, const QVariant &value, bool fromSheet, bool strict, bool *numeric, bool padded) const;
    void appendNumber(QString &out, double number, bool strict, bool padded) const;

    bool m_number = false;
    qint16 m_width = 0;
    bool m_hasPattern = false;
    int m_decimals = 0;
    bool m_plainDigits = false; ///< the locale writes digits as the C library does
    QChar m_decimal;            ///< its decimal character then
    SeparatorMap m_toOutput;
    SeparatorMap m_valuesToLocale;
    QString m_blank; ///< an empty value padded to the width
};

/// Whether a cell value has no text form, tested on the value: a number never is empty.
bool IsEmptyValue(const QVariant &value);

/// text without the blanks at its ends, as the export file drops them: spaces, and CR and
/// LF, which it writes as blanks. Tabs and no-break spaces are data and stay.
/// Inline: the export writer calls it for every cell.
inline QStringView TrimBlanks(QStringView text)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; };
    const QChar *begin = text.begin();
    const QChar *end = text.end();
    while (begin != end && blank(*begin))
        ++begin;
    while (begin != end && blank(end[-1]))
        --end;
    return QStringView(begin, end);
}

/// A text as the export file carries it: blanks around it dropped, and each CR and LF
/// inside written as a blank so that the record stays on one line.
QString WrittenText(QStringView text);
QString WrittenText(const QString &text);

/// Text form of a cell value under the store's locale: numbers with the locale's
/// decimal character and no grouping, dates in the short form, True/False; a value
/// without a text form (invalid, null, an object) gives the empty text.
QString TextForm(const QVariant &value);

/// The export text of a value for field. strict applies the field's width and number
/// format; fromSheet says the value came from the sheet (a typed text is first read
/// with the values separators). Never fails.
QString FormatCellValue(const QVariant &value, const clsField &field, bool fromSheet, bool strict);

/// Per prefix of one field, the counters known to be taken from 1 on: the numbering of
/// a value repeated many times goes on from there instead of trying 1, 2, ... again.
using KeyCounters = QHash<QString, qint64>;

/// Gives a key for value not yet in usedKeys, numbering it on from base when taken.
/// width > 0 bounds the key: the value is taken at that width, so keys stay distinct
/// as written. counters, when given, must belong to usedKeys alone (keys are never
/// removed meanwhile); the keys given are the same with or without it. False with an
/// empty key when no free key was found.
bool CreateUnivocalKey(const QVariant &value, TextList &usedKeys, QString &key, const QString &base, bool &changed,
                       qint32 width, KeyCounters *counters = nullptr);

/// The number that ends text, or -1 (none, or too large for 32 bits).
qint32 TrailingNumber(const QString &text, qint16 &prefixLength, qint16 &digitCount, qint16 &zeroCount);

/// Replaces the decimal and grouping characters in one pass, so the two can swap.
QString ReplaceSeparators(const QString &text, const QString &fromDecimal, const QString &fromGrouping,
                          const QString &toDecimal, const QString &toGrouping);

/// From the values separators to the locale's.
QString ValuesToLocale(const QString &text);
/// From the locale's separators to the output separators.
QString LocaleToOutput(const QString &text);

/// Fills on the right, or cuts on the right, to width characters; width <= 0 leaves text.
void PadRight(QString &text, qint16 width, const QString &pad);
/// Fills on the left, or cuts the leftmost characters, to width characters.
void PadLeft(QString &text, qint16 width, const QString &pad);

} // namespace gridwell
