#pragma once
// Unit-of-measure texts: the thin layer over the support library's units and
// conversions through which the library and its reports format lengths, areas and
// weights. A unit is the support library's unit index (corlith_units.h); lengths are
// in millimetres, areas in square metres, weights in kilograms.
#include <QString>

#include <optional>

/// Length text: the support library's conversion, leading blanks removed. flag 1 adds
/// the unit word. A bad unit gives an empty text.
void CnvDimFromSysUM(int mode, int unit, int flag, QString &text, double value);
/// The same as CnvDimFromSysUM.
void CnvDimFromSysUM2(int mode, int unit, int flag, QString &text, double value);
/// Weight text in the unit's weight unit, leading blanks removed.
void CnvWeightFromSysUM(int mode, int unit, int flag, QString &text, double value);
/// Area text: FormatAreaValue, and with WithUnit 1 a blank and the area unit word;
/// leading blanks removed. mode is not used.
void CnvAreaFromSysUM(int mode, int unit, int WithUnit, QString &text, double value);
/// The same as CnvAreaFromSysUM.
void CnvAreaFromSysUM2(int mode, int unit, int WithUnit, QString &text, double value);
/// Long length (value in millimetres) in the unit's long-length unit, "%8.2f" with
/// WithUnit other than 1, "%8.2f %s" with its unit word with 1; padded, not trimmed.
/// A unit whose length factor is 0 leaves text untouched. mode is not used.
void CnvLinearFromSysUM(int mode, int unit, int WithUnit, QString &text, double value);
/// Parses a typed length: value in millimetres, unit the typed unit (-1: invalid text).
void CnvDimToSysUM(const QString &text, double &value, int &unit, int extra = 0);
/// Parses a typed weight: value in kilograms, unit the typed unit (-1: invalid text).
void CnvWeightToSysUM(const QString &text, double &value, int &unit, int extra = 0);

/// Shortcuts of the reports: mode 1 and the unit word.
void FormatLengthUM(int unit, QString &text, double value);
void FormatLinearUM(int unit, QString &text, double value);
void FormatAreaUM(int unit, QString &text, double value);
void FormatWeightUM(int unit, QString &text, double value);

/// The area number in the unit's format, without unit word. The support library's
/// format must hold exactly one floating-point conversion and no other; any other
/// format is not used and "%.2f" stands in (logged).
QString FormatAreaValue(int unit, double value);
/// The value formatted with a C format that holds exactly one floating-point
/// conversion (flags, width and precision allowed, "%%" literal); nullopt for any
/// other format.
std::optional<QString> FormatOneReal(const QString &format, double value);
/// The format with the "l" of its first "lf" removed.
QString StripLongFormat(const QString &format);
/// value / the unit's area factor; 0 when the factor is 0.
double AreaFromSysUM(int unit, double value);
/// value * the unit's area factor.
double AreaToSysUM(int unit, double value);
double GetAreaFactor(int unit);
double GetLengthFactor(int unit);

/// The user's unit (the support library's GetUMDef).
int GetDefaultUM();
QString GetUMLinearText(int unit);
QString GetUMAreaText(int unit);
QString GetUMWeightText(int unit);
QString GetUMLengthText(int unit);
/// "D" (decimal) or "F" (fractional).
QString GetUMDecFracText(int unit);
/// The unit of a code ("MM"); -1 when none.
int UMIndexOf(const QString &name);
/// The linear unit word of the unit with that index's description; empty when none.
QString UMLinearTextOfIndex(int index);
/// code below 100 as it is, else code - 100.
int UMBaseCode(int code);
/// The text without its last blank and what follows; unchanged without a blank.
QString RemoveLastWord(const QString &text);
