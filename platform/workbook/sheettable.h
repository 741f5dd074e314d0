#pragma once
// The used range of a sheet as a 1-based table of cell values.
#include "platform/system/result.h"
#include "platform/workbook/cellvalue.h"

#include <vector>

namespace workbook {

/// Values of a sheet's used range: rows 1..rowCount(), columns 1..columnCount(),
/// row 1 and column 1 being the first used row and column of the sheet.
class SheetTable {
public:
    SheetTable() = default;
    /// A table of the given size, every cell empty; firstRow and firstColumn are
    /// the 1-based sheet row and column of cell (1, 1).
    SheetTable(int rows, int columns, int firstRow = 1, int firstColumn = 1);

    bool isEmpty() const { return m_rows == 0 || m_columns == 0; }
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    /// Sheet row (1-based) of table row 1; 0 for an empty table.
    int firstSheetRow() const { return m_firstRow; }
    /// Sheet column (1 = A) of table column 1; 0 for an empty table.
    int firstSheetColumn() const { return m_firstColumn; }

    /// The cell at 1-based row and column; an empty value outside the table.
    const CellValue &cell(int row, int column) const;
    /// Sets a cell inside the table; ignored outside it.
    void setCell(int row, int column, CellValue value);

private:
    int m_rows = 0;
    int m_columns = 0;
    int m_firstRow = 0;
    int m_firstColumn = 0;
    std::vector<CellValue> m_cells;
};

/// Collects cells at sheet positions in any order and makes the used range of them.
class SheetTableBuilder {
public:
    /// Records a cell at 1-based sheet row and column; empty values do not widen the range.
    void add(int sheetRow, int sheetColumn, CellValue value);
    /// The table of the cells added; empty when none held a value; an error when the
    /// used range would exceed kMaxCells.
    sys::Result<SheetTable> build();
    /// Number of non-empty cells added so far.
    std::size_t size() const { return m_cells.size(); }

private:
    struct Entry {
        int row;
        int column;
        CellValue value;
    };
    std::vector<Entry> m_cells;
    int m_minRow = 0, m_maxRow = 0, m_minColumn = 0, m_maxColumn = 0;
};

/// Limits that keep a hostile file from asking for unbounded memory.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
/// Largest number of cells of a used range (rows x columns) a reader accepts.
inline constexpr long long kMaxCells = 10'000'000;

} // namespace workbook
