/*
 * Gives the library's field classes their shared behaviour and picks which class a column gets. A
 * field finds its query through the dataset's IXDataSet interface; only when that query uses
 * custom fields does it bind to the query's dictionary, which may assign the extended type, after
 * which each subclass finishes in AfterBind. Binding happens either through an explicit Loaded
 * call or lazily the first time UsesCustomText is asked. CreateXField maps column types onto the
 * subclasses.
 */
#include "report/access/xfield.h"
#include "report/access/xbooleanfield.h"
#include "report/access/xbytesfield.h"
#include "report/access/xfloatfield.h"
#include "report/access/xintegerfield.h"
#include "report/access/xstringfield.h"

#include "platform/data/databaseerror.h"
#include "platform/data/dataset.h"

TXCustomField::TXCustomField(const QString &name, data::FieldType type, int size) : data::Field(name, type, size) {}

TXCustomField::~TXCustomField() = default;

bool TXCustomField::QueryInterface(const QUuid &iid, void **out)
{
    if (iid == IXFieldEx::iid()) {
        *out = static_cast<IXFieldEx *>(this);
        return true;
    }
    return false;
}

void TXCustomField::SetLookupSourceFields(const QString &fields)
{
    // The lookup source can only change while the dataset is closed.
    if (dataSet() && dataSet()->isActive())
        throw data::DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_lookupSourceFields = fields;
}

void TXCustomField::setValue(const data::Variant &value)
{
    // The current value is saved before the base assignment, so PreviousValue always holds the
    // value that was replaced.
    m_previous = this->value();
    data::Field::setValue(value);
}

IXDataSet *TXCustomField::Query() const
{
    // Non-null only when the owning dataset offers IXDataSet.
    return data::supports<IXDataSet>(static_cast<QObject *>(dataSet()));
}

bool TXCustomField::UsesCustomText() const
{
    // With no query, or a query not using custom fields, the field behaves as the platform field
    // and is never bound.
    IXDataSet *query = Query();
    if (!query || !query->GetUseCustomFields())
        return false;
    // The query makes its fields before they belong to it, so they bind on first use.
    if (!m_bound)
        const_cast<TXCustomField *>(this)->Loaded();
    return true;
}

void TXCustomField::Loaded()
{
    IXDataSet *query = Query();
    if (!query || !query->GetUseCustomFields())
        return;
    IXDictionary *dictionary = query->GetDictionary();
    if (!dictionary)
        return;
    // Marked bound before the dictionary is called, so UsesCustomText starts no second binding
    // while this one runs.
    m_bound = true;
    // The dictionary is only asked when the field still has its original type, so a type set
    // earlier through SetDataTypeEx is kept; AfterBind runs in both cases.
    if (m_typeEx == TFieldTypeEx::ftOriginal)
        dictionary->BindField(this);
    AfterBind(*query, *dictionary);
}

std::unique_ptr<data::Field> CreateXField(const data::FieldDef &d)
{
    using data::FieldType;
    // Types not listed, such as dates, return nullptr and keep the platform's field.
    switch (d.dataType) {
    case FieldType::ftSmallint: case FieldType::ftInteger: case FieldType::ftWord: case FieldType::ftAutoInc:
        return std::make_unique<TXIntegerField>(d.name, d.dataType);
    case FieldType::ftString: case FieldType::ftFixedChar: case FieldType::ftWideString:
    case FieldType::ftFixedWideChar:
        return std::make_unique<TXStringField>(d.name, d.dataType, d.size);
    case FieldType::ftBoolean:
        return std::make_unique<TXBooleanField>(d.name);
    case FieldType::ftFloat: case FieldType::ftCurrency:
        return std::make_unique<TXFloatField>(d.name, d.dataType);
    case FieldType::ftBytes: case FieldType::ftVarBytes: case FieldType::ftGuid:
        return std::make_unique<TXBytesField>(d.name, d.dataType, d.size);
    default:
        return nullptr;
    }
}
