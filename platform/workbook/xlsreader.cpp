/*
 * Reads the active sheet of an .xls workbook in two passes over the same file. The bytes must hold
 * a compound document, and its "Workbook" or "Book" stream goes to scanBiff, which yields the name
 * of the active sheet and its own list of cells. libfreexl then opens the file by path, selects
 * the sheet with that name (else the first) and gives its plain cells within the declared
 * dimensions. Both sets go into one SheetTableBuilder. readXlsBytes exists because libfreexl only
 * opens files by name.
 */
#include "platform/workbook/xlsreader.h"

#include "platform/workbook/biffscan.h"
#include "platform/workbook/compoundfile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

#include <freexl.h>

namespace workbook {

namespace {

// Owns the libfreexl handle so that every early return in readXls closes it; out() hands
// freexl_open the address to fill.
class FreexlHandle {
public:
    ~FreexlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void **out() { return &m_handle; }
    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

// Parses the text libfreexl gives for dates with the given pattern. Text that does not parse is
// kept as a text cell rather than lost.
CellValue dateText(const char *text, const char *format)
{
    QDateTime when = QDateTime::fromString(QString::fromLatin1(text), QString::fromLatin1(format));
    if (!when.isValid())
        return CellValue::text(QString::fromUtf8(text));
    // The wall-clock value read is kept as it stands, with no local time-zone offset applied to
    // it.
    when.setTimeSpec(Qt::UTC);
    return CellValue::dateTime(when);
}

// A null text pointer and any cell type not listed give an empty CellValue.
CellValue convert(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return CellValue::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CellValue::number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return cell.value.text_value ? CellValue::text(QString::fromUtf8(cell.value.text_value)) : CellValue();
    case FREEXL_CELL_DATE:
        return dateText(cell.value.text_value, "yyyy-MM-dd");
    case FREEXL_CELL_DATETIME:
        return dateText(cell.value.text_value, "yyyy-MM-dd HH:mm:ss");
    // libfreexl gives only a time of day here, so the fixed day in the literal is prefixed to let
    // it parse with the same full date-time pattern.
    case FREEXL_CELL_TIME: {
        const QString text = QString::fromLatin1("1899-12-30 ") + QString::fromLatin1(cell.value.text_value);
        return dateText(text.toLatin1().constData(), "yyyy-MM-dd HH:mm:ss");
    }
    default:
        return {};
    }
}

// The user sees one generic message; the libfreexl code only goes into the detail text.
sys::Error freexlError(int code)
{
    return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook file is damaged"),
                          QStringLiteral("spreadsheet reader error %1").arg(code));
}

} // namespace

sys::Result<SheetTable> readXls(const QString &path, const QByteArray &bytes)
{
    // Checked before libfreexl is involved, so a file of another kind gets a specific message.
    if (!isCompoundFile(bytes))
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The file is no .xls workbook"),
                              QStringLiteral("no compound document header"));
    auto stream = readCompoundStream(bytes, {QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream)
        return stream.error();
    // The scan must succeed before the file is opened; a failed scan ends the read with its own
    // error.
    auto scan = scanBiff(*stream);
    if (!scan)
        return scan.error();

    FreexlHandle handle;
    // Opens by path, so path and bytes must be the same file for the sheet name and cells of the
    // scan to match.
    if (const int rc = freexl_open(QFile::encodeName(path).constData(), handle.out()); rc != FREEXL_OK || !handle.get())
        return freexlError(rc);
    unsigned int info = 0;
    // When the password query itself fails, the check is skipped and reading goes on.
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("The workbook is protected by a password"));
    unsigned int sheetCount = 0;
    if (const int rc = freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount); rc != FREEXL_OK)
        return freexlError(rc);
    int chosen = -1;
    // Sheet indexes are passed as unsigned short, hence the cap at 65536.
    for (unsigned int i = 0; i < sheetCount && i < 65536; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle.get(), (unsigned short)i, &name) == FREEXL_OK && name
            && QString::fromUtf8(name) == scan->activeSheetName) {
            chosen = int(i);
            break;
        }
    }
    // No name match, including an empty active name, falls back to the first sheet.
    if (chosen < 0 && sheetCount > 0)
        chosen = 0;
    if (chosen < 0)
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook holds no worksheet"));
    if (const int rc = freexl_select_active_worksheet(handle.get(), (unsigned short)chosen); rc != FREEXL_OK)
        return freexlError(rc);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int rc = freexl_worksheet_dimensions(handle.get(), &rows, &columns); rc != FREEXL_OK)
        return freexlError(rc);

    // The product is taken in long long so that it cannot overflow: 65536 rows by 256 columns is
    // 16,777,216 cells, compared whole with kMaxCells.
    if ((long long)rows * columns > kMaxCells)
        return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("The used range of the sheet is too large to read"),
                              QStringLiteral("%1 x %2 cells").arg(rows).arg(columns));
    SheetTableBuilder builder;
    // Rows past kMaxRows are dropped. A cell libfreexl fails to read is skipped, not an error.
    // Indexes become 1-based for the builder.
    for (unsigned int r = 0; r < rows && r < unsigned(kMaxRows); ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle.get(), r, c, &cell) == FREEXL_OK)
                builder.add(int(r) + 1, int(c) + 1, convert(cell));
        }
    }
    // Formula results, booleans and errors from our own walk; added last, they win.
    // Cells outside the sheet's declared dimensions belong to no used range.
    for (BiffCell &cell : scan->cells)
        if (unsigned(cell.row) < rows && unsigned(cell.column) < columns)
            builder.add(cell.row + 1, cell.column + 1, std::move(cell.value));
    return builder.build();
}

sys::Result<SheetTable> readXlsBytes(const QByteArray &bytes)
{
    // The temporary file lives until this function returns, which is after readXls has finished
    // with it. flush() makes all bytes visible to libfreexl opening it by name.
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return sys::makeError(sys::ErrorCode::WriteFailed, QStringLiteral("A temporary copy of the workbook cannot be written"),
                              file.errorString());
    return readXls(file.fileName(), bytes);
}

} // namespace workbook
