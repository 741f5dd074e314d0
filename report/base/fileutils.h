#pragma once
// Numbers and dates from texts, and the check of a typed measurement.
#include <QDateTime>
#include <QString>

#include "report/base/baseerror.h"

/// The conversion error of a malformed number.
class EConvertError : public BaseError {
public:
    explicit EConvertError(const QString &text);
};

/// Reads a real written with "," or "." as decimal separator; empty text gives 0.
/// A malformed text raises EConvertError, or, when ok is given, sets *ok to false and
/// gives 0.
double StrToFloatAnySep(const QString &text, bool *ok = nullptr);
/// The file-name part of a path without its extension.
QString ExtractFileNameNoExt(const QString &path);
/// "TRUE" or "FALSE".
QString BoolToTrueFalse(bool b);
/// The upper-cased text equals "TRUE".
bool IsTrueStr(const QString &text);
/// The leading decimal digits of the trimmed text; 0 when none or too large for 32 bits.
int LeadingInt(const QString &text);
/// "%2d:%2d:%2d" of hours, minutes and seconds (blank-padded).
QString SecondsToHMS(int seconds);
/// false for a blank text; else converts the untrimmed text into n (false and n kept
/// when it does not convert).
bool StrToIntOK(const QString &text, int &n);
/// Seconds since 1970-01-01 00:00 UTC as a date-time (UTC).
QDateTime UnixTimeToDateTime(qint64 seconds);
/// "-" + text + "-".
QString DashQuote(const QString &text);
/// A packed FAT date (year since 1980 << 9 | month << 5 | day); values below 512 are
/// Unix seconds. An invalid packed date gives an invalid date-time.
QDateTime PackedDateToDateTime(int value);
/// Checks a typed measurement of a kind (0..6); see the kinds in fileutils.cpp.
/// Answers -1 (rejected), 0 (accepted, text as previous) or 1 (accepted, text rewritten).
/// value gets the measurement in system units, unit the typed unit for kinds 0, 2 and 4.
int ValidateMeasureText(int kind, QString &text, const QString &previous, double &value, int &unit);
