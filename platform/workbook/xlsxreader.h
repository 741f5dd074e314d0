#pragma once
// Reader of Office Open XML workbooks (.xlsx, .xlsm).
#include "platform/system/result.h"
#include "platform/workbook/sheettable.h"

#include <QByteArray>

namespace workbook {

/// The used range of the active sheet of an .xlsx package in memory: shared and
/// inline strings, numbers, booleans, errors, cached formula results, and dates
/// where the cell's number format shows one. An error for a damaged package.
sys::Result<SheetTable> readXlsx(const QByteArray &bytes);

} // namespace workbook
