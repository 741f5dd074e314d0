/*
 * Implements date-part naming, strict date-time parsing and formatting, DATEPART, DATEDIFF and
 * integer conversion as free functions. The engine can therefore answer these without a server.
 * sqlDatePartFromName maps text aliases to SqlDatePart, and sqlDatePart and sqlDateDiff switch on
 * that value. The week rules in both depend on Sunday: the anchor helper for DATEDIFF and a
 * day-of-week offset for DATEPART. Negative counts use floor division so that boundaries fall in
 * the same place on both sides of zero.
 */
#include "platform/data/serverdatefunctions.h"

#include <cmath>
#include <limits>

namespace data {

std::optional<SqlDatePart> sqlDatePartFromName(const QString &name)
{
    struct Entry {
        const char *names[4];
        SqlDatePart part;
    };
    static const Entry table[] = {
        {{"year", "yy", "yyyy", nullptr}, SqlDatePart::Year},
        {{"quarter", "qq", "q", nullptr}, SqlDatePart::Quarter},
        {{"month", "mm", "m", nullptr}, SqlDatePart::Month},
        {{"week", "wk", "ww", nullptr}, SqlDatePart::Week},
        {{"day", "dd", "d", nullptr}, SqlDatePart::Day},
        {{"dayofyear", "dy", "y", nullptr}, SqlDatePart::DayOfYear},
        {{"weekday", "dw", nullptr, nullptr}, SqlDatePart::Weekday},
        {{"hour", "hh", nullptr, nullptr}, SqlDatePart::Hour},
        {{"minute", "mi", "n", nullptr}, SqlDatePart::Minute},
        {{"second", "ss", "s", nullptr}, SqlDatePart::Second},
    };
    // Blanks and case are ignored, so " YYYY " names Year. An unknown name gives nullopt.
    const QString n = name.trimmed().toLower();
    for (const Entry &e : table)
        for (const char *alias : e.names)
            if (alias && n == QLatin1String(alias))
                return e.part;
    return std::nullopt;
}

namespace {

// Requires exactly `digits` ASCII digits and advances pos past them. The unicode() check rejects
// other Unicode digits that isDigit accepts.
bool readNumber(const QString &t, int &pos, int digits, int &out)
{
    out = 0;
    for (int i = 0; i < digits; ++i, ++pos) {
        if (pos >= t.size() || !t.at(pos).isDigit() || t.at(pos).unicode() > '9')
            return false;
        out = out * 10 + (t.at(pos).unicode() - '0');
    }
    return true;
}

// Day number whose multiples of seven fall on Sundays, so weeks change on Sunday.
qint64 sundayWeek(const QDate &d)
{
    static const qint64 aSunday = QDate(2000, 1, 2).toJulianDay();
    const qint64 days = d.toJulianDay() - aSunday;
    // This is floor division: the Saturday before the anchor gives -((1 + 6) / 7) = -1, not 0, so
    // every week, before or after the anchor, starts on a Sunday.
    return days >= 0 ? days / 7 : -((-days + 6) / 7);
}

} // namespace

QDateTime parseSqlDateTime(const QString &text)
{
    const QString t = text.trimmed();
    int pos = 0, y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    // The date part is strictly four, two and two digits, so "2024-1-05" is invalid.
    if (!readNumber(t, pos, 4, y) || pos >= t.size() || t.at(pos++) != u'-' || !readNumber(t, pos, 2, mo)
        || pos >= t.size() || t.at(pos++) != u'-' || !readNumber(t, pos, 2, d))
        return {};
    // A date alone is accepted as midnight. A time needs hours and minutes, and the seconds and
    // fraction are optional.
    if (pos < t.size()) {
        if (t.at(pos) != u' ' && t.at(pos) != u'T')
            return {};
        ++pos;
        if (!readNumber(t, pos, 2, h) || pos >= t.size() || t.at(pos++) != u':' || !readNumber(t, pos, 2, mi))
            return {};
        if (pos < t.size()) {
            if (t.at(pos++) != u':' || !readNumber(t, pos, 2, s))
                return {};
            if (pos < t.size()) {
                if (t.at(pos++) != u'.')
                    return {};
                // Fraction digits are weighted 100, 10 and 1, so ".5" gives 500 ms and ".123"
                // gives 123 ms. From the fourth digit on the weight is 0, so those digits are
                // accepted but ignored.
                int scale = 100;
                for (; pos < t.size() && t.at(pos).isDigit() && t.at(pos).unicode() <= '9'; ++pos) {
                    ms += (t.at(pos).unicode() - '0') * scale;
                    scale /= 10;
                }
                // Any trailing character after the fraction makes the whole text invalid.
                if (pos < t.size())
                    return {};
            }
        }
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s, ms);
    // Out-of-range fields such as month 13 or hour 24 produce an invalid QDate or QTime, and
    // therefore a null result.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QString formatSqlDateTime(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

int sqlDatePart(SqlDatePart part, const QDateTime &value)
{
    const QDate d = value.date();
    switch (part) {
    case SqlDatePart::Year: return d.year();
    case SqlDatePart::Quarter: return (d.month() - 1) / 3 + 1;
    case SqlDatePart::Month: return d.month();
    case SqlDatePart::Week: {
        // This maps the weekday of January 1 to 0 for Sunday through 6 for Saturday. If January 1
        // is a Wednesday (3), then January 4, a Saturday, gives (3 + 3) / 7 + 1 = 1, and January
        // 5, a Sunday, gives week 2.
        const int jan1Weekday = QDate(d.year(), 1, 1).dayOfWeek() % 7; // Sunday 0
        return (d.dayOfYear() - 1 + jan1Weekday) / 7 + 1;
    }
    case SqlDatePart::Day: return d.day();
    case SqlDatePart::DayOfYear: return d.dayOfYear();
    // Qt numbers Monday 1 to Sunday 7, so this gives Sunday 1, Monday 2 and Saturday 7.
    case SqlDatePart::Weekday: return d.dayOfWeek() % 7 + 1; // Sunday 1
    case SqlDatePart::Hour: return value.time().hour();
    case SqlDatePart::Minute: return value.time().minute();
    case SqlDatePart::Second: return value.time().second();
    }
    return 0;
}

qint64 sqlDateDiff(SqlDatePart part, const QDateTime &from, const QDateTime &to)
{
    const QDate a = from.date(), b = to.date();
    switch (part) {
    // Only calendar fields are compared, so December 31 to January 1 of the next year gives 1, and
    // a reversed pair gives a negative count.
    case SqlDatePart::Year: return b.year() - a.year();
    case SqlDatePart::Quarter:
        return (qint64(b.year()) * 4 + (b.month() - 1) / 3) - (qint64(a.year()) * 4 + (a.month() - 1) / 3);
    case SqlDatePart::Month: return (qint64(b.year()) * 12 + b.month()) - (qint64(a.year()) * 12 + a.month());
    case SqlDatePart::Week: return sundayWeek(b) - sundayWeek(a);
    case SqlDatePart::Day:
    case SqlDatePart::DayOfYear:
    // All three parts count midnights crossed, and the time of day plays no part.
    case SqlDatePart::Weekday: return b.toJulianDay() - a.toJulianDay();
    case SqlDatePart::Hour:
    case SqlDatePart::Minute:
    case SqlDatePart::Second: {
        const qint64 unit = part == SqlDatePart::Hour ? 3600 : part == SqlDatePart::Minute ? 60 : 1;
        auto ticks = [unit](const QDateTime &v) {
            // Milliseconds are dropped before dividing, and the division is floored. For Hour,
            // 10:59:59 to 11:00:00 gives 1, while 11:00:00 to 11:59:59 gives 0.
            const qint64 secs = v.date().toJulianDay() * 86400 + v.time().msecsSinceStartOfDay() / 1000;
            return secs >= 0 ? secs / unit : -((-secs + unit - 1) / unit);
        };
        return ticks(to) - ticks(from);
    }
    }
    return 0;
}

QVariant sqlTryConvertInt(const QVariant &value)
{
    if (value.isNull())
        return QVariant();
    // Integer inputs outside the 32-bit range give Null rather than wrapping.
    constexpr qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qint64 v = value.toLongLong();
        return v < lo || v > hi ? QVariant() : QVariant(int(v));
    }
    case QMetaType::Double: {
        // A double is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN and infinities
        // give Null.
        const double v = std::trunc(value.toDouble());
        return !std::isfinite(v) || v < double(lo) || v > double(hi) ? QVariant() : QVariant(int(v));
    }
    default: break;
    }
    const QString t = value.toString().trimmed();
    // A text that is empty or only blanks converts to 0, not Null.
    if (t.isEmpty())
        return 0;
    int pos = 0;
    bool negative = false;
    if (t.at(0) == u'+' || t.at(0) == u'-') {
        negative = t.at(0) == u'-';
        ++pos;
    }
    if (pos >= t.size())
        return QVariant();
    qint64 v = 0;
    for (; pos < t.size(); ++pos) {
        const QChar ch = t.at(pos);
        if (ch < u'0' || ch > u'9')
            return QVariant();
        v = v * 10 + (ch.unicode() - '0');
        // The loop stops once the value exceeds 2147483648. That value is still let through so
        // that "-2147483648" converts, and "2147483648" itself is then rejected by the range check
        // below.
        if (v > hi + 1)
            return QVariant();
    }
    if (negative)
        v = -v;
    return v < lo || v > hi ? QVariant() : QVariant(int(v));
}

} // namespace data
