// frmEXC: the import of the checked sheet rows into the export list, "Empty import",
// and saving the export list through "Save" and "Save as".
#include "importer/window/frmexc.h"

#include "importer/core/exportfile.h"
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/texttable.h"
#include "importer/window/frmsave.h"
#include "importer/window/programsettings.h"
#include "platform/system/prompt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace gridwell {

namespace {
// At most this many rejected rows are listed one by one in the warning; when there are more, a
// final "..." line stands for the rest.
constexpr int kRejectedRowsShown = 20;
}

// Builds one import record per field, 1 to FieldCount, from that field's grid row: its tag and its
// fixed value trimmed. The list check goes in as a lambda that copies i, so each record checks its
// own field's value. The result is empty when a row or field is absent, or when
// MissingCompulsoryFields names any field; in that last case the names are shown one per line in a
// warning first. Callers tell success only by the size matching FieldCount.
std::vector<FieldImportRecord> frmEXC::CheckCompulsoryFields()
{
    std::vector<FieldImportRecord> records;
    const int count = m_state.Config.FieldCount;
    for (int i = 1; i <= count; ++i) {
        const FieldRow *row = m_state.Row(i);
        const auto field = m_state.Field(i);
        if (!row || !field)
            return {};
        records.push_back(MakeImportRecord(*field, row->Tag, row->FixedValue.trimmed(),
                                           [this, i] { return m_state.IsFixedValueInList(i); }));
    }
    const QStringList missing = MissingCompulsoryFields(m_state.Config, records);
    if (missing.isEmpty())
        return records;
    QString list;
    for (const QString &name : missing)
        list += name + QStringLiteral("\r\n");
    sys::showMessage(sys::PromptKind::Warning, GetUIText(1009),
                     GetUIText(1007) + QStringLiteral("   \r\n\r\n") + list + QStringLiteral("\r\n") + GetUIText(1008));
    return {};
}

void frmEXC::ImportRows()
{
    const int count = m_state.Config.FieldCount;
    if (count < 1)
        return;
    const std::vector<FieldImportRecord> records = CheckCompulsoryFields();
    // A short or empty vector means a missing row or field or a failed compulsory check, and any
    // warning has already been shown.
    if (int(records.size()) != count)
        return;
    int separator = cmbSepa->currentIndex();
    // An index outside the join separators falls back to the first one, for example -1 from an
    // empty combo box, and the stored column separator is overwritten with an empty string.
    if (separator < 0 || separator >= WindowState::JoinSeparators().size()) {
        separator = 0;
        ColumnSeparator(QString());
    }
    // The mapping is built and saved before the import runs, so it is kept even when rows are then
    // rejected.
    m_state.RememberedMapping = m_state.BuildMappingString();
    SaveMapping(m_state.RememberedMapping, m_state.SheetKey);
    const bool createKeys = settingsStore().UnivocalKeySwitch(kNoChangeMarker);

    SheetAccess sheet;
    // Sheet rows are 1-based here, so row 1 reads RowTicks[0]; rowCount takes its value from
    // RowTicks, which recolourSheetRow keeps in step with the sheet view's ticks.
    sheet.rowCount = int(m_state.RowTicks.size());
    sheet.cell = [this](int row, int column) { return m_state.Cell(row, column); };
    sheet.ticked = [this](int row) { return m_state.RowTicks[std::size_t(row - 1)]; };
    std::vector<RejectedRow> rejected;
    // Every import starts from an empty list, so importing again gives the same rows.
    const std::vector<ExportRow> rows = gridwell::ImportRows(
        m_state.Config, records, sheet, WindowState::JoinSeparators()[separator], createKeys, m_state.Keys, &rejected);

    // Every row that comes back starts ticked in column 0, and ExportRows later reads that tick as
    // the row's ticked flag.
    lstViewExport->clear();
    lstViewExport->setColumnCount(count);
    lstViewExport->setHeaderLabels(m_state.ExportHeaders);
    QList<QTreeWidgetItem *> items;
    for (const ExportRow &row : rows) {
        auto *item = new QTreeWidgetItem(row.texts.toList());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        items.append(item);
    }
    lstViewExport->addTopLevelItems(items);
    lblFR->setText(QString::number(lstViewExport->topLevelItemCount()));
    lblFC->setText(QString::number(count));

    if (!rejected.empty()) {
        // Opens with the count and the singular (1035) or plural (1034) text, then one line per
        // rejected row with its sheet row and field; 23 rejections, for example, give 20 lines and
        // then "...".
        QString text = QString::number(rejected.size()) + QLatin1Char(' ')
            + GetUIText(rejected.size() == 1 ? 1035 : 1034) + QStringLiteral("\r\n");
        for (std::size_t k = 0; k < rejected.size() && k < std::size_t(kRejectedRowsShown); ++k)
            text += QStringLiteral("\r\n") + GetUIText(1036) + QLatin1Char(' ') + QString::number(rejected[k].sheetRow)
                + QStringLiteral(": ") + rejected[k].fieldName;
        if (rejected.size() > std::size_t(kRejectedRowsShown))
            text += QStringLiteral("\r\n...");
        sys::showMessage(sys::PromptKind::Warning, GetUIText(3), text);
    }
}

