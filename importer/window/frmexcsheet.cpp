// frmEXC: loading a workbook into the sheet view, and the sheet view's ticks.
#include "importer/window/frmexc.h"

#include "importer/core/startup.h"
#include "importer/core/valueformat.h"
#include "importer/core/texttable.h"
#include "importer/window/programsettings.h"
#include "platform/system/prompt.h"
#include "platform/workbook/workbookreader.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QFileInfo>
#include <QTreeWidget>

namespace gridwell {

// Maps the reader's error code to a UI text, 1047 for any other code, and adds the error's own
// text in parentheses; NotFound, for example, gives text 1043 followed by " (" + error.toString()
// + ")".
QString ReaderReason(const sys::Error &error)
{
    int id = 1047;
    switch (error.code) {
    case sys::ErrorCode::NotFound:
        id = 1043;
        break;
    case sys::ErrorCode::ReadFailed:
        id = 1044;
        break;
    case sys::ErrorCode::BadFormat:
        id = 1045;
        break;
    case sys::ErrorCode::Unsupported:
        id = 1046;
        break;
    default:
        break;
    }
    return GetUIText(id) + QStringLiteral(" (") + error.toString() + QLatin1Char(')');
}

// The file dialog opens in the folder of the last workbook chosen, or in the program folder the
// first time. A cancelled dialog gives an empty path and changes nothing.
void frmEXC::MMLoadExcel_Click()
{
    if (m_sheetFolder.isEmpty())
        m_sheetFolder = ProgramFolder();
    sys::FileRequest request;
    request.title = GetUIText(1);
    request.folder = m_sheetFolder;
    // Every format the readers read, not only .xls.
    request.filter = GetUIText(1037) + QStringLiteral(" (") + workbook::workbookPatterns().join(QLatin1Char(' '))
        + QStringLiteral(");;") + GetUIText(1038) + QStringLiteral(" (*)");
    const QString path = sys::prompts().openFileName(request);
    if (path.isEmpty())
        return;
    m_sheetFolder = QFileInfo(path).absolutePath();
    // The counters and the frame title are cleared before reading, so they stay empty when the
    // read fails.
    lblR->clear();
    lblC->clear();
    frameExcel->setTitle(QString());
    GetExcel(path);
}

void frmEXC::GetExcel(const QString &path)
{
    auto table = workbook::readWorkbook(path);
    if (!table) {
        // The reason in the user's language, the reader's own words after it; the sheet
        // on view and the mapping stay as they were.
        const sys::Error &error = table.error();
        // The number shown is the error code's integer value plus one.
        showMessage(QLatin1Char('[') + ReaderReason(error) + QStringLiteral("] = ") + GetUIText(1003)
                    + QLatin1Char(' ') + QString::number(int(error.code) + 1));
        return;
    }
    // An empty table still replaces the sheet on view, after the notice.
    if (table->isEmpty())
        showMessage(GetUIText(1004));
    frameExcel->setTitle(QStringLiteral("[ ") + path + QStringLiteral(" ] "));
    m_state.SetSheet(std::move(*table));
    FillSheetView();
    UpdateRecentFiles(path, true);
    RebuildRecentFilesMenu();
    // The key is the path in upper case, so a mapping is found again whatever the case of the
    // path; it is set only after the sheet and view are filled, and then used to load and apply
    // the mapping.
    m_state.SheetKey = path.toUpper();
    m_state.RememberedMapping = LoadMapping(m_state.SheetKey);
    m_state.ApplyMapping(m_state.RememberedMapping);
    RefreshFieldGrid();
    ShowField(0, false);
}

// m_fillingSheet is set for the whole rebuild and reset before RefreshFieldGrid runs. Items start
// ticked, bold and light grey.
void frmEXC::FillSheetView()
{
    m_fillingSheet = true;
    lstViewExcel->clear();
    lstViewExcel->setColumnCount(0);
    lblC->clear();
    lblR->clear();
    txtCol->clear();
    lstCol->clear();
    CmbEdit->clear();
    const WindowState &s = m_state;
    // With no rows or no columns, the view is left without columns or items.
    if (s.SheetRows >= 1 && s.SheetCols >= 1) {
        lblR->setText(QString::number(s.SheetRows));
        lblC->setText(QString::number(s.SheetCols));
        lstCol->addItems(s.ColumnList);
        CmbEdit->addItems(s.ColumnList);
        QStringList headers;
        // Sheet column c goes to view column c - SheetColLow; with SheetColLow 3, sheet column 3
        // lands in view column 0.
        for (int c = s.SheetColLow; c <= s.SheetColHigh; ++c)
            headers.append(GetUIText(56) + QLatin1Char(' ') + WindowState::ColumnLabel(c));
        lstViewExcel->setColumnCount(int(headers.size()));
        lstViewExcel->setHeaderLabels(headers);
        QFont bold = lstViewExcel->font();
        bold.setBold(true);
        const QBrush ticked(QColor(224, 224, 224));
        QList<QTreeWidgetItem *> items;
        items.reserve(s.SheetRows);
        for (int r = s.SheetRowLow; r <= s.SheetRowHigh; ++r) {
            auto *item = new QTreeWidgetItem;
            for (int c = s.SheetColLow; c <= s.SheetColHigh; ++c) {
                const int column = c - s.SheetColLow;
                item->setText(column, TextForm(s.Cell(r, c)));
                item->setFont(column, bold);
                item->setForeground(column, ticked);
            }
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
            items.append(item);
        }
        lstViewExcel->addTopLevelItems(items);
    }
    m_fillingSheet = false;
    RefreshFieldGrid();
}

// Copies the item's tick into RowTicks at its top-level index, the ticks ImportRows reads; an
// index outside RowTicks is ignored. Ticked rows are bold and grey 224, unticked ones plain and
// grey 192.
void frmEXC::recolourSheetRow(QTreeWidgetItem *item)
{
    const bool ticked = item->checkState(0) == Qt::Checked;
    const int row = lstViewExcel->indexOfTopLevelItem(item);
    if (row >= 0 && std::size_t(row) < m_state.RowTicks.size())
        m_state.RowTicks[std::size_t(row)] = ticked;
    QFont font = lstViewExcel->font();
    font.setBold(ticked);
    const QBrush colour(ticked ? QColor(224, 224, 224) : QColor(192, 192, 192));
    // Blocks the view's signals while the fonts and colours are set, so that restyling does not
    // emit its change signals again.
    const QSignalBlocker block(lstViewExcel);
    for (int c = 0; c < item->columnCount(); ++c) {
        item->setFont(c, font);
        item->setForeground(c, colour);
    }
}

// A click on the header of column 0 flips the tick of every selected row; clicks on other headers
// do nothing.
void frmEXC::lstViewExcel_ColumnClick(int column)
{
    if (column != 0)
        return;
    for (QTreeWidgetItem *item : lstViewExcel->selectedItems())
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace gridwell
