#pragma once
// What Gridwell remembers between runs: "Gridwell.INI" (recent workbooks, join mode)
// and "Criteria.INI" (the mapping of the last import and of each workbook), both in
// the program folder.
#include <QString>
#include <QStringList>

#include <optional>

namespace gridwell {

/// Program folder + "Gridwell.INI".
QString ProgramSettingsPath();
/// The four slots LXF_1..LXF_4 of the recent list, empty where none.
QStringList RecentFileSlots();
/// Puts file at the head of the recent list (add) or takes it out, at most four kept,
/// none twice whatever the case. The caller rebuilds its menu.
void UpdateRecentFiles(const QString &file, bool add);
/// COLUMNMODE: stores value when given; gives the stored one ("0" when absent).
QString ColumnMode(const std::optional<QString> &value = std::nullopt);
/// COLUMNSEPARATOR: the same; storing an empty value removes the key.
QString ColumnSeparator(const std::optional<QString> &value = std::nullopt);

/// Program folder + "Criteria.INI".
QString CriteriaIniPath();
/// True when "Criteria.INI" exists or could be created with its first section.
bool EnsureCriteriaIni();
/// Stores mapping for the last import and under sheetKey; the number of sections
/// written, 0 for an empty mapping, -1 when "Criteria.INI" cannot be created.
int SaveMapping(const QString &mapping, const QString &sheetKey);
/// The mapping remembered for sheetKey, else for the same file name in another
/// folder, else of the last import; empty when none.
QString LoadMapping(const QString &sheetKey);
/// Section names of "Criteria.INI" whose header line holds text (upper case), in file order.
QStringList FindMappingSections(const QString &text);

} // namespace gridwell
