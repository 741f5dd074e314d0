#include "report/reports/cutsequence.h"

#include <utility>

namespace optreport {

namespace {

bool hasText(const CutRow &row, int column)
{
    return !row[static_cast<size_t>(column)].isEmpty();
}

// Scanning left to right, q folds into p when q's text starts one column after a text
// of p before the two rows meet in a column.
bool foldsInto(const CutRow &p, const CutRow &q, int &column)
{
    for (int i = 0; i < kCutColumns; ++i) {
        if (hasText(p, i) && hasText(q, i))
            return false;
        if (i >= 1 && !hasText(p, i) && hasText(q, i) && hasText(p, i - 1)) {
            column = i;
            return true;
        }
    }
    return false;
}

} // namespace

void appendCutRow(CutTable &rows, int level, QString text)
{
    if (level > kCutColumns)
        text = QString::number(level) + QStringLiteral(": ") + text;
    CutRow row;
    row[static_cast<size_t>(std::clamp(level, 1, kCutColumns) - 1)] = std::move(text);
    rows.push_back(std::move(row));
}

void compressCutRows(CutTable &rows)
{
    // Runs of equal rows; rows are moved down over a write index.
    size_t out = 0;
    for (size_t j = 0; j < rows.size();) {
        size_t end = j + 1;
        while (end < rows.size() && rows[end] == rows[j])
            ++end;
        CutRow row = std::move(rows[j]);
        if (end - j > 1) {
            for (QString &text : row) {
                if (!text.isEmpty()) {
                    text = QString::number(end - j) + QStringLiteral(" *") + text;
                    break;
                }
            }
        }
        rows[out++] = std::move(row);
        j = end;
    }
    rows.resize(out);

    // Staircases.
    out = 0;
    for (size_t j = 0; j < rows.size();) {
        CutRow row = std::move(rows[j]);
        size_t next = j + 1;
        int column = 0;
        while (next < rows.size() && foldsInto(row, rows[next], column)) {
            row[static_cast<size_t>(column)] = std::move(rows[next][static_cast<size_t>(column)]);
            ++next;
        }
        rows[out++] = std::move(row);
        j = next;
    }
    rows.resize(out);
}

} // namespace optreport
