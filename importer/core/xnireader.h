#pragma once
// The reader of export configuration files (.xni): general settings, fields, output
// columns, field chains and allowed values.
#include "importer/core/configuration.h"

#include "platform/system/result.h"

namespace gridwell {

/// Resets state and reads file into it (an empty file: the path of the /INI switch).
/// An error saying why when no file is named (Invalid), the file is missing (NotFound)
/// or it gives no field or no output column (BadFormat). The file is never removed.
/// Shows no message and does not touch the window; the window refreshes itself afterwards.
sys::Result<void> LoadConfiguration(const QString &file, ConfigurationState &state);

/// Fields from the XNI_FIELDS entries (key, data separator, definition): FieldKeys,
/// FieldsByKey and the output column list (key & separator & position or placeholder).
void ParseFieldsSection(const TextList &entries, TextList &fieldKeys, KeyedList<std::shared_ptr<clsField>> &fieldsByKey,
                        TextList &outputColumns);

/// OutFieldsMap from the XNI_OUT_FIELDS_MAP values; no entry gives the default map.
TextList ParseOutFieldsMap(const TextList &entries, const KeyedList<std::shared_ptr<clsField>> &fieldsByKey,
                           const TextList &outputColumns);

/// TreeFields from the XNI_TREE_FIELDS entries (key in front); gives DepsByKey.
KeyedList<std::shared_ptr<clsDepField>> ParseTreeFields(const TextList &entries, const TextList &fieldKeys,
                                                         KeyedList<std::shared_ptr<clsTreeField>> &treeFields);

/// ValuesByKey from the XNI_VALUES values.
KeyedList<std::shared_ptr<clsValue>> ParseValuesSection(const TextList &entries,
                                                         const KeyedList<std::shared_ptr<clsTreeField>> &treeFields,
                                                         const TextList &fieldKeys);

} // namespace gridwell
