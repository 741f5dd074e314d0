#pragma once
// What a BIFF8 workbook stream tells beyond its plain cell values.
#include "platform/system/result.h"
#include "platform/workbook/cellvalue.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace workbook {

/// A cell whose value the record walk supplies: a formula's stored result or a
/// boolean or error constant. row and column are 0-based sheet positions.
struct BiffCell {
    int row;
    int column;
    CellValue value;
};

/// The active sheet and the cells a plain cell reader leaves empty or reads
/// differently: formula results, booleans, errors, and dates of either date system.
struct BiffScan {
    QString activeSheetName;  ///< the sheet saved as active (first worksheet when that is no worksheet)
    DateSystem dates = DateSystem::Base1900;
    std::vector<BiffCell> cells;
};

/// Walks the records of a BIFF8 workbook stream; an error when it is no BIFF8 stream.
sys::Result<BiffScan> scanBiff(const QByteArray &stream);

} // namespace workbook
