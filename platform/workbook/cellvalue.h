#pragma once
// One cell of a sheet as a spreadsheet hands it over: a typed value, never a format.
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace workbook {

/// The date system a workbook counts its serial day numbers in.
enum class DateSystem {
    Base1900, ///< day 1 is 1900-01-01, with the fictitious 1900-02-29
    Base1904, ///< day 0 is 1904-01-01
};

/// A cell value: empty, number, text, boolean, date and time, or an error value.
class CellValue {
public:
    enum class Kind : std::uint8_t { Empty, Number, Text, Boolean, DateTime, Error };

    CellValue() = default;
    static CellValue number(double value);
    /// Text as stored, blanks kept.
    static CellValue text(QString value);
    static CellValue boolean(bool value);
    /// A serial day number of the given date system, as a date (and time of day).
    static CellValue fromSerial(double serial, DateSystem system);
    static CellValue dateTime(const QDateTime &value);
    /// An error value such as "#DIV/0!" or "#N/A".
    static CellValue error(QString code);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    /// The number, the boolean as 1 or 0, or the date's serial day of the 1900 system; 0 otherwise.
    double toNumber() const;
    bool toBool() const { return m_kind == Kind::Boolean && m_number != 0; }
    /// The date and time, in UTC with no zone shift; invalid unless kind() is DateTime.
    QDateTime toDateTime() const;
    /// The text, the error code, or empty for other kinds.
    const QString &textValue() const { return m_text; }
    /// The value as a sheet view shows it: numbers in shortest form, dates as
    /// "yyyy-MM-dd" with " hh:mm:ss" when there is a time of day, "True"/"False".
    QString toDisplayText() const;

    bool operator==(const CellValue &other) const = default;

private:
    Kind m_kind = Kind::Empty;
    double m_number = 0; // the value, or milliseconds since 1970 for DateTime
    QString m_text;
};

/// Date and time of a serial day number; invalid for a negative or absurd serial.
QDateTime serialToDateTime(double serial, DateSystem system);

} // namespace workbook
