#pragma once
// Job files: JSON with a format name and version, lengths in tenths of a millimetre.
//   { "format": "corlith-job", "version": 1, "job": {...},
//     "sheets": [{"id": ..., ...}], "pieces": [{"id": ..., ...}],
//     "layouts": [{"sheet": <sheet id>, ..., "placements": [{"piece": <piece id>, ...}],
//                  "cutTree": [{"cutPosition": n, "children": [...]}]}] }
// Every field of the records is required; see jobfields.cpp for the names.
#include "platform/corlith/corlith_api.h"
#include "platform/corlith/jobdata.h"
#include "platform/system/result.h"

#include <QByteArray>

namespace corlith {

/// The format name and the version this library reads and writes.
inline constexpr const char *JobFormatName = "corlith-job";
inline constexpr int JobFormatVersion = 1;

/// Parses the bytes of a job file; errors name source, the place in the file and what
/// is wrong (BadFormat, or Unsupported for another format or version).
CORLITH_EXPORT sys::Result<JobData> parseJob(const QByteArray &bytes, const QString &source);

/// Reads and parses a job file (NotFound, ReadFailed, or parseJob()'s errors).
CORLITH_EXPORT sys::Result<JobData> readJobFile(const QString &path);

/// The job file text of a job.
CORLITH_EXPORT QByteArray serializeJob(const JobData &data);

/// Writes a job file (WriteFailed leaves no partial file under path).
CORLITH_EXPORT sys::Result<void> writeJobFile(const JobData &data, const QString &path);

/// Applies the job fields present in an option file's "job" object to job (a record).
/// The format is "corlith-job-options", version 1; nothing changes when it fails.
CORLITH_EXPORT sys::Result<void> applyJobOptions(void *job, const QByteArray &bytes, const QString &source);

} // namespace corlith
