#pragma once
// The server's date and conversion functions as plain C++, so the embedded engine can
// answer them with the same meaning (weeks start on Sunday, week 1 holds January 1;
// DATEDIFF counts the boundaries crossed).
#include <QDateTime>
#include <QVariant>

#include <optional>

namespace data {

/// The date parts the functions know.
enum class SqlDatePart { Year, Quarter, Month, Week, Day, DayOfYear, Weekday, Hour, Minute, Second };

/// The part named by text ("year", "yy", "yyyy", "quarter", "qq", "q", "month", "mm",
/// "m", "week", "wk", "ww", "day", "dd", "d", "dayofyear", "dy", "y", "weekday", "dw",
/// "hour", "hh", "minute", "mi", "n", "second", "ss", "s"; case ignored).
std::optional<SqlDatePart> sqlDatePartFromName(const QString &name);
/// A date or date-time text "YYYY-MM-DD[( |T)HH:MM[:SS[.fff]]]"; invalid otherwise.
QDateTime parseSqlDateTime(const QString &text);
/// The text GETDATE() gives: "YYYY-MM-DD HH:MM:SS.zzz".
QString formatSqlDateTime(const QDateTime &value);
/// DATEPART(part, value).
int sqlDatePart(SqlDatePart part, const QDateTime &value);
/// DATEDIFF(part, from, to): the part boundaries crossed from from to to.
qint64 sqlDateDiff(SqlDatePart part, const QDateTime &from, const QDateTime &to);
/// TRY_CONVERT(int, value): a 32-bit integer, or Null when the value does not convert
/// (texts: optional blanks and sign, then digits only; the empty text is 0).
QVariant sqlTryConvertInt(const QVariant &value);

} // namespace data
