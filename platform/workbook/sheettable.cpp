#include "platform/workbook/sheettable.h"

namespace workbook {

SheetTable::SheetTable(int rows, int columns, int firstRow, int firstColumn)
    : m_rows(rows > 0 && columns > 0 ? rows : 0),
      m_columns(rows > 0 && columns > 0 ? columns : 0),
      m_firstRow(m_rows ? firstRow : 0),
      m_firstColumn(m_rows ? firstColumn : 0),
      m_cells(std::size_t(m_rows) * std::size_t(m_columns))
{
}

const CellValue &SheetTable::cell(int row, int column) const
{
    static const CellValue empty;
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        return empty;
    return m_cells[std::size_t(row - 1) * std::size_t(m_columns) + std::size_t(column - 1)];
}

void SheetTable::setCell(int row, int column, CellValue value)
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        return;
    m_cells[std::size_t(row - 1) * std::size_t(m_columns) + std::size_t(column - 1)] = std::move(value);
}

void SheetTableBuilder::add(int sheetRow, int sheetColumn, CellValue value)
{
    if (value.isEmpty() || sheetRow < 1 || sheetColumn < 1 || sheetRow > kMaxRows
        || sheetColumn > kMaxColumns)
        return;
    if (m_cells.empty()) {
        m_minRow = m_maxRow = sheetRow;
        m_minColumn = m_maxColumn = sheetColumn;
    } else {
        m_minRow = std::min(m_minRow, sheetRow);
        m_maxRow = std::max(m_maxRow, sheetRow);
        m_minColumn = std::min(m_minColumn, sheetColumn);
        m_maxColumn = std::max(m_maxColumn, sheetColumn);
    }
    m_cells.push_back(Entry{sheetRow, sheetColumn, std::move(value)});
}

sys::Result<SheetTable> SheetTableBuilder::build()
{
    if (m_cells.empty())
        return SheetTable();
    const long long cells = (long long)(m_maxRow - m_minRow + 1) * (m_maxColumn - m_minColumn + 1);
    if (cells > kMaxCells)
        return sys::makeError(sys::ErrorCode::Unsupported,
                              QStringLiteral("The used range of the sheet is too large to read"),
                              QStringLiteral("%1 cells").arg(cells));
    SheetTable table(m_maxRow - m_minRow + 1, m_maxColumn - m_minColumn + 1, m_minRow, m_minColumn);
    // A later cell at the same place wins, as a rewritten cell does in the file.
    for (Entry &entry : m_cells)
        table.setCell(entry.row - m_minRow + 1, entry.column - m_minColumn + 1, std::move(entry.value));
    m_cells.clear();
    m_cells.shrink_to_fit();
    return table;
}

} // namespace workbook
