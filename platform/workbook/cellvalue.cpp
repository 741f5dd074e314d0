/*
 * Builds typed cell values and turns them back into numbers, dates and display text. Numbers,
 * booleans and dates share m_number, with dates held as UTC milliseconds since 1970; text and
 * error codes share m_text. serialToDateTime converts a serial day of either date system, and
 * fromSerial keeps a plain number when no valid date results.
 */
#include "platform/workbook/cellvalue.h"

#include <cmath>

namespace workbook {

namespace {
constexpr double kMsPerDay = 86400000.0;
// 1899-12-30 and 1904-01-01 as milliseconds since 1970-01-01.
constexpr double kEpoch1900 = -2209161600000.0;
constexpr double kEpoch1904 = -2082844800000.0;
// Serial 9999-12-31 of the 1900 system; beyond it no spreadsheet has a date.
constexpr double kMaxSerial = 2958466.0;
} // namespace

CellValue CellValue::number(double value)
{
    CellValue cell;
    cell.m_kind = Kind::Number;
    cell.m_number = value;
    return cell;
}

CellValue CellValue::text(QString value)
{
    CellValue cell;
    cell.m_kind = Kind::Text;
    cell.m_text = std::move(value);
    return cell;
}

CellValue CellValue::boolean(bool value)
{
    CellValue cell;
    cell.m_kind = Kind::Boolean;
    // Stored as 1 or 0, so toNumber returns it unchanged.
    cell.m_number = value ? 1 : 0;
    return cell;
}

CellValue CellValue::fromSerial(double serial, DateSystem system)
{
    const QDateTime when = serialToDateTime(serial, system);
    // A serial out of range, such as -1 or one above kMaxSerial, stays a number instead of an
    // invalid date.
    return when.isValid() ? dateTime(when) : number(serial);
}

CellValue CellValue::dateTime(const QDateTime &value)
{
    CellValue cell;
    cell.m_kind = Kind::DateTime;
    cell.m_number = double(value.toMSecsSinceEpoch());
    return cell;
}

CellValue CellValue::error(QString code)
{
    CellValue cell;
    cell.m_kind = Kind::Error;
    cell.m_text = std::move(code);
    return cell;
}

double CellValue::toNumber() const
{
    switch (m_kind) {
    case Kind::Number:
    case Kind::Boolean:
        return m_number;
    case Kind::DateTime:
        // Counts plain days from 1899-12-30 with no fictitious-day shift. Example: 36 hours after
        // that epoch gives 1.5.
        return (m_number - kEpoch1900) / kMsPerDay;
    default:
        return 0;
    }
}

QDateTime CellValue::toDateTime() const
{
    if (m_kind != Kind::DateTime)
        return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(m_number), Qt::UTC);
}

QString CellValue::toDisplayText() const
{
    switch (m_kind) {
    case Kind::Empty:
        return {};
    case Kind::Number:
        return QString::number(m_number, 'g', 15);
    case Kind::Text:
    case Kind::Error:
        return m_text;
    case Kind::Boolean:
        return m_number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::DateTime: {
        const QDateTime when = toDateTime();
        // Example: serial 0.5 of the 1900 system is 1899-12-30 12:00 and shows "12:00:00". Serial
        // 0 is midnight and shows "1899-12-30", because this check comes first.
        if (when.time() == QTime(0, 0))
            return when.toString(QStringLiteral("yyyy-MM-dd"));
        if (when.date() == QDate(1899, 12, 30))
            return when.toString(QStringLiteral("hh:mm:ss"));
        return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    }
    return {};
}

QDateTime serialToDateTime(double serial, DateSystem system)
{
    // NaN, infinities, negatives and serials past kMaxSerial give an invalid QDateTime.
    if (!std::isfinite(serial) || serial < 0 || serial > kMaxSerial)
        return {};
    double ms;
    if (system == DateSystem::Base1904) {
        ms = kEpoch1904 + serial * kMsPerDay;
    } else {
        // Days 1 to 59 lie before the fictitious 1900-02-29 and so one day later than
        // the count from 1899-12-30; a time of day alone (below 1) stays on that base day.
        const double days = (serial >= 1 && serial < 60) ? serial + 1 : serial;
        // Example: serial 1 counts 2 days and gives 1900-01-01, and serial 61 gives 1900-03-01.
        // Serial 60 counts 60 days like serial 59, so both land on 1900-02-28.
        ms = kEpoch1900 + days * kMsPerDay;
    }
    // Round to the millisecond so that a time of 0.5 reads 12:00:00, not 11:59:59.999.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(ms)), Qt::UTC);
}

} // namespace workbook
