/*
 * A string field whose display and input depend on its extended type whenever UsesCustomText
 * holds. Descriptor fields show the last description from the descriptor list fetched in
 * AfterBind, rotation fields go through the enumeration format, and label fields map text through
 * LabelText and LabelValue. Lookup settings are kept in m_lookup so GetFieldObject can apply them
 * again.
 */
#include "report/access/xstringfield.h"
#include "report/access/fielddescriptor.h"
#include "report/access/fieldformat.h"

#include "platform/data/dataset.h"

using T = TFieldTypeEx;

void TXStringField::SetLookupDataSet(data::DataSet *lookupDataSet, const QString &keyFields,
                                     const QString &lookupKeyFields, const QString &resultField)
{
    // The lookup is remembered first; being a QPointer, a deleted lookup dataset turns null and
    // GetFieldObject then skips the reapply.
    m_lookup = {lookupDataSet, keyFields, lookupKeyFields, resultField};
    setLookup(lookupDataSet, keyFields, lookupKeyFields, resultField);
}

data::Field *TXStringField::GetFieldObject()
{
    if (m_lookup.dataSet)
        setLookup(m_lookup.dataSet, m_lookup.keyFields, m_lookup.lookupKeyFields, m_lookup.resultField);
    return this;
}

void TXStringField::AfterBind(IXDataSet &, IXDictionary &)
{
    // Descriptors are fetched only when the field's dataset supports IXDescriptorHost; a TXQuery
    // host hands back a null list.
    if (auto *host = data::supports<IXDescriptorHost>(static_cast<QObject *>(dataSet())))
        m_descriptors = host->GetDescriptors();
}

QString TXStringField::getText(bool displayText) const
{
    if (!UsesCustomText())
        return TXCustomField::getText(displayText);
    switch (DataTypeEx()) {
    case T::ftDescriptor:
        // With no description available, the ordinary text is shown.
        if (auto description = LastDescriptorDescription(m_descriptors))
            return *description;
        return TXCustomField::getText(displayText);
    case T::ftTipoRotaz:
        return FormatEnumeration(this, T::ftTipoRotaz);
    case T::ftLabelString:
        return LabelText(dataSet(), this, TXCustomField::getText(displayText));
    default:
        return TXCustomField::getText(displayText);
    }
}

void TXStringField::applyText(const QString &text)
{
    if (!UsesCustomText()) {
        TXCustomField::applyText(text);
        return;
    }
    switch (DataTypeEx()) {
    case T::ftDescriptor:
        // Descriptor text is display-only, so input is ignored.
        return;
    case T::ftTipoRotaz:
        ParseEnumeration(this, T::ftTipoRotaz, text);
        return;
    case T::ftLabelString: {
        const QString stored = LabelValue(dataSet(), this, text);
        // An empty stored value writes nothing, and the field keeps its old value.
        if (!stored.isEmpty())
            TXCustomField::applyText(stored);
        return;
    }
    default:
        TXCustomField::applyText(text);
    }
}
