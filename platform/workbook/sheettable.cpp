/*
 * Stores a sheet's cells in CellGrid, a span of columns cut into fixed-height row blocks that are
 * allocated only when one of their rows is written. SheetTableBuilder turns cells that arrive in
 * any order into the used-range SheetTable. add tracks the smallest and largest row and column
 * seen and refuses once that box would pass kMaxCells. It also keeps the grid's span covering
 * every cell added, widening it with slack or laying it out again when the file's hinted span
 * proves wrong. build trims the span to the used columns and hands the grid to SheetTable, which
 * maps 1-based table positions onto sheet positions by adding the first used row and column;
 * expectSpan only counts before the first add.
 */
#include "platform/workbook/sheettable.h"

#include <algorithm>

namespace workbook {

// A row below 1 wraps through the unsigned cast to a huge block index and so returns null, like
// any row past the last block. Example: span from column 2, width 3, sheet row 18, column 4 gives
// block 17 / 16 = 1 and index (17 % 16) * 3 + (4 - 2) = 5.
const CellValue *CellGrid::find(int sheetRow, int sheetColumn) const
{
    const std::size_t block = std::size_t(sheetRow - 1) / kBlockRows;
    if (sheetColumn < m_firstColumn || sheetColumn >= m_firstColumn + m_width || block >= m_blocks.size()
        || m_blocks[block].empty())
        return nullptr;
    return &m_blocks[block][std::size_t((sheetRow - 1) % kBlockRows) * std::size_t(m_width)
                            + std::size_t(sheetColumn - m_firstColumn)];
}

// Checks neither bound: the caller must keep the row at 1 or above and the column inside the span.
// Blocks skipped over stay empty vectors, so rows far apart cost only the blocks that are written.
CellValue &CellGrid::at(int sheetRow, int sheetColumn)
{
    const std::size_t block = std::size_t(sheetRow - 1) / kBlockRows;
    if (block >= m_blocks.size())
        m_blocks.resize(block + 1);
    std::vector<CellValue> &cells = m_blocks[block];
    if (cells.empty())
        cells.resize(std::size_t(kBlockRows) * std::size_t(m_width));
    return cells[std::size_t((sheetRow - 1) % kBlockRows) * std::size_t(m_width)
                 + std::size_t(sheetColumn - m_firstColumn)];
}

// m_firstColumn and m_width change only after the loop, because the loop reads the old span to
// find each cell. Only columns in both spans are moved, and empty blocks stay unallocated.
void CellGrid::setSpan(int firstColumn, int width)
{
    for (std::vector<CellValue> &cells : m_blocks) {
        if (cells.empty())
            continue;
        std::vector<CellValue> laidOut(std::size_t(kBlockRows) * std::size_t(width));
        const int from = std::max(firstColumn, m_firstColumn);
        const int to = std::min(firstColumn + width, m_firstColumn + m_width);
        for (int row = 0; row < kBlockRows; ++row)
            for (int column = from; column < to; ++column)
                laidOut[std::size_t(row) * std::size_t(width) + std::size_t(column - firstColumn)] =
                    std::move(cells[std::size_t(row) * std::size_t(m_width) + std::size_t(column - m_firstColumn)]);
        cells = std::move(laidOut);
    }
    m_firstColumn = firstColumn;
    m_width = width;
}

// A non-positive row or column count gives a 0 by 0 table whose first row and column are 0, so
// isEmpty and the first-sheet getters agree.
SheetTable::SheetTable(int rows, int columns, int firstRow, int firstColumn)
    : m_rows(rows > 0 && columns > 0 ? rows : 0),
      m_columns(rows > 0 && columns > 0 ? columns : 0),
      m_firstRow(m_rows ? firstRow : 0),
      m_firstColumn(m_rows ? firstColumn : 0),
      m_grid(m_firstColumn, m_columns)
{
}

SheetTable::SheetTable(CellGrid grid, int rows, int columns, int firstRow, int firstColumn)
    : m_rows(rows), m_columns(columns), m_firstRow(firstRow), m_firstColumn(firstColumn), m_grid(std::move(grid))
{
}

const CellValue &SheetTable::cell(int row, int column) const
{
    // Being a function-local static, the reference returned for positions without a cell stays
    // valid for the program's life.
    static const CellValue empty;
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        return empty;
    // Table row 1 is sheet row m_firstRow: with m_firstRow 3, table row 2 is sheet row 4.
    const CellValue *found = m_grid.find(m_firstRow + row - 1, m_firstColumn + column - 1);
    return found ? *found : empty;
}

void SheetTable::setCell(int row, int column, CellValue value)
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        return;
    m_grid.at(m_firstRow + row - 1, m_firstColumn + column - 1) = std::move(value);
}

