#pragma once
// Display texts and typed input of field values that carry a unit of measure, a
// currency, a percentage, a coded enumeration or a label. Stored values are always in
// system units; the display unit comes from the record's unit field, its unit-system
// field, or the user's unit. Units and currencies come from the measure table.
#include "report/dictionary/fieldtypeex.h"

#include "platform/data/field.h"

#include <QString>
#include <QVariant>

namespace data { class DataSet; }

/// The dimension kind of a typed length (the kinds of ValidateMeasureText).
enum class tDimType {
    tFirstDim, tSecondDim, tFirstDimNoZero, tSecondDimNoZero, tFirstDimNegative,
    tSecondDimNegative, tWeightDim,
};

class IXFieldEx;

/// The field extension a field offers, or nullptr (a platform field).
IXFieldEx *FieldExOf(const data::Field *field);
/// The extended type of a field; ftOriginal for a platform field.
TFieldTypeEx DataTypeExOf(const data::Field *field);
/// The number as the measure formats write it: no grouping, that many decimals, the
/// locale's decimal separator.
QString MeasureNumberText(double value, int decimals);

/// The unit field (UM) of a field that offers the field extension, else nullptr.
data::Field *UnitFieldOf(const data::Field *field);
/// The unit-system field (UMGroup) of a field that offers the field extension.
data::Field *UnitSystemFieldOf(const data::Field *field);
/// The field of the same dataset tagged one above this one (none for tag 0).
data::Field *TagCompanionOf(const data::Field *field);
/// The unit system a field's value is shown in: the tag companion's, the unit-system
/// field's, or the user's unit.
int UMSystemOf(const data::Field *field);

// Display: an empty text for a missing field or a null value unless said otherwise.
QString FormatLinear(const data::Field *field);
QString FormatLinearUM(const data::Field *field);
/// Null shows as 0.
QString FormatWeight(const data::Field *field);
/// value × scale in the area unit; null value shows as 0, scale 0 counts as 1.
QString FormatArea(const data::Field *field, double scale);
/// "%4.2f%%" with the locale's decimal separator.
QString FormatPercent(const data::Field *field);
/// The amount with the currency's decimals (more when the value has them) and its text;
/// empty without a measure table.
QString FormatCurrency(const data::Field *field);
/// The value in its display unit with the unit text; unitField and systemField may be null.
QString FormatMeasure(const data::Field *field, const data::Field *unitField, const data::Field *systemField);
/// For ftUMFloat fields: by the unit's measure type, else as a length.
QString FormatUMValue(const data::Field *field);
/// The translated text of a job state, order state, material type or glass kind
/// (integer fields) or of a rotation code (string fields); empty for other types.
QString FormatEnumeration(const data::Field *field, TFieldTypeEx type);
/// The label of a stored value from the dictionary's list of the field; else the value.
QString LabelText(data::DataSet *dataSet, const data::Field *field, const QString &value);
/// The stored value of a label; empty when the text is not one of the labels.
QString LabelValue(data::DataSet *dataSet, const data::Field *field, const QString &text);

// Input: a blank text raises XelException(MSG_INPUT_MISS); a text that is no valid
// value raises XelException(MSG_INPUT_ERR). The result is stored in the field (its
// dataset is put in edit state when browsing).
/// Answers true when the text was accepted unchanged.
bool ParseLinear(data::Field *field, const QString &text, tDimType kind);
bool ParseWeight(data::Field *field, const QString &text);
/// The number in the user's area unit, stored divided by scale (0 counts as 1).
bool ParseArea(data::Field *field, const QString &text, double scale);
bool ParseCurrency(data::Field *field, const QString &text);
/// The number read with the locale's decimal separator; 0..100 unless ftUMPercOuter.
bool ParsePercent(data::Field *field, const QString &text);
/// False, storing nothing, when no unit row applies.
bool ParseMeasure(data::Field *field, const data::Field *unitField, data::Field *systemField, const QString &text);
bool ParseUMValue(data::Field *field, const QString &text, tDimType kind);
/// Stores the code of a translated enumeration text; an empty text stores null.
void ParseEnumeration(data::Field *field, TFieldTypeEx type, const QString &text);

/// The value rounded to the decimals of the field's currency (unchanged when none).
double RoundCurrency(const data::Field *field, double value);
