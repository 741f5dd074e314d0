#pragma once
// Corlith's own settings state shared by its settings, language and unit functions.
#include "platform/corlith/inifile.h"

#include <QString>

#include <optional>

namespace corlith {

/// Copies a UTF-8 text into a caller's buffer by the rules of corlith_setup.h.
int32_t giveText(const QByteArray &utf8, char *buf, int32_t size);
inline int32_t giveText(const QString &text, char *buf, int32_t size)
{
    return giveText(text.toUtf8(), buf, size);
}
/// A C text argument as QString (null gives an empty text).
inline QString argText(const char *utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

/// Corlith's settings folder, with a trailing "/".
QString iniPath();
/// A bare name taken from the settings folder; a path with a folder as given.
QString resolveInSettings(const QString &fileName);
/// A bare name taken from folder, matching letter case loosely when the exact name is absent.
QString resolveIn(const QString &folder, const QString &fileName);
/// The options chain (read on first use).
IniDocumentRef options();
/// A value of the options; nullopt when the section or key is absent.
std::optional<QString> optionValue(const QString &section, const QString &key);

} // namespace corlith
