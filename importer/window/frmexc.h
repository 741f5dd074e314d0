#pragma once
// The main window of Gridwell: sheet view, field grid, mapping side panel, export view,
// menus and recent workbooks. Its state lives in a WindowState that tests drive directly.
#include "importer/core/importrows.h"
#include "importer/window/windowstate.h"

#include <QMainWindow>
#include <QPointer>

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sys {
struct Error;
}

namespace gridwell {

/// A workbook reader's failure in the user's language, the reader's words after it.
QString ReaderReason(const sys::Error &error);

class frmEXC : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the controls and runs Form_Load.
    explicit frmEXC(QWidget *parent = nullptr);
    ~frmEXC() override;

    WindowState &state() { return m_state; }
    const WindowState &state() const { return m_state; }

    /// Loads a workbook into the sheet view and restores its remembered mapping.
    void GetExcel(const QString &path);
    /// Loads a configuration (empty: the one named on the command line); true when loaded.
    bool ReloadConfiguration(const QString &file);
    void ApplyTexts();
    void RebuildRecentFilesMenu();
    void ClearRecentFilesMenu();
    /// The entries of the recent-files part of the File menu, in order (element 0 first).
    const std::vector<QAction *> &recentFileActions() const { return m_lastFile; }
    void MMLastFile_Click(int index);

    /// Shows field i (0 = the current one) in the side panel.
    void ShowField(int i, bool keepSelection);
    void ApplyListColumn();
    void ShowColumnEditor();
    void CommitColumnEditor();
    void HideColumnEditor();
    void ApplyFixedValue();
    QString ApplyJoinMode();
    void FillSeparatorList();
    void cmdResetSchema_Click();
    /// Asks for a workbook with the open dialog and loads it.
    void MMLoadExcel_Click();

    /// Rebuilds every grid row from the state (after the import or a restore).
    void RefreshFieldGrid();

    // --- commands of the menus and buttons -----------------------------------------
    /// Asks for a configuration file, loads it and restores the sheet's mapping.
    void ChooseConfiguration();
    /// Shows the (empty) configuration editor modally.
    void MMEditCreateConfig_Click();
    void MMAbout_Click();
    void MMSeparators_Click();

    // --- import and export ---------------------------------------------------------
    /// The per-field import records, or none after telling which compulsory fields
    /// have neither a column nor a fixed value.
    std::vector<FieldImportRecord> CheckCompulsoryFields();
    /// Replaces the export list with the checked sheet rows.
    void ImportRows();
    /// Empties the export list and the unique-key memory.
    void EmptyImport();
    /// The export list as rows, with their ticks.
    std::vector<ExportRow> ExportRows() const;
    /// True when there is an output folder and a ticked export row; says why not.
    bool CheckBeforeSave();
    /// "Save": under the saved-file name, asking for a name when there is none and
    /// before replacing another file.
    void SaveImport();
    /// "Save as": the save dialog over the export files of the same format.
    void SaveImportAs();
    /// Writes the export file and says how it went; true once it is in place.
    bool WriteExportFile(const QString &name, const QString &description);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void connectCommands();
    void Form_Load();
    void FillSheetView();
    void FillFieldGridView();
    void refreshRow(int i);
    void recolourSheetRow(QTreeWidgetItem *item);
    void lstViewExcel_ColumnClick(int column);
    void chkJoin_Click();
    void cmbSepa_Click();
    void stepField(int delta);
    /// A message box with its OK button: no icon, or the exclamation icon.
    void showMessage(const QString &text, bool exclamation = false);
    bool filterValueKey(QKeyEvent *event);

    WindowState m_state;
    QString m_lastLanguage;
    int m_lastFileCounter = 0;
    std::vector<QAction *> m_lastFile;
    double m_gridMouseX = 0;
    double m_gridMouseY = 0;
    bool m_fillingSheet = false;
    QString m_configFolder; ///< folder of the configuration chosen last
    QString m_sheetFolder;  ///< folder of the workbook chosen last

    QMenu *m_fileMenu = nullptr;
    QAction *m_exitAction = nullptr;
    QGroupBox *frameExcel = nullptr;
    QGroupBox *frameFields = nullptr;
    QGroupBox *frameExport = nullptr;
    QTreeWidget *lstViewExcel = nullptr;
    QTreeWidget *lstViewFields = nullptr;
    QTreeWidget *lstViewExport = nullptr;
    QLabel *lblR = nullptr, *lblC = nullptr, *lbl_R1 = nullptr, *lbl_C1 = nullptr;
    QLabel *lblFR = nullptr, *lblFC = nullptr, *lbl_R2 = nullptr, *lbl_C2 = nullptr;
    QLabel *lblFld = nullptr, *lblChkJoin = nullptr, *lblAdd = nullptr, *lblSepa = nullptr;
    QLabel *lblDescrImp = nullptr, *LblSavedOnFile = nullptr;
    QLineEdit *txtDescr = nullptr, *txtOnFileImport = nullptr;
    QListWidget *lstCol = nullptr;
    QLineEdit *txtCol = nullptr;
    QPushButton *cmdCol = nullptr, *cmdVal = nullptr, *cmdBack = nullptr, *cmdNext = nullptr;
    QPushButton *cmdResetSchema = nullptr, *cmdLoadExcel = nullptr, *cmdClearImport = nullptr;
    QPushButton *cmdImportExcel = nullptr, *cmdSaveExport = nullptr, *cmdSaveExportWith = nullptr;
    QCheckBox *chkJoin = nullptr;
    QComboBox *cmbSepa = nullptr;
    QComboBox *cmbVal = nullptr;
    QComboBox *CmbEdit = nullptr;
};

} // namespace gridwell
