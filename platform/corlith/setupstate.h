#pragma once
// Corlith's own settings state shared by its settings, language and unit functions.
#include "platform/corlith/corlith_setup.h"
#include "platform/text/inidocument.h"

#include <QString>

#include <memory>
#include <optional>

namespace corlith {

/// A settings document shared by Corlith's state and the handles it gave out.
using IniDocumentRef = std::shared_ptr<text::IniDocument>;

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

/// Reads a settings or language file. A missing, unreadable or oversized file gives an
/// empty document named after path, with rc 1 (missing) or 2 (unreadable); rc 0 else.
IniDocumentRef readSettings(const QString &path, const text::Codec &codec, int32_t &rc);

/// A new C handle to doc: it keeps the document alive until releaseSetup (DelAllSETUP).
CorlithSetup *shareSetup(const IniDocumentRef &doc);
/// One more reference on a handle already given out.
CorlithSetup *retainSetup(CorlithSetup *root);
/// Gives one reference back; the last one lets the document go.
void releaseSetup(CorlithSetup *root);
/// The document a live handle stands for (borrowed).
inline text::IniDocument *setupDocument(CorlithSetup *root) { return reinterpret_cast<text::IniDocument *>(root); }

} // namespace corlith
