#pragma once
// Dates, times and reals as the product's reports print them in the user's locale. Qt's
// short date formats have two-digit years and its long time formats name the time zone;
// the product's reports show four-digit years and no zone. Reals are written like the
// platform's own formatter, with the locale's decimal separator and no thousands groups.
#include <QDate>
#include <QString>
#include <QTime>

namespace optreport {

/// The locale's short date format with its year widened to four digits.
QString shortDateText(const QDate &date);

/// The locale's long time format (seconds included) without the time zone.
QString longTimeText(const QTime &time);

/// A C format of one real conversion ("%.2f", "%8.2f") with the locale's decimal separator.
QString localeReal(const char *format, double value);

} // namespace optreport
