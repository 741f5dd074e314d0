// frmEXC: the field grid, its in-place column editor and the mapping side panel.
#include "importer/window/frmexc.h"

#include "importer/core/texttable.h"
#include "importer/window/programsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace gridwell {

namespace {

// FieldIcon::None gives a null icon, so the cell has no picture; Red draws a red disc, and any
// other value a green one, on a 12-pixel transparent square.
QIcon fieldIcon(FieldIcon icon)
{
    if (icon == FieldIcon::None)
        return {};
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(icon == FieldIcon::Red ? QColor(220, 0, 0) : QColor(0, 170, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

} // namespace

// One empty item per field row is added before RefreshFieldGrid, since refreshRow skips a row that
// has no item. lblFR shows 0 because the export list has just been cleared, and field 1 becomes
// the current field.
void frmEXC::FillFieldGridView()
{
    lstViewFields->clear();
    lstViewExport->clear();
    lstViewExport->setColumnCount(int(m_state.ExportHeaders.size()));
    lstViewExport->setHeaderLabels(m_state.ExportHeaders);
    for (int i = 1; i <= m_state.RowCount(); ++i)
        lstViewFields->addTopLevelItem(new QTreeWidgetItem);
    RefreshFieldGrid();
    setWindowTitle(m_state.Config.ExportTitle);
    lblFR->setText(QString::number(lstViewExport->topLevelItemCount()));
    lblFC->setText(QString::number(m_state.Config.FieldCount));
    ShowField(1, false);
}

void frmEXC::RefreshFieldGrid()
{
    for (int i = 1; i <= m_state.RowCount(); ++i)
        refreshRow(i);
}

// Field i is item i - 1. Column 0's UserRole keeps the row's Tag, its row in the column list,
// which ShowColumnEditor preselects; column 2's UserRole keeps the row's Key.
void frmEXC::refreshRow(int i)
{
    const FieldRow *row = m_state.Row(i);
    QTreeWidgetItem *item = lstViewFields->topLevelItem(i - 1);
    if (!row || !item)
        return;
    QFont bold = lstViewFields->font();
    bold.setBold(true);
    const QBrush blue(QColor(0, 0, 192));
    item->setText(0, row->ColumnText);
    item->setData(0, Qt::UserRole, int(row->Tag));
    item->setFont(0, bold);
    item->setForeground(0, blue);
    item->setIcon(0, fieldIcon(row->Icon));
    item->setText(1, row->Name);
    item->setFont(1, bold);
    item->setText(2, row->FixedValue);
    item->setData(2, Qt::UserRole, row->Key);
    item->setFont(2, bold);
    item->setForeground(2, blue);
    item->setText(3, row->TypeText);
    item->setText(4, row->DepsText);
    item->setText(5, QString::number(i));
}

void frmEXC::ShowField(int i, bool keepSelection)
{
    // 0 stands for the field in lblFld's tag; a number outside the grid's items does nothing,
    // which also covers the tag "0".
    if (i == 0)
        i = lblFld->property("tag").toString().toInt();
    if (i < 1 || i > lstViewFields->topLevelItemCount())
        return;
    const QString name = m_state.GetFieldName(i);
    // Names shorter than 19 characters are centred; longer ones start at the left edge.
    lblFld->setAlignment(name.size() < 19 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    lblFld->setText(name);
    lblFld->setProperty("tag", QString::number(i));
    m_state.CurrentField = qint16(i);
    // The column list follows the field's Tag only when that is a valid row.
    if (lstCol->count() >= 1) {
        const int tag = m_state.Row(i)->Tag;
        if (tag >= 0 && tag < lstCol->count())
            lstCol->setCurrentRow(tag);
    }
    const ValueChoices choices = m_state.FillValueList(i);
    cmbVal->clear();
    cmbVal->addItems(choices.Items);
    cmbVal->setCurrentIndex(choices.Selected);
    // With no choice selected, the typed text is cleared, so no value from the field shown before
    // remains.
    if (choices.Selected < 0)
        cmbVal->setEditText(QString());
    const auto field = m_state.Field(i);
    // filterValueKey reads this to decide which keys cmbVal accepts.
    m_state.CurrentFieldIsNumber = field && field->IsANumber();
    if (!keepSelection) {
        QTreeWidgetItem *item = lstViewFields->topLevelItem(i - 1);
        lstViewFields->setCurrentItem(item);
        lstViewFields->scrollToItem(item);
    }
}

void frmEXC::stepField(int delta)
{
    const int count = m_state.Config.FieldCount;
    if (count < 1)
        return;
    // Stepping wraps: with 5 fields, > from 5 gives 1 and < from 1 gives 5; from the tag "0", <
    // also gives 5. FieldCount, not the item count, sets the range.
    int n = lblFld->property("tag").toString().toInt() + delta;
    if (n < 1)
        n = count;
    if (n > count)
        n = 1;
    ShowField(n, false);
    lblFld->setProperty("tag", QString::number(n));
}

void frmEXC::ApplyListColumn()
{
    const int i = lblFld->property("tag").toString().toInt();
    const int k = lstCol->currentRow();
    // With no current row, k is -1 and the label is empty.
    const QString label = k >= 0 && lstCol->item(k) ? lstCol->item(k)->text() : QString();
    m_state.ApplyColumn(i, k, label);
    refreshRow(i);
}

void frmEXC::ShowColumnEditor()
{
    if (lstViewFields->topLevelItemCount() == 0 || lstCol->count() < 1)
        return;
    QTreeWidgetItem *item = lstViewFields->currentItem();
    if (!item)
        return;
    QHeaderView *header = lstViewFields->header();
    int column = -1;
    // The column under the pointer is the rightmost section that starts at or left of the last
    // recorded x. With columns of 164 and 200 pixels, x = 170 lands in column 1 and the editor
    // stays shut, since only column 0 is edited in place.
    for (int c = header->count() - 1; c >= 0; --c) {
        if (header->sectionViewportPosition(c) <= m_gridMouseX) {
            column = c;
            break;
        }
    }
    if (column != 0)
        return;
    const QRect cell = lstViewFields->visualItemRect(item);
    // Placed 2 pixels inside the cell and as wide as column 0.
    CmbEdit->setGeometry(header->sectionViewportPosition(0) + 2, cell.top() + 2, lstViewFields->columnWidth(0),
                         CmbEdit->sizeHint().height());
    const int tag = item->data(0, Qt::UserRole).toInt();
    // A Tag outside the editor's entries falls back to entry 0.
    CmbEdit->setCurrentIndex(tag >= 0 && tag < CmbEdit->count() ? tag : 0);
    // The text before editing is kept in "tag" so CommitColumnEditor can tell whether anything
    // changed.
    CmbEdit->setProperty("tag", item->text(0));
    CmbEdit->show();
    CmbEdit->setFocus();
}

void frmEXC::CommitColumnEditor()
{
    const int idx = lstViewFields->indexOfTopLevelItem(lstViewFields->currentItem());
    // The texts, not the indexes, are compared; an unchanged choice applies nothing.
    if (idx >= 0 && CmbEdit->currentText() != CmbEdit->property("tag").toString()) {
        m_state.ApplyColumn(idx + 1, CmbEdit->currentIndex(), CmbEdit->currentText());
        refreshRow(idx + 1);
    }
    HideColumnEditor();
}

void frmEXC::HideColumnEditor()
{
    // Returning when already hidden keeps a late focus-out from pulling focus back to the grid.
    if (!CmbEdit->isVisible())
        return;
    CmbEdit->hide();
    CmbEdit->move(0, 0);
    CmbEdit->setProperty("tag", QString());
    lstViewFields->setFocus();
}

void frmEXC::ApplyFixedValue()
{
    if (m_state.Config.FieldCount < 1)
        return;
    // The state applies the value to CurrentField, so that is set from lblFld's tag first; the
    // grid is refreshed only when the state reports a change.
    m_state.CurrentField = qint16(lblFld->property("tag").toString().toInt());
    if (m_state.ApplyFixedValue(cmbVal->currentText()))
        RefreshFieldGrid();
}

QString frmEXC::ApplyJoinMode()
{
    const bool join = chkJoin->isChecked();
    m_state.JoinMode = join;
    lblAdd->setVisible(join);
    cmdCol->setToolTip(GetUIText(join ? 37 : 36));
    // Returns "1" or "0", the form that chkJoin_Click stores through ColumnMode.
    return join ? QStringLiteral("1") : QStringLiteral("0");
}

void frmEXC::chkJoin_Click()
{
    ColumnMode(ApplyJoinMode());
}

void frmEXC::FillSeparatorList()
{
    const QString current = ColumnSeparator().trimmed();
    // Blocking signals keeps clear and addItem from reporting changes while the list is rebuilt.
    const QSignalBlocker block(cmbSepa);
    cmbSepa->clear();
    int selected = -1;
    const QStringList &separators = WindowState::JoinSeparators();
    for (int index = 0; index < separators.size(); ++index) {
        // Separator index n is described by text 1027 + n.
        cmbSepa->addItem(QStringLiteral("[ ") + separators[index] + QStringLiteral(" ] ") + GetUIText(1027 + index));
        if (selected < 0 && separators[index] == current)
            selected = index;
    }
    // A saved separator that matches no entry selects entry 0 and clears the setting.
    if (selected < 0) {
        selected = 0;
        ColumnSeparator(QString());
    }
    cmbSepa->setCurrentIndex(selected);
    m_state.JoinSeparatorIndex = selected;
}

void frmEXC::cmbSepa_Click()
{
    const int index = cmbSepa->currentIndex();
    const QStringList &separators = WindowState::JoinSeparators();
    // An index out of range falls back to entry 0.
    const int chosen = index >= 0 && index < separators.size() ? index : 0;
    ColumnSeparator(separators[chosen]);
    m_state.JoinSeparatorIndex = chosen;
}

void frmEXC::cmdResetSchema_Click()
{
    // The remembered mapping is dropped and an empty mapping applied; the grid and the current
    // field are then redrawn from the state.
    m_state.RememberedMapping.clear();
    m_state.ApplyMapping(QString());
    RefreshFieldGrid();
    ShowField(0, false);
}

bool frmEXC::filterValueKey(QKeyEvent *event)
{
    // Enter applies the value and is consumed; a true return swallows the key.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        ApplyFixedValue();
        return true;
    }
    const QString typed = event->text();
    // Only characters are filtered; editing keys (backspace, arrows) pass as typed.
    if (typed.isEmpty() || !typed[0].isPrint())
        return false;
    // For a number field only digits, '.' and ',' pass, so typing 'a' is swallowed; for other
    // fields IsAllowedTextKey decides on the character's code.
    if (m_state.CurrentFieldIsNumber)
        return !QStringLiteral("0123456789.,").contains(typed[0]);
    return !IsAllowedTextKey(qint16(typed[0].unicode()));
}

bool frmEXC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstViewFields->viewport()) {
        // Positions from moves and double-clicks are recorded for ShowColumnEditor.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_gridMouseX = mouse->position().x();
            m_gridMouseY = mouse->position().y();
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            QTreeWidgetItem *item = lstViewFields->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (item)
                lstViewFields->setCurrentItem(item);
            if (lstCol->count() >= 1)
                ShowColumnEditor();
            // The double-click is always consumed, so the tree's own double-click handling never
            // runs.
            return true;
        }
    } else if (watched == CmbEdit) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CommitColumnEditor();
                return true;
            }
            if (key == Qt::Key_Escape) {
                HideColumnEditor();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !CmbEdit->view()->isVisible()) {
            HideColumnEditor();
        }
    } else if (watched == txtCol && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplyListColumn();
            return true;
        }
    } else if (watched == cmbVal || watched == cmbVal->lineEdit()) {
        if (event->type() == QEvent::KeyPress)
            return filterValueKey(static_cast<QKeyEvent *>(event));
        // A double-click on the typed text applies it and still passes on to the default handling.
        if (event->type() == QEvent::MouseButtonDblClick && watched == cmbVal->lineEdit())
            ApplyFixedValue();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace gridwell
