#pragma once
// The import: the checked sheet rows become export rows, one formatted text per
// field, with fixed values, joined columns and unique keys. No window involved:
// the main window hands in its grid and sheet and shows the messages.
#include "importer/core/configuration.h"
#include "importer/core/rowtexts.h"
#include "importer/core/valueformat.h"

#include <QVariant>

#include <functional>
#include <vector>

namespace gridwell {

/// What the import needs of one field grid row.
struct FieldImportRecord {
    qint16 column = 0;   ///< mapped sheet column (1-based), 0 = none
    QString fixed;       ///< fixed value or default, trimmed
    bool unique = false; ///< the field takes unique keys
    bool optional = false;
    bool weak = false;   ///< weak format check and its fixed value is an allowed value
};

/// Builds a field's record from its grid row (column tag and fixed text) and its
/// allowed-value test, which is asked only for fields with the weak format check.
FieldImportRecord MakeImportRecord(const clsField &field, qint16 column, const QString &fixedText,
                                   const std::function<bool()> &fixedValueInList);

/// Names of the compulsory fields that have neither a column nor a fixed value.
QStringList MissingCompulsoryFields(const ConfigurationState &config, const std::vector<FieldImportRecord> &records);

/// One export row: a text per field, in field order, and its tick.
struct ExportRow {
    RowTexts texts;
    bool ticked = true;
};

/// A checked sheet row that made no export row: a compulsory field stayed empty.
struct RejectedRow {
    int sheetRow = 0;  ///< k, 1-based position of the sheet row
    QString fieldName; ///< the first compulsory field found empty
};

/// The sheet as the import reads it.
struct SheetAccess {
    int rowCount = 0;
    std::function<QVariant(int row, int column)> cell; ///< 1-based row k and column c
    std::function<bool(int row)> ticked;               ///< whether sheet row k is checked
};

/// Unique keys given so far, per field (index i - 1).
struct UniqueKeyMemory {
    std::vector<QString> LastKey;
    std::vector<TextList> UsedKeys;
    std::vector<KeyCounters> Counters; ///< the numbering reached per prefix, per field
    /// Empty memory for count fields.
    void reset(int count);
};

/// Imports the checked rows. Every import starts from an empty export list and an
/// empty unique-key memory, so importing twice gives the same rows. Unique keys are
/// unique in the form the export file writes them (trimmed, rounded by the pattern). separator joins
/// several mapped columns; createKeys is the unique-key switch. A row whose
/// compulsory field stays empty is left out and reported in rejected.
std::vector<ExportRow> ImportRows(const ConfigurationState &config, const std::vector<FieldImportRecord> &records,
                                  const SheetAccess &sheet, const QString &separator, bool createKeys,
                                  UniqueKeyMemory &keys, std::vector<RejectedRow> *rejected = nullptr);

} // namespace gridwell
