#pragma once
// Writes small .xls workbooks (a compound document holding a BIFF8 stream) for tests.
#include <QByteArray>
#include <QString>

#include <vector>

namespace workbook::testing {

/// A cell to write; row and column are 0-based sheet positions.
struct XlsCell {
    enum class Kind { Number, Text, Boolean, Error, FormulaNumber, FormulaText, FormulaBoolean, FormulaError };
    XlsCell(Kind cellKind, int cellRow, int cellColumn, double cellNumber = 0, QString cellText = {}, int cellXf = 0)
        : kind(cellKind), row(cellRow), column(cellColumn), number(cellNumber), text(std::move(cellText)), xf(cellXf)
    {
    }
    Kind kind;
    int row;
    int column;
    double number;  // value, or the boolean or error code
    QString text;
    int xf;         // 0 general, 1 built-in date, 2 custom "dd/mm/yyyy hh:mm"
};

struct XlsSheet {
    QString name;
    std::vector<XlsCell> cells;
};

/// A workbook of the sheets, the one at activeTab saved as active.
QByteArray makeXls(const std::vector<XlsSheet> &sheets, int activeTab = 0, bool date1904 = false);

/// A compound document holding one stream of the given name.
QByteArray makeCompoundFile(const QString &streamName, const QByteArray &stream);

} // namespace workbook::testing
