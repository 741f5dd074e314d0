#pragma once
// Settings files: the C interface of the support library's parser and of its own
// options file ("velmora.ini" in its settings folder).
//
// A chain (CorlithSetup) is a parsed file: sections in file order, each a chain of
// entries (key=value lines, comments, blank lines). Chains are reference-counted:
// every function that hands one out adds a reference, which the caller drops with
// DelAllSETUP; so a chain stays valid while held, even after Corlith reads another
// file. Section and entry handles are valid while their chain is held.
//
// Texts are UTF-8. A function that gives a text copies it into buf (at most size - 1
// bytes and a terminating zero; with size 0 nothing is written) and answers the full
// length in bytes, or -1 when there is nothing to give; call again with a larger
// buffer when the answer is size or more. User-interface thread only.
#include "platform/corlith/corlith_api.h"

#include <stdint.h>

typedef struct CorlithSetup CorlithSetup;
typedef struct CorlithSection CorlithSection;
typedef struct CorlithEntry CorlithEntry;

/// Parses the file (UTF-8 path; a bare name is taken from Corlith's settings folder)
/// into a new chain stored in *root, dropping the reference *root held before. A
/// missing or unreadable file gives an empty chain. Answers 0 when the file was read,
/// 1 when it does not exist, 2 when it could not be read (the reason is logged).
CORLITH_API int32_t ReadSETUP(CorlithSetup **root, const char *fileName);

/// Writes the chain to the file (a temporary file in the same folder renamed over it,
/// so a failed write leaves the old file whole). An empty or null name writes to the
/// file the chain was read from. Answers 0 on success, else non-zero (logged).
CORLITH_API int32_t WriteSETUP(CorlithSetup *root, const char *fileName);

/// Drops one reference to the chain (null is ignored). Answers null.
CORLITH_API CorlithSetup *DelAllSETUP(CorlithSetup *root);

/// Adds a reference to the chain and answers it.
CORLITH_API CorlithSetup *RetainSETUP(CorlithSetup *root);

/// A new empty chain (one reference) with the code page of the settings files.
CORLITH_API CorlithSetup *NewSETUP(void);

/// The file the chain was read from (full path).
CORLITH_API int32_t GetPathSETUP(CorlithSetup *root, char *buf, int32_t size);

/// Number of sections of the chain.
CORLITH_API int32_t NumSectionsSETUP(CorlithSetup *root);

/// The first section of that name, ignoring case; null when none.
CORLITH_API CorlithSection *SrcSectionSETUP(CorlithSetup *root, const char *section);

/// Appends a new section at the end of the chain and answers it.
CORLITH_API CorlithSection *NewSectionSETUP(CorlithSetup *root, const char *section);

/// The value of the first key entry of that name in the section, ignoring case;
/// -1 when the section is null or has no such key. The section name is not used
/// (it names the section for diagnostics only).
CORLITH_API int32_t ReadStringSETUP(CorlithSection *sec, const char *section, const char *key,
                                    char *buf, int32_t size);

/// The section's name.
CORLITH_API int32_t GetSectionNameSETUP(CorlithSection *sec, char *buf, int32_t size);

/// The first entry of the section in file order (null when none).
CORLITH_API CorlithEntry *FirstEntrySETUP(CorlithSection *sec);

/// The entry after entry in the same section (null at the end).
CORLITH_API CorlithEntry *NextEntrySETUP(CorlithSection *sec, CorlithEntry *entry);

/// The key entry of that name, ignoring case (first match); null when none.
CORLITH_API CorlithEntry *FindEntrySETUP(CorlithSection *sec, const char *key);

/// Appends a key entry with an empty value at the end of the section.
CORLITH_API CorlithEntry *NewEntrySETUP(CorlithSection *sec, const char *key);

/// 1 for a key=value entry; 0 for a comment, blank or other kept line.
CORLITH_API int32_t IsKeySETUP(CorlithEntry *entry);

/// The entry's name: the key, or the whole line of a comment.
CORLITH_API int32_t GetDesc(CorlithEntry *entry, char *buf, int32_t size);

/// The entry's value (raw: blanks count).
CORLITH_API int32_t GetValue(CorlithEntry *entry, char *buf, int32_t size);

/// Sets the entry's name (which = 0) or value (which = 1) in the section. Answers 0,
/// or -1 for a bad argument.
CORLITH_API int32_t CopyToStremBlk(CorlithSection *sec, CorlithEntry *entry, int32_t which,
                                   const char *text);

/// Corlith's settings folder, with a trailing "/". By default the folder of the host
/// program; SetIniPathSETUP replaces it.
CORLITH_API int32_t GetIniPathSETUP(char *buf, int32_t size);

/// Sets Corlith's settings folder and forgets the options read so far (they are read
/// again from the new folder's "velmora.ini" when next asked for).
CORLITH_API void SetIniPathSETUP(const char *folder);

/// Full path of Corlith's own options file: the settings folder + "velmora.ini".
CORLITH_API int32_t GetXelFile(char *buf, int32_t size);

/// Makes Corlith read the file as its options file (a bare name is taken from the
/// settings folder). Holders of the previous options chain keep it. Answers as ReadSETUP.
CORLITH_API int32_t ReadOpzioniSETUP(const char *fileName);

/// The options chain (read from GetXelFile when not read yet), with a new reference.
CORLITH_API CorlithSetup *GetOpzioniSETUP(void);

/// Folders named in GenGen of the options (LinguaPath, ImportPath, ExportPath,
/// LWOutPath, ExternShapePostPPath): a relative folder is taken from the options
/// file's folder, an absent one is that folder itself. Always with a trailing "/".
CORLITH_API int32_t GetLinguaPathFull(char *buf, int32_t size);
CORLITH_API int32_t GetImportPathFull(char *buf, int32_t size);
CORLITH_API int32_t GetExportPathFull(char *buf, int32_t size);
CORLITH_API int32_t GetLWOutPathFull(char *buf, int32_t size);
CORLITH_API int32_t GetExternShapePostPPathFull(char *buf, int32_t size);

/// The file-name part of a path ("/" and "\" both separate folders).
CORLITH_API int32_t ExtractFileNameC(const char *path, char *buf, int32_t size);

/// Editor flags kept for Corlith's own drawing and editing.
CORLITH_API void SetFlagPzDesc(int32_t value);
CORLITH_API void SetFlagQuote(int32_t value);
CORLITH_API void SetFlagTipoQuote(int32_t value);
CORLITH_API void SetFlagAsta(int32_t value);
CORLITH_API void SetFlagDimensionePezzo(int32_t value);
CORLITH_API void SetFlagResiduoType(int32_t value);

/// Which editor flag GetEditorFlag reads.
enum CorlithEditorFlag {
    CORLITH_FLAG_PZDESC = 0,
    CORLITH_FLAG_QUOTE = 1,
    CORLITH_FLAG_TIPOQUOTE = 2,
    CORLITH_FLAG_ASTA = 3,
    CORLITH_FLAG_DIMENSIONEPEZZO = 4,
    CORLITH_FLAG_RESIDUOTYPE = 5,
};

/// The value last set for an editor flag (0 before any set; -1 for an unknown flag).
CORLITH_API int32_t GetEditorFlag(int32_t flag);
