/*
 * Turns text typed into report fields into stored values: linear and weight measures, areas,
 * currencies, percentages, unit-of-measure values and enumeration codes. Each public parser
 * refuses blank text first, reads the number through the measure helpers or the measure table, and
 * writes through store, which puts a browsing dataset into edit before the field is set.
 * ParseUMValue picks a parser from the type of the unit row named by the field's unit field, and
 * falls back to ParseLinear. Unreadable input throws XelException with the input-error message;
 * the bool each parser answers is its own.
 */
#include "report/access/fieldformat.h"
#include "report/access/measuretable.h"

#include "report/base/enumtexts.h"
#include "report/base/fileutils.h"
#include "report/base/messages.h"
#include "report/base/umlib.h"
#include "report/dictionary/datalayerinterfaces.h"

#include "platform/data/dataset.h"

#include <QLocale>

#include <cmath>

namespace {

// Shared exit for any text that cannot be read; it never returns, so callers need no value after
// it.
[[noreturn]] void inputError()
{
    throw XelException(MSG_INPUT_ERR, QString());
}

// Blank input is refused before anything is read.
void requireText(const QString &text)
{
    if (text.trimmed().isEmpty())
        throw XelException(MSG_INPUT_MISS, QString());
}

// A field is written only while its dataset edits; a browsing one starts editing.
void editFor(data::Field *field)
{
    // A field with no dataset, or a dataset in any state other than Browse, is written as it
    // stands.
    data::DataSet *ds = field ? field->dataSet() : nullptr;
    if (ds && ds->state() == data::DataSetState::Browse)
        ds->edit();
}

void store(data::Field *field, double value)
{
    editFor(field);
    field->setAsFloat(value);
}

double numberOf(const QString &text)
{
    bool ok = true;
    const double n = StrToFloatAnySep(text.trimmed(), &ok);
    // A result that is not finite is refused as well as one the reader rejects, so an overflowing
    // number never reaches a field.
    if (!ok || !std::isfinite(n))
        inputError();
    return n;
}

QString withoutText(QString text, const QString &remove)
{
    // An empty remove text is skipped; otherwise every occurrence is cut regardless of case, e.g.
    // "12 Ab" with "ab" gives "12".
    if (!remove.isEmpty())
        text.remove(remove, Qt::CaseInsensitive);
    return text.trimmed();
}

std::optional<measure::Row> displayRow(int base, int type)
{
    // The display row of the given base is preferred; base 0 is the fallback for that type.
    if (auto row = FindMeasureRow(measure::kDisplayIndex, {base, type, true}))
        return row;
    return FindMeasureRow(measure::kDisplayIndex, {0, type, true});
}

} // namespace

bool ParseLinear(data::Field *field, const QString &text, tDimType kind)
{
    requireText(text);
    int system = UMSystemOf(field);
    QString typed = text;
    double value = 0;
    const int answer = ValidateMeasureText(int(kind), typed, field->displayText(), value, system);
    // Answer -1 is refused, 1 stores the value, and only 0 makes the result true.
    if (answer == -1)
        inputError();
    if (answer == 1) {
        store(field, value);
        // Only first-dimension kinds also record the unit system, in the tag companion or else in
        // the unit-system field; with neither, nothing more is written.
        if (kind == tDimType::tFirstDim || kind == tDimType::tFirstDimNoZero) {
            data::Field *companion = TagCompanionOf(field);
            if (!companion)
                companion = UnitSystemFieldOf(field);
            if (companion) {
                editFor(companion);
                companion->setAsInteger(system);
            }
        }
    }
    return answer == 0;
}

bool ParseWeight(data::Field *field, const QString &text)
{
    requireText(text);
    QString typed = text;
    double value = 0;
    int unit = GetDefaultUM();
    const int answer = ValidateMeasureText(int(tDimType::tWeightDim), typed, field->displayText(), value, unit);
    if (answer == -1)
        inputError();
    if (answer == 1)
        store(field, value);
    return answer == 0;
}

