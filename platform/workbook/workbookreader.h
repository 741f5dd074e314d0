#pragma once
// Opens a workbook file as data, instead of driving the spreadsheet application.
#include "platform/system/result.h"
#include "platform/workbook/sheettable.h"

#include <QString>
#include <QStringList>

namespace workbook {

/// File formats the readers read.
enum class WorkbookFormat { Unknown, Xls, Xlsx, Ods, Csv };

/// The format of a file by its content (compound document or zip package) and,
/// for text and to tell .xlsx from .ods, its extension.
WorkbookFormat detectFormat(const QString &path, const QByteArray &head);

/// The used range of the active sheet of the workbook at path (the sheet saved as
/// active, else the first). An error, with a message for the user, when the file is
/// missing, unreadable, damaged or of a format not read here.
sys::Result<SheetTable> readWorkbook(const QString &path);

/// The same for content in memory of a known format.
sys::Result<SheetTable> readWorkbookBytes(const QByteArray &bytes, WorkbookFormat format);

/// File-name patterns of the formats read, for an open dialog ("*.xls", "*.xlsx", ...).
QStringList workbookPatterns();

} // namespace workbook
