/*
 * Each record line pairs a field name with a value holder it owns, and lookups scan the lines one
 * by one with case ignored. LoadFromDataSet copies a dataset's fields in through SetValue.
 * SaveToDataSet writes them back through IndexOf and GetValueAt. Both directions compare values
 * with VarEquals, so an unchanged value is neither marked as modified nor written to the dataset.
 */
#include "report/dictionary/recordbuffer.h"

#include "report/base/variantutils.h"

namespace {
QVariant nullValue()
{
    // The missing value is a QVariant holding nullptr, not an invalid QVariant.
    return QVariant::fromValue(nullptr);
}
} // namespace

std::unique_ptr<PVariant> NewPVariant(const QVariant &value)
{
    return std::make_unique<PVariant>(PVariant{value});
}

QVariant PVariantValue(const PVariant *holder)
{
    return holder ? holder->value : nullValue();
}

void SetPVariantValue(PVariant *holder, const QVariant &value)
{
    if (holder)
        holder->value = value;
}

QString TXelRecord::Strings(int index) const
{
    return index >= 0 && index < Count() ? m_lines[index].name : QString();
}

int TXelRecord::IndexOf(const QString &name) const
{
    // The scan stops at the first match, so an earlier line hides later ones of the same name;
    // with lines "Id" and "ID", IndexOf("id") answers 0.
    for (int i = 0; i < Count(); ++i)
        if (m_lines[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TXelRecord::SetValue(const QString &name, const QVariant &value)
{
    const int index = IndexOf(name);
    if (index >= 0) {
        SetValueAt(index, value);
        return;
    }
    // A new line always sets the modified bit, even when its value is Null.
    m_lines.push_back({name, NewPVariant(value)});
    m_modified |= ModifiedValue;
}

void TXelRecord::SetValueAt(int index, const QVariant &value)
{
    if (index < 0 || index >= Count())
        return;
    PVariant *holder = m_lines[index].holder.get();
    // An equal value returns here, so the modified bit only records real changes; storing 5 over a
    // held 5 leaves the bit as it was.
    if (VarEquals(PVariantValue(holder), value))
        return;
    SetPVariantValue(holder, value);
    m_modified |= ModifiedValue;
}

QVariant TXelRecord::GetValueAt(int index) const
{
    return index >= 0 && index < Count() ? PVariantValue(m_lines[index].holder.get()) : nullValue();
}

void TXelRecord::LoadFromDataSet(const data::DataSet &dataSet)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const data::Field &field = dataSet.field(i);
        SetValue(field.fieldName(), field.value().toQVariant());
    }
}

void TXelRecord::SaveToDataSet(data::DataSet &dataSet) const
{
    dataSet.edit();
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        data::Field &field = dataSet.field(i);
        const int index = IndexOf(field.fieldName());
        // Calculated and lookup values are the dataset's own to make.
        if (index < 0 || field.fieldKind() != data::FieldKind::fkData)
            continue;
        QVariant value = GetValueAt(index);
        // An invalid variant or an empty string is written as Null, so an empty text held over a
        // Null field causes no write.
        if (!value.isValid() || (value.metaType() == QMetaType::fromType<QString>() && value.toString().isEmpty()))
            value = nullValue();
        QVariant current = field.value().toQVariant();
        // An unassigned field counts as Null, as the dataset reads it back.
        if (!current.isValid())
            current = nullValue();
        if (!VarEquals(current, value))
            field.setValue(data::Variant(value));
    }
}
