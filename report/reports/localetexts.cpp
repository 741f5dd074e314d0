/*
 * Formats dates, times and reals with the default QLocale, adjusting its formats. Short dates get
 * four-digit years, long times drop the time-zone letter, and reals have their decimal point
 * swapped for the locale's separator.
 */
#include "report/reports/localetexts.h"

#include <QLocale>

namespace optreport {

namespace {

// The format without its letters `letter` outside quoted literals, and without the blanks
// left around them.
QString withoutField(const QString &format, QChar letter)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == letter)
            continue;
        out += c;
    }
    return out.simplified();
}

} // namespace

QString shortDateText(const QDate &date)
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Widens only when no yyyy is present, so "dd/MM/yy" becomes "dd/MM/yyyy".
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(date, format);
}

QString longTimeText(const QTime &time)
{
    return QLocale().toString(time, withoutField(QLocale().timeFormat(QLocale::LongFormat), u't'));
}

QString localeReal(const char *format, double value)
{
    QString text = QString::asprintf(format, value);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(u'.', point);
    return text;
}

} // namespace optreport
