#pragma once
// Turns a job of plain values into records of the store, and installs it as the
// root's current job.
#include "platform/corlith/corlith_api.h"
#include "platform/corlith/jobdata.h"

namespace corlith {

/// Builds a job record with its chains (not yet installed) and FilePath = filePath.
/// Answers null when a layout names a sheet or a placement a piece out of range, or
/// the store is full; nothing is left allocated then.
CORLITH_EXPORT void *buildJob(const JobData &data, const QString &filePath = {});

/// Makes job the root's current job, freeing the previous one; null just frees it.
CORLITH_EXPORT void replaceCurrentJob(void *job);

/// Packs a date as (year - 1980) shl 9 + month shl 5 + day; 0 for an invalid date.
CORLITH_EXPORT std::int32_t packDate(const QDate &date);

} // namespace corlith
