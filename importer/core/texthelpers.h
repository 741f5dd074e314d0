#pragma once
// Small text and array helpers shared by the whole of Gridwell.
#include <QLocale>
#include <QString>
#include <QStringList>

namespace gridwell {

/// Splits text at every occurrence of separator (exact, case-sensitive); the empty
/// text gives no part. lower/upper/count describe the result; ok = count >= 1.
QStringList SplitWithBounds(const QString &text, const QString &separator, qint16 &lower, qint16 &upper,
                            qint16 &count, bool &ok);

/// Bounds of a text array: 0..size-1; an empty array gives 0, -1 and count 0.
bool TextArrayBounds(const QStringList &array, qint16 &lower, qint16 &upper, qint16 &count);

/// Element count of a one-dimensional array; any other dimension gives 0 with bounds 0, -1.
template <typename Array>
qint32 ArrayBounds(const Array &array, qint32 &lower, qint32 &upper, qint16 dimension = 1)
{
    lower = 0;
    upper = -1;
    if (dimension == 1 && !array.empty())
        upper = static_cast<qint32>(array.size()) - 1;
    return upper - lower + 1;
}

/// The first value when it is less than the second, else the second.
template <typename T>
T Smaller(const T &a, const T &b)
{
    return a < b ? a : b;
}

/// The text before the last backslash when it stands at position 2 or later, else empty.
QString FolderOfPath(const QString &path);

/// The program's version (major.minor.revision of the build), comments and build date.
void VersionText(QString &version, QString &date, QString &comments);

/// The build date, 15 October 2010, as "mmm d yyyy" under locale.
QString BuildDateText(const QLocale &locale = QLocale());

/// The number at the start of text as the product reads lengths and columns: blanks
/// anywhere are skipped, reading stops at the first character that cannot continue a
/// number, no number reads as 0.
double LeadingNumber(const QString &text);

/// LeadingNumber rounded half to even (taken as absolute value when asked) as a
/// 16-bit number; a value that does not fit gives 0.
qint16 LeadingInt16(const QString &text, bool absolute = true);

/// Rounds half to even, as the product's integer conversion does.
double RoundHalfEven(double value);

} // namespace gridwell
