/*
 * Makes the library's float field display and accept values by its extended type. setAsFloat
 * rounds areas by their unit and amounts by their currency before storing; getText and applyText
 * send each type to a formatting or parsing routine, using the unit and unit-group companions for
 * plain measures. All of this happens only while the query uses custom fields; otherwise the base
 * field handles everything. After binding, AfterBind tags area, weight and unit fields with 1.
 */
#include "report/access/xfloatfield.h"
#include "report/access/measuretable.h"

using T = TFieldTypeEx;

namespace {

// The measures that share FormatMeasure and ParseMeasure with the unit and unit-group companions.
bool isPlainMeasure(T type)
{
    switch (type) {
    case T::ftUmLunghezza: case T::ftUmLunghezzaTempo: case T::ftUmLunghezzaTempo2: case T::ftUmPesoVolume:
    case T::ftUmPrezzoLunghezza: case T::ftUmPrezzoTempo: case T::ftUmTempo: case T::ftUmGiro:
    case T::ftUmGiroTempo: case T::ftUmTempo2: case T::ftUmVolume:
        return true;
    default:
        return false;
    }
}

} // namespace

void TXFloatField::AfterBind(IXDataSet &, IXDictionary &)
{
    // The field tagged 2 is then the unit-system companion of this one.
    switch (DataTypeEx()) {
    // Only these four types get tag 1; every other type keeps whatever tag it had.
    case T::ftUmArea: case T::ftUmPeso: case T::ftUMFloat: case T::ftUM:
        setTag(1);
        break;
    default:
        break;
    }
}

void TXFloatField::setAsFloat(double value)
{
    if (UsesCustomText()) {
        const T type = DataTypeEx();
        data::Field *um = const_cast<TXFloatField *>(this)->GetUM();
        // -1 stands for no unit, either because there is no companion or because its value is
        // null.
        const int unit = um && !um->isNull() ? um->asInteger() : -1;
        // Only areas and currency amounts are rounded; every other type is stored exactly as
        // given.
        if (type == T::ftUmArea)
            value = AreaRound(unit, value);
        else if (type == T::ftUmDivisa || type == T::ftUmDivisaCalc)
            value = RoundCurrency(this, value);
    }
    TXCustomField::setAsFloat(value);
}

QString TXFloatField::getText(bool displayText) const
{
    if (!UsesCustomText())
        return TXCustomField::getText(displayText);
    auto *self = const_cast<TXFloatField *>(this);
    const T type = DataTypeEx();
    if (isPlainMeasure(type))
        return FormatMeasure(this, self->GetUM(), self->GetUMGroup());
    switch (type) {
    // Perimeters are shown without the companions but parsed through ParseMeasure with them.
    case T::ftUmPerimetro: return FormatLinearUM(this);
    case T::ftUmArea: return FormatArea(this, 1);
    case T::ftUmPeso: return FormatWeight(this);
    case T::ftUmPerc: case T::ftUMPercOuter: return FormatPercent(this);
    case T::ftUmDivisa: case T::ftUmDivisaCalc: return FormatCurrency(this);
    case T::ftUMFloat: return FormatUMValue(this);
    default: return TXCustomField::getText(displayText);
    }
}

void TXFloatField::applyText(const QString &text)
{
    if (!UsesCustomText()) {
        TXCustomField::applyText(text);
        return;
    }
    const T type = DataTypeEx();
    if (isPlainMeasure(type) || type == T::ftUmPerimetro) {
        ParseMeasure(this, GetUM(), GetUMGroup(), text);
        return;
    }
    switch (type) {
    case T::ftUmArea: ParseArea(this, text, 1); break;
    case T::ftUmPeso: ParseWeight(this, text); break;
    case T::ftUmPerc: case T::ftUMPercOuter: ParsePercent(this, text); break;
    case T::ftUmDivisa: case T::ftUmDivisaCalc: ParseCurrency(this, text); break;
    // The stored dimension kind, tFirstDim unless set, decides how an ftUMFloat text is read.
    case T::ftUMFloat: ParseUMValue(this, text, m_dimsType); break;
    default: TXCustomField::applyText(text); break;
    }
}
