#pragma once
// The library's string field: record descriptions from the query's descriptors,
// rotation codes and labels.
#include "report/access/xfield.h"

#include <QPointer>

/// A string field whose extended type picks its display and input.
class TXStringField : public TXCustomField {
public:
    TXStringField(const QString &name, data::FieldType type = data::FieldType::ftString, int size = 20)
        : TXCustomField(name, type, size) {}

    /// A second name of the long display text.
    QString LookupQueryField() { return GetDisplayLongText(); }
    void SetLookupQueryField(const QString &text) { SetDisplayLongText(text); }

    /// The platform's lookup, remembered so GetFieldObject can apply it again.
    void SetLookupDataSet(data::DataSet *lookupDataSet, const QString &keyFields, const QString &lookupKeyFields,
                          const QString &resultField);
    data::DataSet *LookupDataSet() const { return m_lookup.dataSet; }
    /// Applies the remembered lookup again and answers the field.
    data::Field *GetFieldObject() override;

protected:
    QString getText(bool displayText) const override;
    void applyText(const QString &text) override;
    void AfterBind(IXDataSet &query, IXDictionary &dictionary) override;

private:
    struct Lookup {
        QPointer<data::DataSet> dataSet;
        QString keyFields, lookupKeyFields, resultField;
    } m_lookup;
    TDescriptorFxList *m_descriptors = nullptr;
};
