/*
 * This file manages the dictionary component's life and its table, field and link lists. The
 * constructor points the field, table and group lists at the shared name index, then builds the
 * default operators and the placeholder field, operator and condition, which stay outside the
 * lists. Most add and delete methods end with Changed, which fires OnChange unless the update lock
 * is set; the destructor sets that lock before freeing anything. Kinds 0 and 1 of the table and
 * field lookups are answered by the index, and the other kinds scan the lists in order.
 */
#include "report/dictionary/structure.h"

#include "platform/components/event.h"
#include "platform/data/scanner.h"
#include "platform/data/stringutils.h"
#include "report/dictionary/logging.h"

TKCustomDBStructure::TKCustomDBStructure(QObject *owner)
    : components::Component(owner), m_path(std::make_unique<TDSPath>(this)), m_fields(this), m_conditions(this),
      m_rootGroup(std::make_unique<TDSFieldGroup>(this))
{
    // These pointers are set before anything is added, so every item the lists take in is known to
    // the index.
    m_fields.m_index = &m_index;
    m_tables.m_index = &m_index;
    m_fieldGroups.m_index = &m_index;
    m_defOperators = DefaultOperatorRows();
    CreateDefaultOperators(false);

    // The placeholder field is a string field with the default operators; it is owned here and
    // never joins m_fields.
    m_placeholderField = std::make_unique<TDSField>(this);
    m_placeholderField->SetFieldName(ResUnrecognizedField());
    m_placeholderField->DisplayName = m_placeholderField->FieldName();
    m_placeholderField->FieldType = data::FieldType::ftString;
    m_placeholderField->ApplyDefaultOperators();
    m_placeholderOperator = std::make_unique<TDSOperator>();
    m_placeholderOperator->Name = ResUnrecognizedOperator();
    m_placeholderOperator->DisplayName = ResUnrecognizedOperator();
    m_placeholderCondition = std::make_unique<TDSCondition>(this);
    m_placeholderCondition->SetDF(ResUnrecognizedCondition());
}

TKCustomDBStructure::~TKCustomDBStructure()
{
    m_destroying = true;
    m_updateLock = true; // nobody is told while the dictionary goes
    m_index.clear();     // nor kept in step: everything goes
    DBSpecLines.clear();
    m_rootGroup.reset();
    m_fieldGroups.Clear();
    m_path.reset();
    m_conditions.Clear();
    // Deleting a link takes it out of m_links, so the loop always deletes the first link until the
    // list is empty.
    while (!m_links.isEmpty())
        delete m_links.first();
    // Fields are deleted before the tables their Tables lists point at.
    while (m_fields.Count() > 0)
        DeleteField(0);
    while (m_tables.Count() > 0)
        DeleteTable(0);
    qDeleteAll(m_operators);
    m_operators.clear();
    m_operatorTableValid = false;
}

void TKCustomDBStructure::SetFxDescriptionsTable(const QString &name)
{
    if (name != m_fxTable)
        m_fxTable = name;
}

void TKCustomDBStructure::SetFxFieldName(const QString &name)
{
    if (name != m_fxField)
        m_fxField = name;
}

void TKCustomDBStructure::Changed()
{
    // OnChange is optional; while the lock is set, whether by SetUpdateLock or during destruction,
    // no change is reported.
    if (!m_updateLock && OnChange)
        OnChange(this);
}

void TKCustomDBStructure::SetDatabaseInfo(TKDBInfo *info)
{
    if (info == m_databaseInfo)
        return;
    m_databaseInfo = info;
    // Asks to be told when the reader is freed, so that notification can drop the pointer.
    if (info)
        freeNotification(info);
    // Setting nullptr only clears the pointer; the stored spec lines and the table-name pattern
    // stay as they were.
    if (info && !components::isLoading(this)) {
        LoadDBSpecInfo();
        if (m_sqlFormats.FullTableName.isEmpty())
            m_sqlFormats.FullTableName = info->FullTableName;
    }
}

void TKCustomDBStructure::CheckDatabaseInfo() const
{
    if (!m_databaseInfo)
        throw EKDBStructError::CreateFmt(dberr::NoDatabaseInfo);
}

