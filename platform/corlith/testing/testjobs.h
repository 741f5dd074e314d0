#pragma once
// Jobs in memory for tests: a small consistent job as values, and a guard that makes a
// job the support library's current job for one test.
#include "platform/corlith/jobdata.h"

namespace corlith::testjobs {

/// One sheet format "S1" (32100 x 22500, trims 100), pieces "P1" 10000 x 8000 x 4,
/// "P2" 6000 x 5000 x 6, "P3" 11000 x 3000 x 2; layout 0 cuts P1 (2 x 2, key 1) and P3
/// (1 x 2, key 3) once, layout 1 cuts P2 (3 x 1, key 2) twice; both have cut trees.
JobData smallJob();

/// Installs a job as the root's current job (freeing the previous one) and frees the
/// current job again when it goes out of scope.
class ScopedJob {
public:
    explicit ScopedJob(const JobData &data, const QString &filePath = QStringLiteral("memory-job.json"));
    ~ScopedJob();
    ScopedJob(const ScopedJob &) = delete;
    ScopedJob &operator=(const ScopedJob &) = delete;

    /// The support library's root (GetLMain()).
    void *root() const;
    /// The job record installed (null when the data did not hold).
    void *job() const { return m_job; }

private:
    void *m_job = nullptr;
};

} // namespace corlith::testjobs
