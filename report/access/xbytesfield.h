#pragma once
// The library's bytes field: record identifiers shown as GUID texts.
#include "report/access/xfield.h"

/// A bytes field; ftUniqueID and ftUniqueLookupID values show as GUIDs, ftID ignores input.
class TXBytesField : public TXCustomField {
public:
    TXBytesField(const QString &name, data::FieldType type = data::FieldType::ftBytes, int size = 16)
        : TXCustomField(name, type, size) {}

    /// True at creation: 16 identifier bytes show as "{...}".
    bool TreatAsGUID() const { return m_treatAsGuid; }
    void SetTreatAsGUID(bool on) { m_treatAsGuid = on; }

protected:
    QString getText(bool displayText) const override;
    void applyText(const QString &text) override;

private:
    bool m_treatAsGuid = true;
};
