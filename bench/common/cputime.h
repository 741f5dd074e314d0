#pragma once
// The clock every benchmark beside a bound reads.

#include <ctime>

namespace bench {

/// CPU time of the process, in seconds.
inline double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

} // namespace bench
