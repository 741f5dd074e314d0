#pragma once
// Where the dictionary's files live: the folder named by the design-time settings.
#include "platform/system/designtimekey.h"

#include <QString>

/// The path of a dictionary file: CurrentRootPath combined with RelativeDictionaryPath
/// (empty: "Xely2000/Enterp/Data/"; "<>": none) and fileName. Falls back to the bare
/// file name when the settings cannot be read.
QString DictionaryFilePath(const QString &fileName, const sys::DesignTimeKey &key);
/// The same with the default design-time settings.
QString DictionaryFilePath(const QString &fileName);
