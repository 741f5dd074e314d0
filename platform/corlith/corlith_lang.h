#pragma once
// Language files: the C interface. A language file is a settings-style file whose
// texts are in the code page of its language's character set. Texts given and taken
// here are UTF-8; buffers follow the rules of corlith_setup.h.
#include "platform/corlith/corlith_setup.h"

/// The current language file's name as set (a bare name unless a folder was given);
/// before any SetLangFile, the file of the default language (GetDefLangIndex).
CORLITH_API int32_t GetLangFile(char *buf, int32_t size);

/// Makes the file the current language file and reads it (a bare name is taken from
/// GetLinguaPathFull, matching the name's letter case loosely when needed). Holders of
/// the previous language chain keep it. Answers as ReadSETUP.
CORLITH_API int32_t SetLangFile(const char *fileName);

/// The current language chain (read when not read yet), with a new reference.
CORLITH_API CorlithSetup *GetLangSETUP(void);

/// A value of the language chain; as ReadStringSETUP.
CORLITH_API int32_t ReadStringLANG(CorlithSection *sec, const char *section, const char *key,
                                   char *buf, int32_t size);

/// Index of the user's language: GenGen/Lingua of the options matched against the
/// languages' codes, names and file names, ignoring case; 0 (Italian) when none matches.
CORLITH_API int32_t GetDefLangIndex(void);

/// Number of languages Corlith knows.
CORLITH_API int32_t GetNumLang(void);

/// The font character-set name of a language ("ANSI_CHARSET"); -1 for a bad index.
CORLITH_API int32_t GetLangCharSetFromIndex(int32_t index, char *buf, int32_t size);

/// The code ("ITA"), name ("Italiano") and file name ("Italiano.ini") of a language.
CORLITH_API int32_t GetLangCodeFromIndex(int32_t index, char *buf, int32_t size);
CORLITH_API int32_t GetLangNameFromIndex(int32_t index, char *buf, int32_t size);
CORLITH_API int32_t GetLangFileFromIndex(int32_t index, char *buf, int32_t size);

/// The not-found text: a value no language file holds, passed as default by readers
/// that must tell a missing entry from any real one.
CORLITH_API int32_t GetDefLangDefStr(char *buf, int32_t size);