// Clears the export list and its row counter and leaves the sheet alone; the keys are reset to the
// field count only when there is at least one field.
void frmEXC::EmptyImport()
{
    const int count = m_state.Config.FieldCount;
    lstViewExport->clear();
    lblFR->setText(QStringLiteral("0"));
    lblFC->setText(QString::number(count));
    if (count >= 1)
        m_state.Keys.reset(count);
}

// Reads the export view back into rows: the text of every column, collected in one reused writer
// and handed over with take(), plus the column-0 tick. Unticked rows are kept, with ticked set to
// false.
std::vector<ExportRow> frmEXC::ExportRows() const
{
    std::vector<ExportRow> rows;
    rows.reserve(std::size_t(lstViewExport->topLevelItemCount()));
    RowTextsWriter texts;
    for (int k = 0; k < lstViewExport->topLevelItemCount(); ++k) {
        const QTreeWidgetItem *item = lstViewExport->topLevelItem(k);
        for (int c = 0; c < lstViewExport->columnCount(); ++c)
            texts.append(item->text(c));
        rows.push_back({texts.take(), item->checkState(0) == Qt::Checked});
    }
    return rows;
}

// Save and Save as both run this first. FolderState must give 1 for the output folder, or a
// warning names the folder and nothing is saved.
bool frmEXC::CheckBeforeSave()
{
    const QString &folder = m_state.Config.OutputFolder;
    if (FolderState(folder) != 1) {
        sys::showMessage(sys::PromptKind::Warning, GetUIText(1012),
                         GetUIText(1010) + QStringLiteral(" <") + folder + QStringLiteral("> ") + GetUIText(1011));
        return false;
    }
    // With every row unticked there is nothing to save either.
    const std::vector<ExportRow> rows = ExportRows();
    if (std::none_of(rows.begin(), rows.end(), [](const ExportRow &row) { return row.ticked; })) {
        sys::showMessage(sys::PromptKind::Warning, GetUIText(1012), GetUIText(1013));
        return false;
    }
    return true;
}

void frmEXC::SaveImport()
{
    if (!CheckBeforeSave())
        return;
    const QString name = txtOnFileImport->text().trimmed();
    // An empty name box turns Save into Save as.
    if (name.isEmpty()) {
        SaveImportAs();
        return;
    }
    // The overwrite question is asked only for a name CheckExportName accepts whose file already
    // exists; any answer other than Ok stops the save.
    if (CheckExportName(name)) {
        const QString path = ExportFilePath(m_state.Config, name);
        if (FileExists(path)
            && sys::showMessage(sys::PromptKind::Question, GetUIText(1014), GetUIText(95),
                                sys::PromptButton::Ok | sys::PromptButton::Cancel, sys::PromptButton::Cancel)
                != sys::PromptButton::Ok)
            return;
    }
    WriteExportFile(name, txtDescr->text());
}

void frmEXC::SaveImportAs()
{
    if (!CheckBeforeSave())
        return;
    // frmSave answers through the settings store, not through exec's result: a non-empty
    // SavedFileName after the dialog closes means write. Both values are cleared once read.
    frmSave dialog(this);
    dialog.SetAll(GetUIText(1014), m_state.Config.OutputFolder, m_state.Config.OutputExtension, txtDescr->text(),
                  ListExportFiles(m_state.Config));
    dialog.exec();
    SettingsStore &store = settingsStore();
    const QString name = store.SavedFileName();
    if (name.isEmpty())
        return;
    store.setSavedFileName(QString());
    const QString description = store.SavedDescription();
    store.setSavedDescription(QString());
    WriteExportFile(name, description);
}

// On failure the name box is cleared, so the next Save goes through Save as. On success the name
// and description go into the boxes, and the next Save reuses them.
bool frmEXC::WriteExportFile(const QString &name, const QString &description)
{
    const auto written = gridwell::WriteExportFile(m_state.Config, ExportRows(), name, description);
    if (!written) {
        sys::showMessage(sys::PromptKind::Error, GetUIText(1014),
                         GetUIText(1015) + QStringLiteral(" <") + name + QStringLiteral("> !\r\n")
                             + written.error().toString());
        txtOnFileImport->clear();
        return false;
    }
    txtOnFileImport->setText(name);
    txtDescr->setText(description);
    sys::showMessage(sys::PromptKind::Information, GetUIText(1014),
                     QStringLiteral(" <") + name + QStringLiteral("> ") + GetUIText(1016));
    return true;
}

} // namespace gridwell
