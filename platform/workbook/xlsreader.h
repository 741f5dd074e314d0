#pragma once
// Reader of Excel 97-2003 workbooks (.xls, BIFF8).
#include "platform/system/result.h"
#include "platform/workbook/sheettable.h"

#include <QByteArray>
#include <QString>

namespace workbook {

/// The used range of the active sheet of the .xls file at path, whose content is
/// bytes: plain cells through libfreexl, formula results, booleans and errors from
/// our own walk of the records. An error for a damaged, protected or older file.
sys::Result<SheetTable> readXls(const QString &path, const QByteArray &bytes);

/// The same for bytes alone (written to a temporary file for libfreexl).
sys::Result<SheetTable> readXlsBytes(const QByteArray &bytes);

} // namespace workbook
