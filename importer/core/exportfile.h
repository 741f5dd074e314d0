#pragma once
// The export file: one line per ticked export row, values in output-map order joined
// by ";", texts quoted, CR LF, Windows-1252, and the trailer that names the layout.
#include "importer/core/configuration.h"
#include "importer/core/importrows.h"
#include "platform/system/result.h"

namespace gridwell {

/// One export line (without line end) for the texts of one row, in field order.
/// Text values are quoted with quotes inside doubled; a number field's value is
/// quoted the same way when it holds a quote or ";", so the line reads back.
QString ExportLine(const ConfigurationState &config, const RowTexts &texts);

/// The whole file: the ticked rows' lines and, when the layout names a FORMAT, the
/// trailer with description and item count. itemCount gets the number of lines.
QByteArray ExportFileBytes(const ConfigurationState &config, const std::vector<ExportRow> &rows,
                           const QString &description, int *itemCount = nullptr);

/// Refuses an empty name and names with folder parts or that leave the folder.
sys::Result<void> CheckExportName(const QString &name);

/// Refuses an output extension that is empty or holds anything but letters and digits.
sys::Result<void> CheckOutputExtension(const QString &extension);

/// OutputFolder / name . OutputExtension.
QString ExportFilePath(const ConfigurationState &config, const QString &name);

/// Writes the export file through a temporary file renamed into place: a failure
/// leaves any earlier file untouched. Refuses a bad name or output extension, a
/// missing output folder and an export with no ticked row. Gives the number of lines written.
sys::Result<int> WriteExportFile(const ConfigurationState &config, const std::vector<ExportRow> &rows,
                                 const QString &name, const QString &description);

/// The "Save as" list: for each export file of the output folder whose trailer names
/// the same FORMAT, its name without extension followed by "   [ description ]".
QStringList ListExportFiles(const ConfigurationState &config);

} // namespace gridwell