bool ParseArea(data::Field *field, const QString &text, double scale)
{
    requireText(text);
    QString rest = text.trimmed();
    bool ok = true;
    // This only tests whether the whole text is a number; when it is not, the default area unit
    // text is stripped before reading.
    StrToFloatAnySep(rest, &ok);
    if (!ok)
        rest = withoutText(rest, GetUMAreaText(GetDefaultUM()));
    store(field, AreaToSysUM(GetDefaultUM(), numberOf(rest)));
    // A stored null is read as 1, and a scale of 0 divides by 1; e.g. a stored 30 with scale 3
    // becomes 10.
    const double stored = field->isNull() ? 1 : field->asFloat();
    field->setAsFloat(stored / (scale == 0 ? 1 : scale));
    return false;
}

bool ParseCurrency(data::Field *field, const QString &text)
{
    requireText(text);
    QString post;
    // The suffix comes from the field's unit field when there is one, else from the default
    // currency row.
    if (const data::Field *unit = UnitFieldOf(field)) {
        post = CurrencyPost(unit->value().toQVariant());
    } else {
        try {
            if (const auto row = FindMeasureRow(measure::kDefaultCurrencyIndex, {true}))
                post = row->post;
        } catch (const std::exception &) {
            // No default currency: the text is read as it is.
        }
    }
    // The suffix is cut out before reading, e.g. with suffix "x" the text "12x" is read as 12.
    store(field, numberOf(withoutText(text, post)));
    return true;
}

bool ParsePercent(data::Field *field, const QString &text)
{
    requireText(text);
    QString rest = text;
    // Every % sign is removed, so "50 %" reads as 50 and a lone "%" stores 0.
    rest.remove(u'%');
    rest = rest.trimmed();
    double value = 0;
    if (!rest.isEmpty()) {
        bool ok = false;
        // Unlike the other parsers, this reads with the default locale's separators.
        value = QLocale().toDouble(rest, &ok);
        if (!ok || !std::isfinite(value))  // the locale reads "inf" and "nan" too
            inputError();
    }
    IXFieldEx *ex = FieldExOf(field);
    // The 0 to 100 range holds when the field has no extended interface or is of ftUmPerc type;
    // other extended types take any finite value.
    const bool limited = !ex || ex->GetDataTypeEx() == TFieldTypeEx::ftUmPerc;
    if (limited && (value < 0 || value > 100))
        inputError();
    store(field, value);
    return true;
}