void TKCustomDBStructure::LoadDBSpecInfo()
{
    // Without a reader the lines are kept for a later call, such as the one SetDatabaseInfo makes.
    if (!m_databaseInfo)
        return;
    m_databaseInfo->SetSpecInfo(DBSpecLines);
    DBSpecLines.clear();
}

void TKCustomDBStructure::notification(QObject *component, components::Operation operation)
{
    // The guarded pointer lets go by itself; this keeps the component's own contract.
    if (operation == components::Operation::Remove && component == m_databaseInfo.data())
        m_databaseInfo = nullptr;
}

void TKCustomDBStructure::ClearStructure()
{
    // Each Delete call reports Changed, so OnChange fires once per removed item unless the lock is
    // set.
    while (!m_links.isEmpty())
        DeleteLink(0);
    while (m_fields.Count() > 0)
        DeleteField(0);
    while (m_tables.Count() > 0)
        DeleteTable(0);
    m_fieldGroups.Clear();
    m_conditions.Clear();
    while (!m_operators.isEmpty())
        DeleteOperator(0);
    // The placeholder field is not in m_fields, so DeleteOperator never reaches its operator list;
    // it is emptied here and filled again from the recreated defaults.
    m_placeholderField->ClearOperators();
    CreateDefaultOperators(false);
    m_placeholderField->ApplyDefaultOperators();
    // DoCreateTemplates is virtual, so a subclass's own templates are rebuilt too.
    DoCreateTemplates();
}

void TKCustomDBStructure::ClearTables()
{
    // Unlike DeleteTable, this loop reports no Changed.
    while (m_tables.Count() > 0) {
        TDSTable *t = m_tables.GetTable(0);
        delete t;
        m_tables.RemoveAll(t);
    }
}

// Tables

int TKCustomDBStructure::AddTable(const QString &name, const QString &displayName)
{
    auto *t = new TDSTable(this);
    const int index = m_tables.Add(t);
    t->SetTableName(name);
    t->SetTableAlias(name);
    t->DisplayName = displayName;
    Changed();
    return index;
}

void TKCustomDBStructure::DeleteTable(int index)
{
    TDSTable *t = m_tables.GetTable(index);
    delete t;
    m_tables.RemoveAll(t);
    Changed();
}

void TKCustomDBStructure::freeFieldsOf(TDSTable *table)
{
    // The loop runs backwards so that a deletion does not shift fields still to be checked; with
    // matches at 2 and 3, deleting 3 first leaves 2 in place.
    for (int i = m_fields.Count() - 1; i >= 0; --i)
        if (m_fields.GetField(i)->Tables.Contains(table))
            DeleteField(i);
    // Conditions only refer to tables; they must not keep a freed one.
    for (TDSCondition *c : m_conditions)
        c->Tables().RemoveAll(table);
    // The default main table is cleared so it does not keep pointing at the freed table.
    if (m_defaultMainTable == table)
        m_defaultMainTable = nullptr;
}

