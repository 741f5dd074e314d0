/*
 * Formats field values for display according to their extended type, unit of measure or currency,
 * using the measure table and the unit conversion helpers. Helpers find a field's IXFieldEx
 * through dynamic_cast, its unit and unit-system fields, and its tag companion; UMSystemOf chooses
 * the unit system from these in turn. FormatUMValue dispatches on the unit row's measure type to
 * the length, area, weight, currency or generic measure formatter. FormatMeasure picks the row for
 * the base system and its display unit, then divides the stored value by that row's factor.
 * Numbers get the locale's decimal separator through localeDecimals.
 */
#include "report/access/fieldformat.h"
#include "report/access/measuretable.h"

#include "report/base/enumtexts.h"
#include "report/base/umlib.h"
#include "report/dictionary/datalayerinterfaces.h"
#include "report/dictionary/fields.h"
#include "report/dictionary/valueeditors.h"

#include "platform/data/dataset.h"

#include <QLocale>

#include <cmath>

namespace {

QString localeDecimals(QString text)
{
    // Every '.' is replaced. The texts passed in carry no grouping, so the only dot is the decimal
    // point: "3.50" becomes "3,50" in a comma locale.
    const QString dp = QLocale().decimalPoint();
    if (dp != QLatin1String("."))
        text.replace(u'.', dp);
    return text;
}

bool isOpen(const data::Field *field)
{
    // A unit field counts only while its dataset is active.
    return field && field->dataSet() && field->dataSet()->isActive();
}

// The value or 0 for null.
double valueOr0(const data::Field *field)
{
    return field->isNull() ? 0.0 : field->asFloat();
}

// The fixed text the currency format gives: rounded to 8 significant digits first.
QString fixedText(double value, int decimals)
{
    // Rounding to 8 significant digits first removes binary noise: 0.1 + 0.2 gives "0.3", then
    // "0.30" with 2 decimals.
    const double rounded = QString::number(value, 'g', 8).toDouble();
    return localeDecimals(QString::number(rounded, 'f', decimals));
}

std::optional<measure::Row> defaultCurrency()
{
    try {
        // Any std::exception from the lookup counts as having no default currency.
        return FindMeasureRow(measure::kDefaultCurrencyIndex, {true});
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

const TDSListEditor *labelList(data::DataSet *dataSet, const data::Field *field)
{
    IXDataSet *query = data::supports<IXDataSet>(static_cast<QObject *>(dataSet));
    IXDictionary *dictionary = query ? query->GetDictionary() : nullptr;
    TDSField *entry = dictionary ? dictionary->FindField(0, field->fieldName()) : nullptr;
    // Only fields the dictionary edits as a list (etList) have labels.
    if (!entry || entry->EditType() != TDSEditType::etList)
        return nullptr;
    return dynamic_cast<const TDSListEditor *>(entry->ValueEditor());
}

} // namespace

IXFieldEx *FieldExOf(const data::Field *field)
{
    // nullptr for a null field or one that does not implement IXFieldEx.
    return dynamic_cast<IXFieldEx *>(const_cast<data::Field *>(field));
}

TFieldTypeEx DataTypeExOf(const data::Field *field)
{
    IXFieldEx *ex = FieldExOf(field);
    return ex ? ex->GetDataTypeEx() : TFieldTypeEx::ftOriginal;
}

QString MeasureNumberText(double value, int decimals)
{
    // Negative decimals count as 0.
    return localeDecimals(QString::number(value, 'f', std::max(decimals, 0)));
}

data::Field *UnitFieldOf(const data::Field *field)
{
    IXFieldEx *ex = FieldExOf(field);
    return ex ? ex->GetUM() : nullptr;
}

data::Field *UnitSystemFieldOf(const data::Field *field)
{
    IXFieldEx *ex = FieldExOf(field);
    return ex ? ex->GetUMGroup() : nullptr;
}

data::Field *TagCompanionOf(const data::Field *field)
{
    // Tag 0 means no companion. For tag 4, the first field tagged 5 is the answer.
    if (!field || field->tag() == 0 || !field->dataSet())
        return nullptr;
    const data::DataSet &ds = *field->dataSet();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        if (ds.field(i).tag() == field->tag() + 1)
            return &ds.field(i);
    }
    return nullptr;
}

int UMSystemOf(const data::Field *field)
{
    // The companion's value comes first, then the unit-system field, then the user's default. A
    // null value at either step falls through to the next.
    if (const data::Field *companion = TagCompanionOf(field); companion && !companion->isNull())
        return companion->asInteger();
    if (const data::Field *group = UnitSystemFieldOf(field); group && !group->isNull())
        return group->asInteger();
    return GetDefaultUM();
}

QString FormatLinear(const data::Field *field)
{
    QString text;
    // Linear formats skip a null value, while weight and area below show null as 0.
    if (field && !field->isNull())
        CnvDimFromSysUM(1, UMSystemOf(field), 1, text, field->asFloat());
    return text;
}

QString FormatLinearUM(const data::Field *field)
{
    QString text;
    if (field && !field->isNull())
        CnvLinearFromSysUM(1, UMSystemOf(field), 1, text, field->asFloat());
    return text;
}

QString FormatWeight(const data::Field *field)
{
    QString text;
    if (field)
        CnvWeightFromSysUM(1, UMSystemOf(field), 1, text, valueOr0(field));
    return text;
}

QString FormatArea(const data::Field *field, double scale)
{
    QString text;
    if (field)
        CnvAreaFromSysUM(1, UMSystemOf(field), 1, text, valueOr0(field) * (scale == 0 ? 1 : scale));
    return text;
}

QString FormatPercent(const data::Field *field)
{
    if (!field || field->isNull())
        return QString();
    return localeDecimals(QString::asprintf("%4.2f%%", field->asFloat()));
}

QString FormatCurrency(const data::Field *field)
{
    // Without a measure table even a value gives an empty text.
    if (!field || field->isNull() || !MeasureTable())
        return QString();
    const double value = field->asFloat();
    const TFieldTypeEx type = DataTypeExOf(field);
    const data::Field *unit = UnitFieldOf(field);
    if (isOpen(unit)) {
        int decimals = 0;
        // For other types the unit gives 0 decimals, so only DecimalsNeeded applies.
        if (type == TFieldTypeEx::ftUmDivisa)
            decimals = CurrencyDecimals(unit->value().toQVariant());
        else if (type == TFieldTypeEx::ftUmDivisaCalc)
            decimals = CurrencyCalcDecimals(unit->value().toQVariant());
        // Never fewer decimals than DecimalsNeeded reports for the value.
        decimals = std::max(decimals, DecimalsNeeded(value));
        return fixedText(value, decimals) + u' ' + CurrencyPost(unit->value().toQVariant());
    }
    const auto row = defaultCurrency();
    // Without a default currency: 15 significant digits and no currency text.
    if (!row)
        return localeDecimals(QString::number(value, 'g', 15));
    int decimals = type == TFieldTypeEx::ftUmDivisaCalc ? CurrencyCalcDecimals(row->id) : CurrencyDecimals(row->id);
    decimals = std::max(decimals, DecimalsNeeded(value));
    return fixedText(value, decimals) + u' ' + row->post;
}

QString FormatMeasure(const data::Field *field, const data::Field *unitField, const data::Field *systemField)
{
    if (!field)
        return QString();
    const double value = valueOr0(field);
    // A system field that is present but null gives system 0, not the user's default.
    const int system = systemField ? (systemField->isNull() ? 0 : systemField->asInteger()) : GetDefaultUM();
    const bool fractions = GetUMDecFracText(system) == QLatin1String("F");
    const int base = UMBaseCode(system);
    // The measure type comes from the extended type only when there is no unit field; a unit field
    // sets it to -1.
    const int type = unitField ? -1 : MeasureTypeOf(DataTypeExOf(field));
    const bool unitValue = unitField && !unitField->isNull();
    // plain is empty for null, while the unit path below shows null as 0 through valueOr0.
    const QString plain = field->isNull() ? QString() : localeDecimals(QString::number(value, 'g', 15));
    if (!unitValue && type < 0)
        return plain;

    // With a unit value the row is found by its id; otherwise by kSnIndex with the measure type.
    std::optional<measure::Row> row = unitValue ? FindMeasureRow(measure::kIdIndex, {unitField->asInteger()})
                                                : FindMeasureRow(measure::kSnIndex, {0, type, true});
    if (!row)
        return plain;
    // When the system's decimal/fraction text is "F", lengths and perimeters are written by
    // CnvDimFromSysUM in the base system, without the row's unit text.
    if (fractions && (row->type == measure::Length || row->type == measure::Perimeter)) {
        QString text;
        CnvDimFromSysUM(1, base, 1, text, value);
        return text;
    }
    // A row of another system is swapped for the row of the same type in the base system, when one
    // exists.
    if (row->system != base) {
        if (auto inBase = FindMeasureRow(measure::kTypeIdIndex, {row->type, base}))
            row = inBase;
    }
    int decimals = row->decimals;
    // The display unit replaces the row's: the stored value is in system units, so
    // only the unit finally shown divides it.
    if (row->system != base || !row->defaultDisplay) {
        if (auto display = FindMeasureRow(measure::kDisplayIndex, {base, row->type, true})) {
            // A different display row brings its own decimals.
            if (display->id != row->id)
                decimals = display->decimals;
            row = display;
        }
    }
    // Factor 0 counts as 1. For example 2500 with factor 1000 shows as 2.5.
    const double shown = value / (row->factor == 0 ? 1 : row->factor);
    // Only currency rows raise the decimals to what the shown value needs.
    if (row->type == measure::Currency)
        decimals = std::max(decimals, DecimalsNeeded(shown));
    return MeasureNumberText(shown, decimals) + u' ' + row->post;
}

QString FormatUMValue(const data::Field *field)
{
    if (!field)
        return QString();
    const data::Field *unit = UnitFieldOf(field);
    // A field without a unit field, or without the extension, is shown as a length.
    if (!unit)
        return FormatLinear(field);
    std::optional<measure::Row> row;
    // A null unit finds no row, so it too falls back to a length.
    if (!unit->isNull())
        row = FindMeasureRow(measure::kIdIndex, {unit->asInteger()});
    if (!row)
        return FormatLinear(field);
    switch (row->type) {
    case measure::Length: return FormatLinear(field);
    case measure::Area: return FormatArea(field, 1);
    case measure::Weight: return FormatWeight(field);
    case measure::Currency: return FormatCurrency(field);
    // Other measure types go to the generic formatter with the field's unit-system field.
    default: return FormatMeasure(field, unit, UnitSystemFieldOf(field));
    }
}

QString FormatEnumeration(const data::Field *field, TFieldTypeEx type)
{
    QString text;
    if (!field || field->isNull())
        return text;
    switch (type) {
    case TFieldTypeEx::ftStatoCom: JobStateToText(field->asInteger(), text); break;
    case TFieldTypeEx::ftStatoOrd: OrderStateToText(field->asInteger(), text); break;
    case TFieldTypeEx::ftTipoMat: MatTypeToText(field->asInteger(), text); break;
    case TFieldTypeEx::ftTipoVetro: GlassTypeToText(field->asInteger(), text); break;
    // Rotation codes are read as strings; the other kinds are read as integers.
    case TFieldTypeEx::ftTipoRotaz: RotationToText(field->asString(), text); break;
    default: break;
    }
    return text;
}

QString LabelText(data::DataSet *dataSet, const data::Field *field, const QString &value)
{
    const TDSListEditor *list = field ? labelList(dataSet, field) : nullptr;
    // Values and Items are parallel lists, and the index is checked against Items. With Values
    // ["1", "2"] and Items ["Yes", "No"], "2" gives "No".
    const qsizetype at = list ? list->Values.indexOf(value) : -1;
    return at >= 0 && at < list->Items.size() ? list->Items.at(at) : value;
}

QString LabelValue(data::DataSet *dataSet, const data::Field *field, const QString &text)
{
    const TDSListEditor *list = field ? labelList(dataSet, field) : nullptr;
    const qsizetype at = list ? list->Items.indexOf(text) : -1;
    // A text that is not a label gives an empty value, not the text.
    return at >= 0 && at < list->Values.size() ? list->Values.at(at) : QString();
}

double RoundCurrency(const data::Field *field, double value)
{
    const bool calc = DataTypeExOf(field) == TFieldTypeEx::ftUmDivisaCalc;
    int decimals = 0;
    // A unit field is used even when null, and the default currency is then not consulted.
    if (const data::Field *unit = UnitFieldOf(field)) {
        const QVariant id = unit->value().toQVariant();
        decimals = calc ? CurrencyCalcDecimals(id) : CurrencyDecimals(id);
    } else if (const auto row = defaultCurrency()) {
        decimals = calc ? CurrencyCalcDecimals(row->id) : CurrencyDecimals(row->id);
    } else {
        // With no unit field and no default currency the value stays as it is.
        return value;
    }
    const double scale = std::pow(10.0, decimals);
    // With 2 decimals, 3.14159 becomes round(314.159) / 100 = 3.14.
    return std::round(value * scale) / scale;
}
