#pragma once
// Every text Gridwell shows, by number: from the current language file, with the
// built-in English texts as fall-back. "Lang.ini" in the program folder names the
// language file of each language.
#include <QString>

namespace gridwell {

inline const QString kItalian = QStringLiteral("ITALIANO");
inline const QString kEnglish = QStringLiteral("ENGLISH");
inline const QString kSpanish = QStringLiteral("ESPANOL");

/// Sets the current language (the no-change marker keeps it; empty asks the locale),
/// works out its language file from "Lang.ini" and gives the language name.
QString SetLanguage(const QString &name);

/// The current language file (empty when none) and, in name, the language name.
QString GetLanguageFile(QString &name);

/// The locale's three-letter language abbreviation, upper case (ITA, ENG, ESP, DEU, ...).
QString GetUserLanguageAbbreviation();

/// The text numbered id in the current language; the built-in English text when the
/// language file lacks it; " < id ? > " for a number without any text.
QString GetUIText(qint32 id);

/// The built-in English text of id, or empty when there is none.
QString BuiltInText(qint32 id);

} // namespace gridwell
