/*
 * Computes the figures and short texts the optimisation report prints: sheet-area and piece
 * totals, a weight base, and a rounded price. It also turns coded job values into display texts or
 * language keys. priceText and percentText format through floatText or localeReal, so they print
 * with the locale's separator.
 */
#include "report/reports/ottimizzasummary.h"
#include "report/reports/localetexts.h"

#include "report/base/fileutils.h"

#include <cfenv>
#include <cmath>

namespace optreport {

namespace {

// The match is exact and case-sensitive. Both target-unit functions depend on it.
bool isPortUnit(const QString &unit)
{
    return unit == QLatin1String("WINCOM") || unit == QLatin1String("SERIAL");
}

} // namespace

JobTotals jobTotals(const std::vector<SheetUse> &sheets, const std::vector<PieceCount> &pieces)
{
    JobTotals totals;
    for (const SheetUse &s : sheets)
        totals.usedSheetsArea += s.used * s.area;
    for (const PieceCount &p : pieces) {
        totals.piecesUsed += p.used;
        totals.piecesRequired += p.required;
        // Widening before subtracting keeps the sum from overflowing int. The result is negative
        // when fewer pieces are used than required: used 3, required 5 adds -2.
        totals.piecesExceed += int64_t(p.used) - p.required;
    }
    return totals;
}

double weightBaseOfArea(double thickness, double area, double specificWeight)
{
    // Dividing area by 1e8 turns square tenths of a millimetre into square metres. For example,
    // thickness 180, area 1e8 and specific weight 7000 give 18 × 700 = 12600.
    return thickness * (area / 1e8) / 10 * specificWeight / 10;
}

QString percentText(double percent)
{
    return localeReal("%.2f", percent);
}

int jobStateCode(int state)
{
    return state == 0 ? 2 : 0;
}

QString crossCutTypeText(int crossCutType)
{
    switch (crossCutType) {
    case 1: return QStringLiteral("X");
    case 2: return QStringLiteral("Y");
    case 3: return QStringLiteral("XY");
    default: return QString();
    }
}

QString offcutKey(int kind)
{
    return kind == 1 ? QStringLiteral("NO") : QStringLiteral("YES");
}

QString rotationKey(int rotation)
{
    return rotation == 2 ? QStringLiteral("XY") : QStringLiteral("NO");
}

QString rackWithPriority(const QString &rack, int priority)
{
    const QString trimmed = rack.trimmed();
    // An empty rack, or a zero priority, returns just the trimmed rack.
    if (!trimmed.isEmpty() && priority != 0)
        return trimmed + QLatin1Char('/') + QString::number(priority);
    return trimmed;
}

QString blockRangeText(int block, int repetitions)
{
    // Using int64 keeps the last index from overflowing. Block 5 with 3 repetitions prints "[ 5 -
    // 7 ]".
    return QStringLiteral("[ %1 - %2 ]").arg(block).arg(int64_t(block) + repetitions - 1);
}

QString targetUnitText(const QString &unit, const QString &port)
{
    return isPortUnit(unit) ? port : unit;
}

QString targetUnitKind(const QString &unit)
{
    return isPortUnit(unit) ? unit.toLower() : QStringLiteral("path");
}

QString priceText(const QString &areaText, double pricePerUnit)
{
    bool ok = false;
    // The area is written with the locale's separator.
    const double area = StrToFloatAnySep(areaText.trimmed(), &ok);
    if (!ok)
        return floatText(0);
    // Half to even, as the platform's round-to-digit does.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(area * pricePerUnit * 1000.0) / 1000.0;
    // Restoring the saved mode leaves the rounding used by later code unchanged.
    std::fesetround(saved);
    return floatText(rounded);
}

QString floatText(double value)
{
    // Both +0 and -0 print as "0", so "%.15g" never shows "-0".
    if (value == 0)
        return QStringLiteral("0");
    return localeReal("%.15g", value);
}

} // namespace optreport
