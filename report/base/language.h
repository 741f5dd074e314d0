#pragma once
// Language lookup: every caption, hint, message and enumeration text by (section,
// key, default) in the current language file, with the fall-backs to "GLOBAL" and to
// the default, "??" redirections and the diagnostic switches "-itaini", "-noini" and
// "-caption" of the host's command line. The form walk (TranslateForm) builds on it.
#include "report/base/xelsetup.h"

#include <QString>

#include <memory>

/// The language file of the current language; null until LoadLanguage creates it.
extern std::unique_ptr<TXelLangIniFile> gLangIniFile;

/// Opens the file-name part of file as the language file (a new object when create is
/// true, replacing the one before), then loads the message table. False when the
/// language file holds no sections.
bool LoadLanguage(const QString &file, bool create);
/// gLangIniFile exists.
bool LanguageLoaded();
/// Frees the language file object (library unload).
void FreeLanguage();
/// The not-found text of the support library: passed as default by raw reads.
QString GetLangDefaultStr();
/// Compares remembered with the upper-cased file-name part of the support library's
/// language file, then stores that name in remembered.
bool SameLangFile(QString &remembered);
/// The lookup; depth counts the redirections followed (at most 8).
void LangLookup(const QString &section, const QString &key, const QString &def,
                QString &result, int depth);
/// An empty key gives def; else the lookup.
QString TranslateDef(const QString &section, const QString &key, const QString &def);
/// TranslateDef(section, key, key).
QString Translate(const QString &section, const QString &key);
/// Writes key=value into the language file and saves it when anything changed;
/// answers value.
QString WriteLangText(const QString &section, const QString &key, const QString &value);