bool ParseMeasure(data::Field *field, const data::Field *unitField, data::Field *systemField, const QString &text)
{
    requireText(text);
    // A null system field counts as system 0; with no system field the default unit system is
    // used.
    const int system = systemField ? (systemField->isNull() ? 0 : systemField->asInteger()) : GetDefaultUM();
    const bool fractions = GetUMDecFracText(system) == QLatin1String("F");
    const int base = UMBaseCode(system);
    // With a unit field the type comes from that unit's row, so the field's own type is not read.
    const int measureType = unitField ? -1 : MeasureTypeOf(DataTypeExOf(field));
    const bool unitValue = unitField && !unitField->isNull();
    // With neither a unit value nor a known type there is nothing to read against, and false
    // leaves the field untouched.
    if (!unitValue && measureType < 0)
        return false;

    std::optional<measure::Row> row;
    if (unitValue) {
        row = FindMeasureRow(measure::kIdIndex, {unitField->asInteger()});
        if (row) {
            // The unit's own row is replaced by the display row of its type in the current base
            // when one exists.
            if (auto display = displayRow(base, row->type))
                row = display;
        }
    } else {
        const int typedUnit = UnitIdOfText(text, measureType);
        // -1 means the text names no unit of that type, so the base's display unit is assumed; a
        // named unit instead moves the system field to that unit's system.
        if (typedUnit == -1) {
            row = displayRow(base, measureType);
        } else {
            row = FindMeasureRow(measure::kIdIndex, {typedUnit});
            if (row && systemField && (systemField->isNull() || systemField->asInteger() != row->system)) {
                editFor(systemField);
                systemField->setAsInteger(row->system);
            }
        }
    }
    if (!row)
        return false;

    // A comma becomes a point before reading, e.g. "2,5 post" gives "2.5".
    const QString rest = withoutText(text, row->post).replace(u',', u'.');
    double number = 0;
    // Only lengths and perimeters in a fraction system go through CnvDimToSysUM, which signals
    // failure by setting unit to -1.
    if (fractions && (row->type == measure::Length || row->type == measure::Perimeter)) {
        int unit = system;
        CnvDimToSysUM(rest, number, unit);
        if (unit == -1)
            inputError();
    } else {
        // A text that is no number is refused rather than stored as 0.
        number = numberOf(rest) * row->factor;
    }

    // The weight check reads the number as a text in the default input unit.
    QString weightText = MeasureNumberText(number / (row->factor == 0 ? 1 : row->factor), row->decimals)
                         + u' ' + row->post;
    // For a unit that is not its system's default, or outside the base, the text is rebuilt in
    // that system's default unit, e.g. 25 with a default factor of 5 is written as 5.
    if (!row->defaultSN || row->system != base) {
        if (auto sn = FindMeasureRow(measure::kSnIndex, {row->system, row->type, true})) {
            const double shown = sn->id != row->id && sn->factor != 0 ? number / sn->factor : number;
            weightText = MeasureNumberText(shown, sn->decimals) + u' ' + sn->post;
        }
    }
    // second is the type's factor in the base system; it applies only to percentages and the
    // default branch and stays 1 within the base.
    double second = 1;
    if (row->system != base) {
        if (auto inBase = FindMeasureRow(measure::kTypeIdIndex, {row->type, base}))
            second = inBase->factor;
    }

    switch (row->type) {
    // These types store the converted number directly; weight is read once more from its text.
    case measure::Length: case measure::Area: case measure::Perimeter:
        store(field, number);
        break;
    case measure::Weight: {
        double weight = 0;
        int unit = system;
        if (ValidateMeasureText(int(tDimType::tWeightDim), weightText, field->displayText(), weight, unit) == -1)
            inputError();
        store(field, weight);
        break;
    }
    case measure::Percentage:
        // The range is checked after the base factor is applied, on the value that is stored.
        if (number * second < 0 || number * second > 100)
            inputError();
        store(field, number * second);
        break;
    default:
        store(field, number * second);
        break;
    }
    return true;
}

bool ParseUMValue(data::Field *field, const QString &text, tDimType kind)
{
    requireText(text);
    const data::Field *unit = UnitFieldOf(field);
    std::optional<measure::Row> row;
    // A null unit, or an id with no row, falls back to linear reading.
    if (unit && !unit->isNull())
        row = FindMeasureRow(measure::kIdIndex, {unit->asInteger()});
    if (!unit || !row)
        return ParseLinear(field, text, kind);
    switch (row->type) {
    case measure::Length: return ParseLinear(field, text, kind);
    case measure::Area: return ParseArea(field, text, 1);
    case measure::Weight: return ParseWeight(field, text);
    case measure::Currency: return ParseCurrency(field, text);
    // Types without a parser of their own go to ParseMeasure with the unit and unit-system fields.
    default: return ParseMeasure(field, unit, UnitSystemFieldOf(field), text);
    }
}

void ParseEnumeration(data::Field *field, TFieldTypeEx type, const QString &text)
{
    // Editing starts even for a type that is not handled, which then changes nothing.
    editFor(field);
    if (text.isEmpty()) {
        field->clear();
        return;
    }
    bool ok = true;
    int code = 0;
    switch (type) {
    case TFieldTypeEx::ftStatoCom: code = TextToJobState(text, &ok); break;
    case TFieldTypeEx::ftStatoOrd: code = TextToOrderState(text, &ok); break;
    case TFieldTypeEx::ftTipoVetro: code = TextToGlassType(text, &ok); break;
    case TFieldTypeEx::ftTipoMat:
        code = TextToMatType(text);
        // An unknown material text clears the field instead of being refused.
        if (code == -1) {
            field->clear();
            return;
        }
        break;
    case TFieldTypeEx::ftTipoRotaz: {
        QString rotation;
        // The rotation is stored as the converted string, with no check.
        TextToRotation(text, rotation);
        field->setAsString(rotation);
        return;
    }
    default:
        return;
    }
    // An unknown text would store the valid code 0.
    if (!ok)
        inputError();
    field->setAsInteger(code);
}
