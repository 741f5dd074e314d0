#pragma once
// Our code and its lower bound run alternately in one benchmark, with the medians of
// their CPU times, their ratio, the peak memory each needs above where it started, and
// the page faults and system time each costs (what the kernel adds to the CPU time).

#include "bench/common/cputime.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace benchcommon {

using bench::cpuSeconds;

/// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"), or 0.
inline double statusKilobytes(const char *key)
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    double kb = 0;
    const std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            kb = std::strtod(line + n + 1, nullptr);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

/// The peak resident memory reached while it lives, above the resident memory at its
/// start. Freed heap is given back first, so that it does not hide new growth.
class PeakMemory {
public:
    PeakMemory()
    {
        malloc_trim(0);
        if (std::FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f); // resets the high-water mark to the present size
            std::fclose(f);
        }
        m_start = statusKilobytes("VmRSS");
    }
    double megabytes() const { return std::max(0.0, statusKilobytes("VmHWM") - m_start) / 1024.0; }

private:
    double m_start = 0;
};

/// Minor page faults and system CPU seconds of the process while it lives.
class KernelCost {
public:
    KernelCost() : m_start(now()) {}
    double faults() const { return now().faults - m_start.faults; }
    double systemSeconds() const { return now().system - m_start.system; }

private:
    struct Sample {
        double faults = 0, system = 0;
    };
    static Sample now()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return {double(u.ru_minflt), double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6};
    }
    Sample m_start;
};

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

/// Runs ours and the bound alternately, once per iteration, and reports the median
/// CPU times (ours_ms, bound_ms), ratio = ours / bound, the largest peak memory of
/// each (ours_MB, bound_MB), and the mean minor page faults and system milliseconds of
/// a run (ours_faults, bound_faults, ours_sys_ms, bound_sys_ms). units, when positive,
/// adds ours_us_per_unit (a row, a page).
template <typename Ours, typename Bound>
void runBesideBound(benchmark::State &state, Ours ours, Bound bound, double units = 0)
{
    std::vector<double> oursTimes, boundTimes;
    double oursPeak = 0, boundPeak = 0;
    double oursFaults = 0, boundFaults = 0, oursSystem = 0, boundSystem = 0;
    for (auto _ : state) {
        {
            PeakMemory peak;
            const KernelCost kernel;
            const double t0 = cpuSeconds();
            ours();
            oursTimes.push_back(cpuSeconds() - t0);
            oursFaults += kernel.faults();
            oursSystem += kernel.systemSeconds();
            oursPeak = std::max(oursPeak, peak.megabytes());
        }
        {
            PeakMemory peak;
            const KernelCost kernel;
            const double t0 = cpuSeconds();
            bound();
            boundTimes.push_back(cpuSeconds() - t0);
            boundFaults += kernel.faults();
            boundSystem += kernel.systemSeconds();
            boundPeak = std::max(boundPeak, peak.megabytes());
        }
    }
    const double o = median(oursTimes), b = median(boundTimes);
    state.counters["ours_ms"] = o * 1e3;
    state.counters["bound_ms"] = b * 1e3;
    state.counters["ratio"] = b > 0 ? o / b : 0;
    state.counters["ours_MB"] = oursPeak;
    state.counters["bound_MB"] = boundPeak;
    const double runs = std::max(1.0, double(oursTimes.size()));
    state.counters["ours_faults"] = oursFaults / runs;
    state.counters["bound_faults"] = boundFaults / runs;
    state.counters["ours_sys_ms"] = oursSystem / runs * 1e3;
    state.counters["bound_sys_ms"] = boundSystem / runs * 1e3;
    if (units > 0)
        state.counters["ours_us_per_unit"] = o / units * 1e6;
}

} // namespace benchcommon
