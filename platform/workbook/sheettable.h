#pragma once
// The used range of a sheet as a 1-based table of cell values.
#include "platform/system/result.h"
#include "platform/workbook/cellvalue.h"
#include "platform/workbook/limits.h"

#include <optional>
#include <vector>

namespace workbook {

/// Cells of a span of columns, row by row, in blocks of kBlockRows sheet rows made
/// when a row of theirs gets a cell: the grid grows without moving what it holds.
class CellGrid {
public:
    static constexpr int kBlockRows = 16;

    CellGrid() = default;
    CellGrid(int firstColumn, int width) : m_firstColumn(firstColumn), m_width(width) {}

    int firstColumn() const { return m_firstColumn; }
    int width() const { return m_width; }
    /// The cell stored at a sheet position; null where no block holds one.
    const CellValue *find(int sheetRow, int sheetColumn) const;
    /// The cell at a sheet position inside the span, its block made when missing.
    CellValue &at(int sheetRow, int sheetColumn);
    /// Lays every block out again for another span, one block at a time; cells
    /// outside the new span are dropped.
    void setSpan(int firstColumn, int width);

private:
    int m_firstColumn = 1;
    int m_width = 0;
    std::vector<std::vector<CellValue>> m_blocks; // block i holds sheet rows 16i+1 .. 16i+16
};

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
    friend class SheetTableBuilder;
    SheetTable(CellGrid grid, int rows, int columns, int firstRow, int firstColumn);

    int m_rows = 0;
    int m_columns = 0;
    int m_firstRow = 0;
    int m_firstColumn = 0;
    CellGrid m_grid; // indexed by sheet row and column
};

/// Collects cells at sheet positions in any order, writing each into its place, and
/// makes the used range of them.
class SheetTableBuilder {
public:
    /// The columns and last row the file says its cells lie in, to lay the grid out
    /// once. A hint only: it is dropped when a cell lies beyond lastRow.
    void expectSpan(int firstColumn, int lastColumn, int lastRow);
    /// Records a cell at 1-based sheet row and column; empty values do not widen the
    /// range. Once the used range would exceed kMaxCells, nothing more is kept.
    void add(int sheetRow, int sheetColumn, CellValue value);
    /// The refusal once the used range grew too large; readers stop on it.
    bool failed() const { return m_error.has_value(); }
    const sys::Error &error() const { return *m_error; }
    /// The table of the cells added; empty when none held a value; an error when the
    /// used range would exceed kMaxCells.
    sys::Result<SheetTable> build();
    /// Number of non-empty cells added so far.
    std::size_t size() const { return m_count; }

private:
    void widenGrid(int sheetColumn);

    CellGrid m_grid;
    int m_hintLastRow = 0; // 0: no hint in force
    std::size_t m_count = 0;
    int m_minRow = 0, m_maxRow = 0, m_minColumn = 0, m_maxColumn = 0;
    std::optional<sys::Error> m_error;
};

} // namespace workbook
