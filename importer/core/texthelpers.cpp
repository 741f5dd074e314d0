/*
 * Helpers that split text into counted parts, take a folder from a path, give version texts, and
 * read the number at the start of free text as a rounded 16-bit value. LeadingInt16 chains
 * LeadingNumber and RoundHalfEven. SplitWithBounds reports its bounds through TextArrayBounds.
 */
#include "importer/core/texthelpers.h"

#include <QDate>

#include <cmath>

namespace gridwell {

QStringList SplitWithBounds(const QString &text, const QString &separator, qint16 &lower, qint16 &upper,
                            qint16 &count, bool &ok)
{
    QStringList parts;
    // Empty text gives no part and an empty separator gives the whole text as one part; empty
    // parts are kept, so "a,,b" split at "," gives three parts.
    if (!text.isEmpty())
        parts = separator.isEmpty() ? QStringList{text} : text.split(separator, Qt::KeepEmptyParts);
    ok = TextArrayBounds(parts, lower, upper, count);
    return parts;
}

bool TextArrayBounds(const QStringList &array, qint16 &lower, qint16 &upper, qint16 &count)
{
    lower = 0;
    // The size is capped at 32767 so the last index fits a qint16: three parts give upper 2 and
    // count 3, and no part gives upper -1, count 0 and false.
    upper = static_cast<qint16>(qMin<qsizetype>(array.size(), 32767) - 1);
    count = static_cast<qint16>(upper - lower + 1);
    return count >= 1;
}

QString FolderOfPath(const QString &path)
{
    // Only a backslash counts as a divider: "C:\dir\f.txt" gives "C:\dir", while a backslash at
    // index 0 or none at all gives empty text.
    const qsizetype last = path.lastIndexOf(QLatin1Char('\\'));
    // Position 2 or later, counted from 1: index 1 or more.
    return last >= 1 ? path.left(last) : QString();
}

void VersionText(QString &version, QString &date, QString &comments)
{
    version = QStringLiteral(GRIDWELL_VERSION);
    comments = QStringLiteral("Data import from spreadsheets");
    date = BuildDateText();
}

QString BuildDateText(const QLocale &locale)
{
    // The month abbreviation and its spelling follow the locale given.
    return locale.toString(QDate(2010, 10, 15), QStringLiteral("MMM d yyyy"));
}

double LeadingNumber(const QString &text)
{
    // Blanks are dropped everywhere before reading, so "1 2.5" reads as 12.5.
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            compact.append(c);

    qsizetype i = 0;
    const qsizetype n = compact.size();
    auto isDigit = [&](qsizetype at) { return at < n && compact[at] >= QLatin1Char('0') && compact[at] <= QLatin1Char('9'); };
    QString number;
    if (i < n && (compact[i] == QLatin1Char('-') || compact[i] == QLatin1Char('+')))
        number.append(compact[i++]);
    bool digits = false;
    while (isDigit(i)) {
        number.append(compact[i++]);
        digits = true;
    }
    if (i < n && compact[i] == QLatin1Char('.')) {
        number.append(compact[i++]);
        while (isDigit(i)) {
            number.append(compact[i++]);
            digits = true;
        }
    }
    // A lone sign or point has no digit and reads as 0, while ".5" counts as a number.
    if (!digits)
        return 0.0;
    if (i < n && (compact[i] == QLatin1Char('e') || compact[i] == QLatin1Char('E') || compact[i] == QLatin1Char('d')
                  || compact[i] == QLatin1Char('D'))) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (compact[j] == QLatin1Char('-') || compact[j] == QLatin1Char('+')))
            exponent.append(compact[j++]);
        if (isDigit(j)) {
            while (isDigit(j))
                exponent.append(compact[j++]);
            number.append(exponent);
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A failed conversion or a non-finite result also gives 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

double RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return floor + 1.0;
    if (diff < 0.5)
        return floor;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd)
    // gives -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

qint16 LeadingInt16(const QString &text, bool absolute)
{
    const double number = LeadingNumber(text);
    const double value = RoundHalfEven(absolute ? std::fabs(number) : number);
    // A rounded value outside the qint16 range gives 0, so "40000" gives 0 while "-32768.4"
    // without absolute gives -32768.
    return value <= 32767.0 && value >= -32768.0 ? static_cast<qint16>(value) : qint16(0);
}

} // namespace gridwell
