#pragma once
// Reader of delimited text sheets (.csv).
#include "platform/system/result.h"
#include "platform/workbook/sheettable.h"

#include <QByteArray>

namespace workbook {

/// The cells of a delimited text file. The delimiter is the one of ",", ";" and tab
/// found most often outside quotes in the first line; quotes follow RFC 4180.
/// UTF-8 (with or without BOM) is read as such, anything else as Windows-1252.
/// Unquoted numbers become numbers (decimal point, or comma when ";" delimits),
/// TRUE and FALSE booleans; every other field stays text as written.
sys::Result<SheetTable> readCsv(const QByteArray &bytes);

} // namespace workbook
