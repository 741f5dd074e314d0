/*
 * Picks a workbook reader for a file or a byte buffer and forwards to it. readWorkbook loads the
 * whole file after existence, open and size checks, and detectFormat sniffs the format from its
 * first 4096 bytes. Xls content goes to readXls together with the path, and every other format
 * goes through readWorkbookBytes. Any error a reader returns keeps its code and message, and gets
 * the path added to its detail.
 */
#include "platform/workbook/workbookreader.h"

#include "platform/workbook/compoundfile.h"
#include "platform/workbook/csvreader.h"
#include "platform/workbook/odsreader.h"
#include "platform/workbook/xlsreader.h"
#include "platform/workbook/xlsxreader.h"

#include <QFile>
#include <QFileInfo>

namespace workbook {

namespace {
// 2 GiB minus one byte; larger files are refused before any byte is read.
constexpr qint64 kMaxFileBytes = qint64(2) * 1024 * 1024 * 1024 - 1;
}

WorkbookFormat detectFormat(const QString &path, const QByteArray &head)
{
    // Content decides first: a compound-file header means Xls whatever the suffix.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (isCompoundFile(head))
        return WorkbookFormat::Xls;
    // A zip counts as ODS when the suffix is ods or the type string appears in the sniffed head;
    // any other zip is taken as XLSX.
    if (head.startsWith("PK\x03\x04")) {
        if (suffix == QLatin1String("ods") || head.contains("application/vnd.oasis.opendocument.spreadsheet"))
            return WorkbookFormat::Ods;
        return WorkbookFormat::Xlsx;
    }
    // Plain text has no signature, so only the lower-cased suffix picks CSV, and .txt files are
    // read as CSV too.
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return WorkbookFormat::Csv;
    return WorkbookFormat::Unknown;
}

sys::Result<SheetTable> readWorkbookBytes(const QByteArray &bytes, WorkbookFormat format)
{
    switch (format) {
    case WorkbookFormat::Xls:
        return readXlsBytes(bytes);
    case WorkbookFormat::Xlsx:
        return readXlsx(bytes);
    case WorkbookFormat::Ods:
        return readOds(bytes);
    case WorkbookFormat::Csv:
        return readCsv(bytes);
    case WorkbookFormat::Unknown:
        break;
    }
    // Unknown falls through to this error, as would any value the switch does not list.
    return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("The file is no workbook of a format read here"),
                          QStringLiteral(".xls, .xlsx, .ods and .csv are read"));
}

sys::Result<SheetTable> readWorkbook(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("The workbook file does not exist"), path);
    if (!file.open(QIODevice::ReadOnly))
        return sys::makeError(sys::ErrorCode::ReadFailed, QStringLiteral("The workbook file cannot be read"),
                              path + QStringLiteral(": ") + file.errorString());
    // The size is checked before readAll, so an oversized file is never loaded.
    if (file.size() > kMaxFileBytes)
        return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("The workbook file is too large"), path);
    const QByteArray bytes = file.readAll();
    // A short read is reported as a read failure instead of being parsed.
    if (bytes.size() != file.size())
        return sys::makeError(sys::ErrorCode::ReadFailed, QStringLiteral("The workbook file cannot be read"),
                              path + QStringLiteral(": ") + file.errorString());
    const WorkbookFormat format = detectFormat(path, bytes.left(4096));
    // readWorkbookBytes also has an Xls case for callers that have only bytes.
    auto table = format == WorkbookFormat::Xls ? readXls(path, bytes) : readWorkbookBytes(bytes, format);
    // The path becomes the detail, or leads it as "path: detail" when the reader gave one.
    if (!table)
        return sys::Error{table.error().code, table.error().message,
                          table.error().detail.isEmpty() ? path : path + QStringLiteral(": ") + table.error().detail};
    return table;
}

// Filename patterns for the four formats the dispatcher reads.
QStringList workbookPatterns()
{
    return {QStringLiteral("*.xls"), QStringLiteral("*.xlsx"), QStringLiteral("*.ods"), QStringLiteral("*.csv")};
}

} // namespace workbook
