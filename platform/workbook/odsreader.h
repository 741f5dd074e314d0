#pragma once
// Reader of OpenDocument spreadsheets (.ods).
#include "platform/system/result.h"
#include "platform/workbook/sheettable.h"

#include <QByteArray>

namespace workbook {

/// The used range of the active sheet (the settings' "ActiveTable", else the first)
/// of an .ods package in memory; cells carry their typed office values, formula
/// cells their stored results. An error for a damaged package.
sys::Result<SheetTable> readOds(const QByteArray &bytes);

} // namespace workbook
