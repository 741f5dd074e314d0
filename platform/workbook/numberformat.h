#pragma once
// Whether a cell's number format shows its number as a date or time.
#include <QStringView>

namespace workbook {

/// True for the built-in number format ids that show dates or times.
bool isBuiltinDateFormat(int formatId);

/// True when a format code ("dd/mm/yyyy", "[h]:mm", "0.00") shows a date or time:
/// it holds a day, month, year, hour or second token outside quotes, escapes and
/// bracketed colours or conditions.
bool isDateFormatCode(QStringView code);

} // namespace workbook
