#pragma once
// Formatting one cell value for the export line, separator conversion, padding and
// the making of unique keys.
#include "importer/core/keyedlist.h"

#include <QVariant>

namespace gridwell {

class clsField;

/// Text form of a cell value under the store's locale: numbers with the locale's
/// decimal character and no grouping, dates in the short form, True/False; a value
/// without a text form (invalid, null, an object) gives the empty text.
QString TextForm(const QVariant &value);

/// The export text of a value for field. strict applies the field's width and number
/// format; fromSheet says the value came from the sheet (a typed text is first read
/// with the values separators). Never fails.
QString FormatCellValue(const QVariant &value, const clsField &field, bool fromSheet, bool strict);

/// Gives a key for value not yet in usedKeys, numbering it on from base when taken.
/// width > 0 bounds the key: the value is taken at that width, so keys stay distinct
/// as written. False with an empty key when no free key was found.
bool CreateUnivocalKey(const QVariant &value, TextList &usedKeys, QString &key, const QString &base, bool &changed,
                       qint32 width);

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
