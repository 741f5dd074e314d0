/*
 * Implements the column descriptions and the schema reader base. A field's extended type sets its
 * key and lookup flags, and a field list owns and searches its entries. The reader keeps one
 * cached column list for the last table asked for, and refills it through the virtual GetFields
 * when another table is requested or after ResetCache. The base's reading methods are empty, so a
 * derived reader has to supply them.
 */
#include "report/dictionary/dbinfo.h"

void TDBFieldInfo::SetFieldTypeEx(TFieldTypeEx type)
{
    // Setting the same type again returns here, so the flags and LookupTable are not derived a
    // second time.
    if (type == m_typeEx)
        return;
    m_typeEx = type;
    if (type == TFieldTypeEx::ftID || type == TFieldTypeEx::ftUniqueID)
        KeyField = true;
    if (type == TFieldTypeEx::ftLookupID || type == TFieldTypeEx::ftUniqueLookupID) {
        LookupField = true;
        // The search ignores case. For "ID_CUSTOMER_REF", at is 0, rest is "CUSTOMER_REF", end is
        // 8 and LookupTable becomes "CUSTOMER". With no "_" after the prefix the whole rest is
        // taken. Without "ID_" LookupTable keeps its old value.
        const int at = FieldName.indexOf(QLatin1String("ID_"), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            const QString rest = FieldName.mid(at + 3);
            const int end = rest.indexOf(u'_');
            LookupTable = end < 0 ? rest : rest.left(end);
        }
    }
}

TDBFieldInfo *TDBFieldList::Add()
{
    m_items.push_back(std::make_unique<TDBFieldInfo>());
    return m_items.back().get();
}

TDBFieldInfo *TDBFieldList::FindField(const QString &name) const
{
    for (const auto &f : m_items)
        if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TKDBInfo::TKDBInfo(QObject *owner) : components::Component(owner) {}

TKDBInfo::~TKDBInfo() = default;

TDBFieldList &TKDBInfo::GetTableFields(const QString &table)
{
    // The name comparison is case-sensitive, so asking for "Orders" after "orders" reads the
    // columns again.
    if (!m_cacheValid || table != m_cachedTable) {
        m_cachedTable = table;
        m_cacheValid = true;
        // The list is emptied before GetFields, so a derived reader appends to an empty list.
        m_fields.Clear();
        GetFields(table, m_fields);
    }
    return m_fields;
}

void TKDBInfo::ResetCache()
{
    m_cachedTable.clear();
    // Clearing the flag makes the next GetTableFields read again, even for the same table.
    m_cacheValid = false;
}

void TKDBInfo::DatabaseChanged() {}

QString TKDBInfo::GetDatabaseName()
{
    return m_databaseName;
}

void TKDBInfo::SetDatabaseName(const QString &name)
{
    if (name == m_databaseName)
        return;
    m_databaseName = name;
    DatabaseChanged();
}

void TKDBInfo::GetTableNames(QStringList &) {}
void TKDBInfo::GetObjectNames(QStringList &) {}
void TKDBInfo::GetFields(const QString &, TDBFieldList &) {}
bool TKDBInfo::IsReady() { return true; }
void TKDBInfo::GetServerFields(const QString &, TDBFieldList &) {}
void TKDBInfo::ClearList(QStringList &list) { list.clear(); }
void TKDBInfo::GetSpecInfo(QStringList &) {}
void TKDBInfo::SetSpecInfo(const QStringList &) {}
void TKDBInfo::GetLookupValues(const data::SqlFragment &, QStringList &, QStringList &) {}
