#pragma once
// The configuration state the main window holds: what the export configuration
// reader fills and ResetConfiguration empties.
#include "importer/core/clsfield.h"
#include "importer/core/keyedlist.h"
#include "importer/core/values.h"

#include <memory>

namespace gridwell {

/// One loaded export layout (names as the main window's state uses them).
struct ConfigurationState {
    bool ConfigLoaded = false;
    QString ConfigFile;
    QString OutputFolder;
    QString OutputExtension;
    bool OutputFolderIsDefault = false;
    QString ExportFormat;
    QString ExportTitle;
    QString FileVersion;
    qint16 FieldCount = 0;
    TextList FieldKeys;                                     ///< field keys in field order
    KeyedList<std::shared_ptr<clsField>> FieldsByKey;       ///< fields keyed by field key
    TextList OutFieldsMap;                                  ///< output columns: "1".."n", SHIDDEN, SNIDDEN or "0"
    KeyedList<std::shared_ptr<clsDepField>> DepsByKey;      ///< dependencies keyed by field key
    KeyedList<std::shared_ptr<clsTreeField>> TreeFields;    ///< chains keyed by tree key
    KeyedList<std::shared_ptr<clsValue>> ValuesByKey;       ///< allowed values keyed by field key
};

/// Empties the state, puts the settings store back to its defaults and works out
/// the current language file again (the language stays).
void ResetConfiguration(ConfigurationState &state);

} // namespace gridwell
