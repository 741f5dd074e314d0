#pragma once
// Large consistent cutting jobs for benchmarks and tests: guillotine layouts whose
// placements, cut trees, piece counts and totals agree.
#include "platform/corlith/jobdata.h"

#include <cstdint>

namespace jobgen {

struct JobShape {
    int sheetFormats = 3;
    int pieces = 40;  ///< piece positions; every one is cut in at least one layout
    int layouts = 12;
    std::uint32_t seed = 1;
};

/// A job of that shape; the same shape and seed give the same job.
corlith::JobData generateJob(const JobShape &shape);

} // namespace jobgen
