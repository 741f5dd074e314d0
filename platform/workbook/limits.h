#pragma once
// Limits that keep a hostile file from asking for unbounded memory or time. Each lies
// well above what a real workbook holds; platform/workbook/NOTES.md names them.
#include "platform/system/result.h"

#include <QString>

namespace workbook {

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
/// Largest number of cells of a used range (rows x columns) a reader accepts.
inline constexpr long long kMaxCells = 10'000'000;
/// Longest text of one cell or shared string, in UTF-16 characters (expanded spaces included).
inline constexpr int kMaxTextLength = 1 << 20;
/// Most shared strings an .xlsx may list; a sheet read here cannot use more.
inline constexpr long long kMaxSharedStrings = kMaxCells;
/// Cells an .ods may make by repeating a cell or row that holds a value: this many,
/// plus kRepeatsPerWrittenCell for each cell it writes out.
inline constexpr long long kMaxRepeatedCells = 1'000'000;
inline constexpr long long kRepeatsPerWrittenCell = 64;

/// True when UTF-8 text of that many bytes may still fit kMaxTextLength characters;
/// a UTF-16 character takes at most three bytes.
inline bool mayFitTextLength(qsizetype utf8Bytes)
{
    return utf8Bytes <= qsizetype(kMaxTextLength) * 3;
}

/// The refusal of a file over a limit, logged once where it is made.
sys::Error overLimit(const QString &message, const QString &detail);
/// The refusal of a text longer than kMaxTextLength; where names the part or line.
sys::Error textTooLong(const QString &where);

} // namespace workbook
