#pragma once
// Figures and small texts of the full optimisation report that need no report engine:
// totals over the job's lists, the weight and price formulas, and coded values turned
// into the texts (or language keys) the report prints.
#include <QString>

#include <cstdint>
#include <vector>

namespace optreport {

/// One stock sheet format as the totals read it.
struct SheetUse {
    int used = 0;       ///< sheets used
    double area = 0;    ///< area of one sheet, square tenths of a millimetre
};

/// One piece position as the totals read it.
struct PieceCount {
    int required = 0;
    int used = 0;
};

/// Totals over the job's lists printed by the results band and the pieces header.
struct JobTotals {
    double usedSheetsArea = 0;   ///< sum of Used x Area, square tenths of a millimetre
    int64_t piecesUsed = 0;      ///< sum of Used
    int64_t piecesRequired = 0;  ///< sum of Required
    int64_t piecesExceed = 0;    ///< sum of Used - Required
};

JobTotals jobTotals(const std::vector<SheetUse> &sheets, const std::vector<PieceCount> &pieces);

/// The value handed to the support library's weight conversion for an area (square
/// tenths of a millimetre) of a job whose three thicknesses (tenths of a millimetre) add
/// up to thickness and whose specific weight is stored times 10.
double weightBaseOfArea(double thickness, double area, double specificWeight);

/// A percentage as the report prints it: two decimals, the locale's decimal separator.
QString percentText(double percent);

/// The code of the job-state text: State 0 (optimised) gives 2, any other state 0.
int jobStateCode(int state);

/// Cross-cut type 1 "X", 2 "Y", 3 "XY", other values empty.
QString crossCutTypeText(int crossCutType);

/// Language key of the offcut column: Kind 1 (a whole sheet) "NO", other kinds "YES".
QString offcutKey(int kind);

/// Key of the rotation text: Rotation 2 "XY", other values "NO".
QString rotationKey(int rotation);

/// Rack of a piece, blanks trimmed, followed by "/" and the priority when both are set.
QString rackWithPriority(const QString &rack, int priority);

/// "[ first - last ]" of the sheets cut with one layout.
QString blockRangeText(int block, int repetitions);

/// The machine's target unit as printed beside "TARGETUNIT": the port for "WINCOM" and
/// "SERIAL" units, otherwise the unit itself.
QString targetUnitText(const QString &unit, const QString &port);

/// The second target-unit text: the unit in lower case for "WINCOM" and "SERIAL",
/// otherwise "path".
QString targetUnitKind(const QString &unit);

/// The price of areaText (an area number in the user's unit, without unit word) at
/// pricePerUnit, rounded half to even to three decimals, as the report prints it.
/// A text that is no number prices 0.
QString priceText(const QString &areaText, double pricePerUnit);

/// A real as the report prints it with no format of its own: up to 15 significant digits,
/// the locale's decimal separator.
QString floatText(double value);

} // namespace optreport
