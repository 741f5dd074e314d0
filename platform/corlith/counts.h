#pragma once
// Arithmetic on the 32-bit counts of a job (pieces, repetitions, seconds): sums and
// products are taken in 64 bits and saturate there, and a result stored back into a
// 32-bit field or shown as one caps at 32 bits rather than wrapping.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace corlith {

/// a + b, held at the 64-bit bounds.
inline std::int64_t addCounts(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        return a < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return r;
}

/// a x b, held at the 64-bit bounds.
inline std::int64_t mulCounts(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return r;
}

/// Counts cap at 32 bits: v held at the 32-bit bounds.
inline std::int32_t capCount(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

/// The pieces one placement cuts: countA x countB, each sheet cut repetitions times.
inline std::int64_t placedPieces(std::int32_t countA, std::int32_t countB, std::int32_t repetitions)
{
    return mulCounts(std::int64_t(countA) * countB, repetitions);
}

} // namespace corlith
