#pragma once
// The job in memory and its record chains: the C interface of the support library.
//
// Records are byte blocks laid out as jobrecords.h says. Every link and text field
// inside a record holds a 32-bit reference (0 = none); CorlithResolve() turns it into
// the record's address and CorlithRefOf() back. Functions take and give addresses.
// Records never move while they exist. Texts are UTF-8. User-interface thread only.
#include "platform/corlith/corlith_api.h"

#include <stdint.h>

/// The root record of the support library (kind 1); its CurrentJob slot holds the job.
CORLITH_API void *GetLMain(void);

/// Loads the job file at path (UTF-8) into root's current job, freeing the previous job,
/// and stores path as the job's FilePath. Answers 0 on success; otherwise non-zero, the
/// job in memory stays as it was and CorlithLastError() says what went wrong.
CORLITH_API int32_t MrReadMATRICOLA(void *root, const char *path);

/// Applies a job option file to root's current job. A relative path is taken from the
/// job file's folder. Answers 1 when applied (a missing file applies nothing), 0 when
/// there is no root or no current job, -1 when the file is bad (see CorlithLastError()).
CORLITH_API int32_t EditorMATRICOLA(void *root, const char *path);

/// Frees the chain that starts at head (following the links at offset 4), with every
/// chain and text its records own. Answers the new head: always null.
CORLITH_API void *DelAllMEM(void *head);

/// Appends a zeroed record of the given kind to the chain *head (which becomes the new
/// record when empty). Answers the new record, or null for an unknown kind.
CORLITH_API void *NewEndMEM(void **head, int32_t kind);

/// The record index steps after head (0 = head itself; a negative index gives head);
/// null when the chain is shorter.
CORLITH_API void *GetElmMEM(void *head, int32_t index);

/// The index of the last record of the chain (number of records - 1); -1 for none.
CORLITH_API int32_t NumEndMEM(void *head);

/// Size in bytes of a record kind (1 to 61); 0 for any other number.
CORLITH_API int32_t CSizeOfMEM(int32_t kind);

/// Test hook: makes CSizeOfMEM(kind) report size (a size below 0 restores the real
/// one). The records themselves keep their real size.
CORLITH_API void CorlithSetReportedSize(int32_t kind, int32_t size);

/// Description of a record kind; an empty text for an unknown number. Never null.
CORLITH_API const char *CDescOfMEM(int32_t kind);

/// Address of the record a reference names; null for 0, a freed one or a text reference
/// (texts are read with CorlithText).
CORLITH_API void *CorlithResolve(uint32_t ref);

/// Reference of a record address (0 for null or an address that is not a record).
CORLITH_API uint32_t CorlithRefOf(const void *record);

/// The text a text field holds (UTF-8); an empty text for reference 0. Never null.
CORLITH_API const char *CorlithText(uint32_t ref);

/// Replaces a text field of a record (the old text is freed); null clears it. Answers 0,
/// or -1 when record is not a live record or offset is not one of its kind's text fields.
CORLITH_API int32_t CorlithSetText(void *record, int32_t offset, const char *utf8);

/// The last error of MrReadMATRICOLA or EditorMATRICOLA: file, place and what is wrong
/// (UTF-8, empty after a success). Valid until the next call of either.
CORLITH_API const char *CorlithLastError(void);
