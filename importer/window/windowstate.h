#pragma once
// The shared state of the main window frmEXC: sheet table, configuration, field grid
// and mapping, with the operations on them. The window shows it; tests and the import
// drive it without a window.
#include "importer/core/configuration.h"
#include "importer/core/importrows.h"
#include "platform/system/result.h"
#include "platform/workbook/sheettable.h"

#include <QStringList>
#include <QVariant>

#include <vector>

namespace gridwell {

/// The compulsory-field mark of a grid row ("red", "green" in the image list).
enum class FieldIcon { None, Red, Green };

/// One row of the field grid lstViewFields (field i is row i, 1-based).
struct FieldRow {
    QString ColumnText;   ///< row text: the labels of the mapped columns, joined
    qint16 Tag = 0;       ///< the column chosen last; 0 = none
    QString FixedValue;   ///< sub-item 2: fixed value or default
    QString Key;          ///< sub-item 2's tag: the field key
    QString Name;         ///< sub-item 1
    QString TypeText;     ///< sub-item 3
    QString DepsText;     ///< sub-item 4
    FieldIcon Icon = FieldIcon::None;
};

/// The entries of the value box cmbVal and the one to select (-1 = none).
struct ValueChoices {
    QStringList Items;
    int Selected = -1;
};

class WindowState {
public:
    WindowState();

    // --- the sheet ---------------------------------------------------------------
    /// Takes a table as the sheet (FillSheetView without widgets): bounds, counts,
    /// column list, every row ticked, and every grid row's column cell and tag emptied.
    void SetSheet(workbook::SheetTable table);
    /// Forgets the table (bounds and counts back to the empty state).
    void ClearSheet();
    workbook::SheetTable SheetData;
    qint32 SheetRowLow = 0, SheetRowHigh = -1, SheetColLow = 0, SheetColHigh = -1;
    qint32 SheetRows = 0, SheetCols = 0;
    QString SheetKey;          ///< upper-case path of the loaded workbook
    QString RememberedMapping; ///< mapping text remembered for SheetKey
    /// lstCol / CmbEdit entries: text 1018, then one label per column; empty without a table.
    QStringList ColumnList;
    /// Tick of each sheet-view row, row k at index k - 1.
    std::vector<bool> RowTicks;
    /// Cell (row k, column number c), both 1-based, as the import reads it: QString,
    /// double, bool or QDateTime; an invalid QVariant for an empty cell; error values as text.
    QVariant Cell(int row, int column) const;
    /// "[ c ]", the label of column c.
    static QString ColumnLabel(int column);

    // --- configuration and field grid ----------------------------------------------
    ConfigurationState Config;
    std::vector<FieldRow> Rows;
    /// Column headers of the export view lstViewExport: one per field.
    QStringList ExportHeaders;
    /// Unique keys given by the last import, per field (index i - 1).
    UniqueKeyMemory Keys;
    /// ResetConfiguration, and the grid and export view emptied with it.
    void ResetConfiguration();
    /// Loads a configuration (LoadConfiguration) after emptying the grid; the reason
    /// when it fails (empty when no file was named), the state then reset.
    sys::Result<void> LoadConfiguration(const QString &file);
    /// Builds the grid rows and export headers from the configuration.
    void FillFieldGrid();
    /// The name of the field at a 1-based position or under a key; empty when none.
    QString GetFieldName(int position) const;
    QString GetFieldName(const QString &key) const;
    int RowCount() const { return int(Rows.size()); }
    FieldRow *Row(int i) { return i >= 1 && i <= RowCount() ? &Rows[std::size_t(i - 1)] : nullptr; }
    const FieldRow *Row(int i) const { return i >= 1 && i <= RowCount() ? &Rows[std::size_t(i - 1)] : nullptr; }
    std::shared_ptr<clsField> Field(int i) const;

    // --- mapping -------------------------------------------------------------------
    bool JoinMode = false;
    /// Index 0..5 into JoinSeparators of the separator chosen in cmbSepa.
    int JoinSeparatorIndex = 0;
    static const QStringList &JoinSeparators();
    /// The field shown in the side panel (lblFld's tag); 0 before any.
    qint16 CurrentField = 0;
    bool CurrentFieldIsNumber = false;

    /// Assigns entry k of the column list (label its text) to field i, replacing or,
    /// in join mode, adding; k < 1 empties the field's columns.
    void ApplyColumn(int i, int k, const QString &label);
    /// The value box of field i (0 = the current field).
    ValueChoices FillValueList(int i) const;
    bool IsFixedValueInList(int i) const;
    /// Sets the fixed value of the current field; false when it was already that.
    bool ApplyFixedValue(const QString &value);
    /// Sets every next field of i's dependency to one blank (their icons red).
    void ClearDependentValues(int i);
    /// The mapping text of the grid: per row column text "|" fixed value "#".
    QString BuildMappingString() const;
    /// Puts a mapping text into the grid; gives the number of entries applied.
    int ApplyMapping(const QString &mapping);

private:
    void SetCompulsoryIcon(int i, FieldIcon icon);
    void PreviousFieldsPath(int i, QString &values, QString &keys) const;
};

/// A fixed value as it goes into a mapping text: "%", "|" and "#" written as "%25",
/// "%7C" and "%23", so that they read back unchanged.
QString EncodeMappingValue(const QString &value);
/// The inverse; a text without these sequences (any older mapping) reads unchanged.
QString DecodeMappingValue(const QString &text);

} // namespace gridwell

namespace gridwell {
/// The key filter of the value box for text fields: false for the apostrophe, the
/// double quote and the characters " \|,.+*;:~$&%/^?!@#[]{}()".
bool IsAllowedTextKey(qint16 code);
} // namespace gridwell