TDSTable *TKCustomDBStructure::TableByName(int kind, const QString &text) const
{
    // The index answers name and alias lookups; kinds 2 to 5 scan the tables in list order, and
    // the first case-insensitive match wins.
    if (kind == 0 || kind == 1)
        return m_index.table(kind, text);
    if (kind < 0 || kind > 5)
        return nullptr;
    for (TDSTable *t : m_tables) {
        QString key;
        switch (kind) {
        case 0: key = t->TableName(); break;
        case 1: key = t->TableAlias(); break;
        case 2: key = t->DisplayName; break;
        case 3: key = t->GetNameAndAlias(); break;
        case 4: key = t->GetTableSQL(); break;
        case 5: key = t->GetQualifiedName(); break;
        }
        if (key.compare(text, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

void TKCustomDBStructure::GetTableNames(int kind, QStringList &list, QList<TDSTable *> *objects) const
{
    list.clear();
    if (objects)
        objects->clear();
    if (kind < 0 || kind > 4)
        return;
    for (TDSTable *t : m_tables) {
        QString entry;
        switch (kind) {
        // Kind 0 skips a name already listed (compared with case), so two tables of one name give
        // one entry. The objects list stays in step because the skip comes before the append.
        case 0:
            entry = t->TableName();
            if (list.contains(entry))
                continue;
            break;
        case 1: entry = t->TableAlias(); break;
        case 2: entry = t->DisplayName; break;
        case 3: entry = t->GetNameAndAlias(); break;
        case 4: entry = t->GetTableSQL(); break;
        }
        list << entry;
        if (objects)
            objects->append(t);
    }
}

// Fields

int TKCustomDBStructure::AddField(TKFieldKind kind, const QString &expression, TDSTable *table,
                                  const QString &displayName)
{
    // Only data fields need the reader; virtual and template fields can be made without one.
    if (kind == TKFieldKind::kfkData)
        CheckDatabaseInfo();
    auto field = std::make_unique<TDSField>(this);
    TDSField *f = field.get();
    // A new ID is one above the current maximum; with IDs 1, 4 and 7 the new field gets 8.
    f->ID = GetMaxFieldID() + 1;
    f->FieldKind = kind;
    f->FieldExpr = expression;
    f->DisplayName = displayName;
    // Virtual and template fields are strings of size 100, and their tables are the ones their
    // expression names.
    if (kind == TKFieldKind::kfkVirtual || kind == TKFieldKind::kfkTemplate) {
        f->DictionaryProp.Clear();
        f->FieldType = data::FieldType::ftString;
        f->FieldSize = 100;
        CollectTableReferences(expression, f->Tables, &f->References);
    } else if (table) {
        f->Tables.Add(table);
        // A ready reader supplies the type, size, key and lookup properties. A field unknown to
        // the table raises FieldNotInTable, and the unique_ptr then frees the unfinished field.
        if (m_databaseInfo->IsReady()) {
            const TDBFieldInfo *info = m_databaseInfo->GetTableFields(table->TableName()).FindField(f->FieldName());
            if (!info)
                throw EKDBStructError::CreateFmt(dberr::FieldNotInTable, {f->FieldName(), table->TableName()});
            f->FieldType = info->DataType;
            f->FieldSize = info->Size;
            f->DictionaryProp.FieldTypeEx = info->FieldTypeEx();
            f->DictionaryProp.KeyField = info->KeyField;
            f->DictionaryProp.SecondaryKey = info->SecondaryKey;
            f->DictionaryProp.LookupField = info->LookupField;
            f->DictionaryProp.LookupTable = info->LookupTable;
            f->DictionaryProp.Origin = info->Origin;
        } else {
            // Without a ready reader the field becomes a string of size 30.
            f->FieldType = data::FieldType::ftString;
            f->FieldSize = 30;
        }
        // Binary types are left out of the result by default.
        if (f->FieldType == data::FieldType::ftVarBytes || f->FieldType == data::FieldType::ftBlob
            || f->FieldType == data::FieldType::ftTypedBinary)
            f->UseInResult = false;
        // A name with a blank is marked to be quoted in SQL.
        if (f->FieldName().contains(u' '))
            f->Quoted = true;
    }
    // Only a complete field joins the list, so a failure leaves the list as it was; it
    // joins in its group, so the index places it once.
    f->SetEditType(TDSEditType::etAuto);
    f->SetGroup(m_rootGroup.get());
    const int index = m_fields.Add(field.release());
    f->ApplyDefaultOperators();
    Changed();
    return index;
}

void TKCustomDBStructure::DeleteField(int index)
{
    TDSField *f = m_fields.GetField(index);
    m_fields.Delete(index);
    delete f; // the fields made from it as a template forget it
    Changed();
}

TDSField *TKCustomDBStructure::FieldByID(int id) const
{
    return m_index.fieldByID(id);
}

namespace {

bool fieldMatches(const TDSField *f, int kind, const QString &text)
{
    switch (kind) {
    case 0: return f->FieldName().compare(text, Qt::CaseInsensitive) == 0;
    case 1: return f->DisplayName.value().compare(text, Qt::CaseInsensitive) == 0;
    case 2: return f->GetFullName().compare(text, Qt::CaseInsensitive) == 0;
    // Both sides are lowered here, so case never matters for kind 3.
    case 3: return data::SameIgnoringSpaces(text.toLower(), f->GetFieldSQL().toLower());
    default: return false;
    }
}

} // namespace

TDSField *TKCustomDBStructure::FindField(int kind, const QString &text) const
{
    if (kind == 0 || kind == 1)
        return m_index.field(kind, text);
    for (TDSField *f : m_fields)
        if (fieldMatches(f, kind, text))
            return f;
    return nullptr;
}

TDSField *TKCustomDBStructure::FieldByName(int kind, const QString &text, const QString &groupName) const
{
    const TDSFieldGroup *group = m_fieldGroups.FindGroup(groupName);
    if (!group)
        return nullptr;
    // Kinds 0 and 1 use the index narrowed to the group; the other kinds scan and check the group
    // by pointer.
    if (kind == 0 || kind == 1)
        return m_index.fieldInGroup(kind, text, group);
    for (TDSField *f : m_fields)
        if (f->Group() == group && fieldMatches(f, kind, text))
            return f;
    return nullptr;
}

TDSField *TKCustomDBStructure::FieldByNameOrCreate(const QString &name, const QString &groupName)
{
    if (TDSField *f = FieldByName(0, name, groupName))
        return f;
    // The new data field gets name as its display name and no table, so neither the schema branch
    // nor the string branch sets its type. Without a reader CheckDatabaseInfo still raises.
    return m_fields.GetField(AddField(TKFieldKind::kfkData, QString(), nullptr, name));
}

int TKCustomDBStructure::GetMaxFieldID() const
{
    return m_index.maxFieldID();
}

// Links

int TKCustomDBStructure::AddLinkByRef(TDSLink *link)
{
    // The link is listed and given its owner before it joins its tables' link lists; a link whose
    // two ends are one table is added to that table's list only once.
    m_links.append(link);
    link->SetOwner(this);
    if (link->Table1)
        link->Table1->LinkList().append(link);
    if (link->Table2 && link->Table2 != link->Table1)
        link->Table2->LinkList().append(link);
    if (link->Operators.isEmpty())
        link->ApplyDefOperator();
    Changed();
    // The answer is the last index, because the link was appended.
    return int(m_links.size()) - 1;
}

TDSLink *TKCustomDBStructure::GetLink(int index) const
{
    if (index < 0 || index >= m_links.size())
        throw EKDBStructError::CreateFmt(dberr::InvalidLinkIndex, {QString::number(index)});
    return m_links.at(index);
}

void TKCustomDBStructure::DeleteLink(int index)
{
    // GetLink raises for a bad index before anything is deleted.
    delete GetLink(index);
    Changed();
}

void TKCustomDBStructure::CollectTableReferences(const QString &expression, TDSTableList &tables,
                                                 QStringList *references) const
{
    data::TKScanner s;
    s.SetSyntax(3);
    s.SetText(expression);
    try {
        for (s.Start(); !s.Ended(); s.Advance()) {
            // Each "." operator marks a qualified name: the token before it names the table, and
            // the token after it names the column.
            if (s.CurrentKind() != data::tkOperator || s.CurrentText() != QLatin1String("."))
                continue;
            const data::TKToken before = s.Token(-1);
            // A number before the dot, as in 1.5, or an empty token names no table.
            if (before.Kind == data::tkNumber || before.Text.isEmpty())
                continue;
            // The alias is tried first, then the name. With Orders aliased O, "O.Id" and
            // "Orders.Id" both add Orders, and "O.Id + O.Qty" adds it twice.
            TDSTable *t = TableByName(1, before.Text);
            if (!t)
                t = TableByName(0, before.Text);
            if (!t)
                continue;
            tables.Add(t);
            if (references)
                references->append(before.Text + u'.' + s.Token(1).Text);
        }
    } catch (const std::exception &e) {
        // An expression the scanner cannot read names no further tables.
        qCWarning(lcDictionary) << "table references of" << expression << ":" << e.what();
    }
}

// Description formulas: answered by the database-bound dictionary.

void TKCustomDBStructure::GetDescriptionFx(const QVariant &, const QString &, QString &, int) {}
// In this class the description-formula methods do nothing: the setter answers false and the adder
// answers -1.
void TKCustomDBStructure::GetDescriptionFxList(QStringList &, const QString &, int) {}
bool TKCustomDBStructure::SetDescriptionFx(const QVariant &, const QString &, const QString &, int)
{
    return false;
}
int TKCustomDBStructure::AddDescriptionFx(const QString &, const QVariant &, const QString &, int)
{
    return -1;
}
void TKCustomDBStructure::RefreshDescriptions() {}
