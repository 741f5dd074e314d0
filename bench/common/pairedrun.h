#pragma once
// Our code and its lower bound timed alternately in one benchmark run.

#include "bench/common/cputime.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace bench {

/// Peak resident memory of the process so far, in megabytes.
inline double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

/// Runs ours and the bound alternately, once per iteration, and reports both (ours_ms,
/// bound_ms) and their ratio.
template <typename Ours, typename Bound>
void paired(benchmark::State &state, Ours ours, Bound bound)
{
    double oursTotal = 0, boundTotal = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        ours();
        const double t1 = cpuSeconds();
        bound();
        const double t2 = cpuSeconds();
        oursTotal += t1 - t0;
        boundTotal += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursTotal / n * 1e3;
    state.counters["bound_ms"] = boundTotal / n * 1e3;
    state.counters["ratio"] = boundTotal > 0 ? oursTotal / boundTotal : 0;
}

} // namespace bench
