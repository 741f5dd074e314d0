#pragma once
// The library's float field: lengths, areas, weights, percentages, currencies and other
// measures shown in the record's or the user's unit and typed back in any unit.
#include "report/access/fieldformat.h"
#include "report/access/xfield.h"

/// A float field whose extended type picks its display and input.
class TXFloatField : public TXCustomField {
public:
    explicit TXFloatField(const QString &name, data::FieldType type = data::FieldType::ftFloat)
        : TXCustomField(name, type) {}

    /// The dimension kind used when parsing an ftUMFloat value.
    tDimType DIMsType() const { return m_dimsType; }
    void SetDIMsType(tDimType type) { m_dimsType = type; }

    /// Areas are rounded as their unit shows them, amounts to their currency's decimals.
    void setAsFloat(double value) override;

protected:
    QString getText(bool displayText) const override;
    void applyText(const QString &text) override;
    void AfterBind(IXDataSet &query, IXDictionary &dictionary) override;

private:
    tDimType m_dimsType = tDimType::tFirstDim;
};