void SheetTableBuilder::expectSpan(int firstColumn, int lastColumn, int lastRow)
{
    // Ignored once a cell was added, because the grid then already holds cells laid out for
    // another span.
    if (m_count > 0 || firstColumn < 1 || lastColumn < firstColumn || lastColumn > kMaxColumns || lastRow < 1)
        return;
    m_grid = CellGrid(firstColumn, lastColumn - firstColumn + 1);
    m_hintLastRow = lastRow;
}

void SheetTableBuilder::add(int sheetRow, int sheetColumn, CellValue value)
{
    // After a refusal every later add returns here, so the error and the emptied grid stay as they
    // are.
    if (m_error || value.isEmpty() || sheetRow < 1 || sheetColumn < 1 || sheetRow > kMaxRows
        || sheetColumn > kMaxColumns)
        return;
    const bool first = m_count == 0;
    const int minRow = first ? sheetRow : std::min(m_minRow, sheetRow);
    const int maxRow = first ? sheetRow : std::max(m_maxRow, sheetRow);
    const int minColumn = first ? sheetColumn : std::min(m_minColumn, sheetColumn);
    const int maxColumn = first ? sheetColumn : std::max(m_maxColumn, sheetColumn);
    // The box is computed in long long before the fields are updated, so a refused cell leaves the
    // tracked range unchanged.
    const long long cells = (long long)(maxRow - minRow + 1) * (maxColumn - minColumn + 1);
    if (cells > kMaxCells) {
        m_error = sys::makeError(sys::ErrorCode::Unsupported,
                                 QStringLiteral("The used range of the sheet is too large to read"),
                                 QStringLiteral("more than %1 cells").arg(kMaxCells));
        m_grid = CellGrid();
        return;
    }
    m_minRow = minRow;
    m_maxRow = maxRow;
    m_minColumn = minColumn;
    m_maxColumn = maxColumn;
    if (m_hintLastRow && sheetRow > m_hintLastRow) {
        // The file's own span was wrong: lay the grid out for the cells seen instead.
        m_hintLastRow = 0;
        // For the first cell the grid holds nothing yet, so it is dropped and rebuilt around that
        // cell just below.
        if (first)
            m_grid = CellGrid();
        else
            m_grid.setSpan(m_minColumn, m_maxColumn - m_minColumn + 1);
    }
    // The grid spans every cell already added, so a column outside it is a new leftmost or
    // rightmost used column.
    if (m_grid.width() == 0)
        m_grid = CellGrid(sheetColumn, 1);
    else if (sheetColumn < m_grid.firstColumn() || sheetColumn >= m_grid.firstColumn() + m_grid.width())
        widenGrid(sheetColumn);
    // A later cell at the same place wins, as a rewritten cell does in the file.
    m_grid.at(sheetRow, sheetColumn) = std::move(value);
    ++m_count;
}

// Widens the span by half the used width beyond the new column, so a row read left
// to right lays the grid out a few times only.
void SheetTableBuilder::widenGrid(int sheetColumn)
{
    // Example: grid at column 1 with width 1 and a cell at column 5 give used 5, first 1, last 5 +
    // 5 / 2 = 7, so width 7. A later cell at column 8 gives used 8 and last 8 + 4 = 12.
    const int used = m_maxColumn - m_minColumn + 1; // the new cell included
    int first = std::min(m_grid.firstColumn(), m_minColumn);
    int last = std::max(m_grid.firstColumn() + m_grid.width() - 1, m_maxColumn);
    if (sheetColumn == m_minColumn)
        first = std::max(1, m_minColumn - used / 2);
    else
        last = std::min(kMaxColumns, m_maxColumn + used / 2);
    m_grid.setSpan(first, last - first + 1);
}

sys::Result<SheetTable> SheetTableBuilder::build()
{
    if (m_error)
        return *m_error;
    if (m_count == 0)
        return SheetTable();
    const int columns = m_maxColumn - m_minColumn + 1;
    // Trims the slack left by widening or by the hint, so the table's columns are exactly the used
    // ones.
    if (m_grid.firstColumn() != m_minColumn || m_grid.width() != columns)
        m_grid.setSpan(m_minColumn, columns);
    SheetTable table(std::move(m_grid), m_maxRow - m_minRow + 1, columns, m_minRow, m_minColumn);
    *this = SheetTableBuilder();
    return table;
}

} // namespace workbook
