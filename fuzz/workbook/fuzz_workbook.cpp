// Feeds arbitrary bytes to the workbook readers: each must give a table or an error.
#include "platform/workbook/compoundfile.h"
#include "platform/workbook/workbookreader.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(const sys::Result<workbook::SheetTable> &table)
{
    // A failure must say why; a table must be as large as it claims.
    if (!table.ok()) {
        if (table.error().message.isEmpty())
            std::abort();
        return;
    }
    const workbook::SheetTable &sheet = *table;
    if (!sheet.isEmpty())
        (void)sheet.cell(sheet.rowCount(), sheet.columnCount()).toDisplayText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    using workbook::WorkbookFormat;
    if (workbook::isCompoundFile(bytes)) {
        check(workbook::readWorkbookBytes(bytes, WorkbookFormat::Xls));
    } else if (bytes.startsWith("PK")) {
        check(workbook::readWorkbookBytes(bytes, WorkbookFormat::Xlsx));
        check(workbook::readWorkbookBytes(bytes, WorkbookFormat::Ods));
    } else {
        check(workbook::readWorkbookBytes(bytes, WorkbookFormat::Csv));
    }
    return 0;
}
