#pragma once
// Bit sets held in 32-bit integers (report option words, settings flag words, machine
// type masks) and small tests of texts and reals.
#include <QString>

#include <cmath>
#include <cstdint>

/// True when the text has length 0; blanks are not empty.
inline bool IsEmptyStr(const QString &text)
{
    return text.isEmpty();
}

/// True when the absolute value is below 0.001 (0.001 itself is not zero).
inline bool IsZeroEps(double value)
{
    return std::fabs(value) < 0.001;
}

/// True when the value is not 0.
inline bool IntToBool(std::int32_t value)
{
    return value != 0;
}

/// word := word OR mask.
inline void SetFlags(std::int32_t &word, std::int32_t mask)
{
    word |= mask;
}

/// word := word AND NOT mask.
inline void ClearFlags(std::int32_t &word, std::int32_t mask)
{
    word &= ~mask;
}

/// a AND b.
inline std::int32_t AndFlags(std::int32_t a, std::int32_t b)
{
    return a & b;
}

/// True when every bit of the mask is set in value; a mask of 0 always holds.
inline bool HasFlags(std::int32_t value, std::int32_t mask)
{
    return (value & mask) == mask;
}
