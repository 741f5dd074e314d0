#pragma once
// Writes zip packages (.xlsx, .ods) of hand-written parts for tests.
#include <QByteArray>

#include <utility>
#include <vector>

namespace workbook::testing {

/// A zip package holding the parts (name, content) in the given order; the first
/// part is stored uncompressed, as an .ods "mimetype" must be.
QByteArray makeZip(const std::vector<std::pair<QByteArray, QByteArray>> &parts);

/// An .xlsx of one sheet: sheetData is the inner XML of <sheetData>, sharedStrings
/// the <si> elements, cellXfs the <xf> elements; date1904 sets the date system.
QByteArray makeXlsxPackage(const QByteArray &sheetData, const QByteArray &sharedStrings = {},
                           const QByteArray &cellXfs = "<xf numFmtId=\"0\"/>", bool date1904 = false,
                           const QByteArray &numFmts = {});

/// An .ods whose content.xml body holds the given <table:table> elements; active
/// names the table the settings mark as shown (none when empty).
QByteArray makeOdsPackage(const QByteArray &tables, const QByteArray &active = {});

} // namespace workbook::testing
