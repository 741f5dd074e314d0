#pragma once
// Access to every INI-syntax file of Gridwell: single values with a growing buffer,
// section and key lists, deletion by empty key or value, whole sections as keyed lists.
// Files are Windows-1252 texts; writes go through a temporary file and a rename, so a
// failed write leaves the file as it was. Nothing here raises or shows a message.
#include "importer/core/keyedlist.h"

namespace gridwell {

/// Largest buffer, in characters, a read may use.
inline constexpr qint32 kProfileBufferLimit = 2000000;

/// Empty key: deletes the section. Empty value: deletes the key. Else writes key=value,
/// creating file and section when needed. True when the file was written (or there
/// was nothing to delete).
bool WriteProfileEntry(const QString &section, const QString &key, const QString &value, const QString &file);

/// A single value (or, with an empty section, the NUL-separated list of sections; with
/// an empty key, the list of the section's keys). The buffer starts at 2 x firstSize
/// characters and doubles while the result may have been cut; past 2,000,000
/// characters the read stops and truncated is set.
QString ReadProfileString(const QString &section, const QString &key, const QString &file, const QString &defaultValue,
                          qint32 firstSize, bool &truncated);

/// The NUL-separated list of the section's keys.
QString ReadSectionKeys(const QString &section, const QString &file, const QString &defaultValue, qint32 firstSize,
                        bool &truncated);
QString ReadSectionKeyList(const QString &section, const QString &file, qint32 firstSize, bool &truncated);

/// The names of a NUL-separated list as a keyed list (item = key), leaving out empty
/// names, repeats and the sentinel key (compared exactly).
TextList KeyListToKeyedList(const QString &list);

/// The section's values, one per distinct key in file order, keyed by the key; with
/// keyInFront each item is key & data separator & value.
TextList SectionToCollection(const QString &section, const QString &file, bool keyInFront);

} // namespace gridwell
