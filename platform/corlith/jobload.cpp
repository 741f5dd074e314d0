// Loading a job file into the job in memory, option files, and the last load error.
#include "platform/corlith/corlith_job.h"

#include "platform/corlith/jobbuild.h"
#include "platform/corlith/jobfile.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/logging.h"
#include "platform/corlith/recordstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {


// Message of the most recent failure, shared by all entry points in this file; each entry point
// clears it first, so an empty text means the last call did not fail.
QByteArray &lastError()
{
    static QByteArray text;
    return text;
}

// Records and logs the error, then passes the caller's return code through so a failure can be
// returned in one expression.
int32_t failWith(const sys::Error &error, int32_t result)
{
    lastError() = error.toString().toUtf8();
    qCWarning(lcCorlith).noquote() << error.toString();
    return result;
}

// Only the library's own root passes; null or any other record is refused.
bool isRoot(const void *root)
{
    return root && root == GetLMain();
}

} // namespace

// Returns 0 when loaded, -1 for a wrong root, 1 when the file is missing, 2 for any other read or
// parse error, and 3 when building fails. The current job is replaced only after parsing and
// building both succeed, so a failure leaves the previous job in place.
int32_t MrReadMATRICOLA(void *root, const char *path)
{
    lastError().clear();
    const QString file = QString::fromUtf8(path ? path : "");
    if (!isRoot(root))
        return failWith(sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("%1: no support library root to load into").arg(file)), -1);
    auto data = corlith::readJobFile(file);
    if (!data)
        return failWith(data.error(), data.error().code == sys::ErrorCode::NotFound ? 1 : 2);
    void *job = corlith::buildJob(*data, file);
    if (!job)
        return failWith(sys::makeError(sys::ErrorCode::Internal, QStringLiteral("%1: the job does not fit in memory").arg(file)), 3);
    corlith::replaceCurrentJob(job);
    return 0;
}

// Returns 0 without setting an error when there is no root or no current job. Returns 1 when the
// options were applied or the option file does not exist, and -1 when reading or applying fails.
int32_t EditorMATRICOLA(void *root, const char *path)
{
    lastError().clear();
    if (!isRoot(root))
        return 0;
    void *job = corlith::linkAt(root, corlith::rec::main::CurrentJob);
    if (!job)
        return 0;
    QString file = QString::fromUtf8(path ? path : "");
    // A relative name is taken from the directory of the current job's file; for example,
    // "opts.json" with the job at "/jobs/a.json" becomes "/jobs/opts.json".
    if (QFileInfo(file).isRelative())
        file = QFileInfo(QString::fromUtf8(corlith::textAt(job, corlith::rec::job::FilePath))).dir().filePath(file);
    QFile options(file);
    if (!options.exists())
        return 1; // nothing to override
    if (!options.open(QIODevice::ReadOnly))
        return failWith(sys::makeError(sys::ErrorCode::ReadFailed, QStringLiteral("%1: cannot read the option file: %2").arg(file, options.errorString())), -1);
    const auto applied = corlith::applyJobOptions(job, options.readAll(), file);
    return applied ? 1 : failWith(applied.error(), -1);
}

// Returns an empty string after a successful call; the pointer refers to the shared buffer, which
// the next call overwrites.
const char *CorlithLastError(void)
{
    return lastError().constData();
}
