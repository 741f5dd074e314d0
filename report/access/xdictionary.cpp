/*
 * TXDictionary adds the library's behaviour to the structure model. It follows its connection
 * through a free notification, owns the description table a connection hands it, and on activation
 * turns auto lookup fields into SQL editors and label fields into list editors. When the base asks
 * for a table's links it builds them in both directions from the schema reader's lookup columns,
 * and in dynamic mode it copies each data field's extended type from the dictionary. Group lookups
 * try the name as given, then with "dbo." removed.
 */
#include "report/access/xdictionary.h"
#include "report/access/logging.h"

#include "report/base/baseerror.h"
#include "report/base/language.h"
#include "report/dictionary/dbstructerror.h"
#include "report/dictionary/valueeditors.h"

#include "platform/data/dataset.h"

#include <QRegularExpression>

namespace {

QString withoutDbo(QString name, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    // Removes every occurrence, e.g. "dbo.ORDERS" gives "ORDERS"; with the default case
    // sensitivity "DBO.ORDERS" is left as it is.
    return name.remove(QStringLiteral("dbo."), cs);
}

QString editTypeName(TDSEditType type)
{
    // Indexed by the enum's integer value, so the array must follow TDSEditType's order.
    static const char *const names[] = {"etAuto", "etEdit", "etList", "etCustom", "etSQL"};
    return QString::fromLatin1(names[int(type)]);
}

// strings.Values[name] := value: the line of that name replaced, else appended.
void setValue(QStringList &strings, const QString &name, const QString &value)
{
    // The name is matched ignoring case against the start of each line, so "Editor" replaces an
    // existing "EDITOR=..." line and keeps the new spelling.
    const QString prefix = name + u'=';
    for (QString &line : strings) {
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            line = prefix + value;
            return;
        }
    }
    strings << prefix + value;
}

// A name goes into a statement as it is when it is a plain (possibly owner-qualified)
// identifier; anything else is quoted, so a name can never change the statement.
QString sqlName(const QString &name)
{
    // Example: "dbo.ORDERS" passes unchanged, "my table" becomes "[my table]" and "a]b" becomes
    // "[a]]b]", the doubled bracket keeping the quote closed.
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*\\z"));
    if (plain.match(name).hasMatch())
        return name;
    QString quoted = name;
    quoted.replace(u']', QStringLiteral("]]"));
    return u'[' + quoted + u']';
}

bool isLookupColumn(const TDBFieldInfo *f)
{
    // A column counts as a lookup only when it is flagged and names a target table.
    return f->LookupField && !f->LookupTable.isEmpty();
}

} // namespace

TXDictionary::TXDictionary(QObject *owner) : TKDBStructure(owner)
{
    // Link requests from the base structure are answered by RequestLinks.
    OnLinkRequest = [this](TKCustomDBStructure &, const QString &table) { RequestLinks(table); };
}

TXDictionary::~TXDictionary()
{
    // Releases the description table before the base structure is destroyed.
    m_descriptions.reset();
}

bool TXDictionary::QueryInterface(const QUuid &iid, void **out)
{
    if (iid != IXDictionary::iid())
        return false;
    *out = static_cast<IXDictionary *>(this);
    return true;
}

IXDataBase *TXDictionary::Database() const
{
    // The database is reported only while the connection object is still alive, even if m_database
    // was not yet cleared.
    return m_connection ? m_database : nullptr;
}

void TXDictionary::SetDatabase(IXDataBase *database)
{
    // Compared against Database(), so after the connection has gone, passing the same pointer
    // again re-binds it.
    if (database == Database())
        return;
    m_database = database;
    m_connection = database ? database->GetConnection() : nullptr;
    // Asks to be told when the connection is removed; notification then clears both pointers.
    if (m_connection)
        freeNotification(m_connection);
}

void TXDictionary::notification(QObject *component, components::Operation operation)
{
    // The base handling runs first; the pointers are cleared only for the tracked connection's
    // removal.
    TKDBStructure::notification(component, operation);
    if (operation == components::Operation::Remove && component == m_connection.data()) {
        m_database = nullptr;
        m_connection = nullptr;
    }
}

void TXDictionary::SetDescriptionTable(std::unique_ptr<data::DataSet> table)
{
    m_descriptions = std::move(table);
}

void TXDictionary::SetActive(bool value)
{
    if (value == m_active)
        return;
    // An unloaded dictionary logs and keeps its state, so m_active never turns true before the
    // structure is loaded.
    if (!StructLoaded) {
        qCDebug(lcAccess).noquote() << "Error: dictionary " + name() + " not loaded";
        return;
    }
    // Lookups are rebuilt before the mode is checked, so even dtDynamic and dtNone rebuild
    // editors. dtDynamic leaves m_active as it was, so a later call with the same value rebuilds
    // again.
    BuildLookups();
    switch (m_mode) {
    case TDictionaryType::dtInternalCode: case TDictionaryType::dtStatic: m_active = value; break;
    case TDictionaryType::dtDynamic: break;
    case TDictionaryType::dtNone: m_active = false; break;
    }
}

void TXDictionary::BuildLookups()
{
    // Only etAuto lookup fields are converted; a field already turned to etSQL is skipped on later
    // activations, while label fields are rebuilt every time.
    for (TDSField *f : Fields()) {
        const TFieldTypeEx type = f->DictionaryProp.FieldTypeEx;
        if (type == TFieldTypeEx::ftLookupID && f->EditType() == TDSEditType::etAuto) {
            const QString table = f->DictionaryProp.LookupTable;
            const TDSFieldGroup *lookupGroup = GroupOf(table);
            QString column;
            // Candidates are tried in order and the first found wins: for table ORDERS that is
            // DESCRIZIONE, then DESC_ORDERS, then DES_ORDERS, each searched in the lookup table's
            // group.
            for (const QString &candidate : {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESC_") + table,
                                             QStringLiteral("DES_") + table}) {
                if (lookupGroup && TKDBStructure::FieldByName(0, candidate, lookupGroup->GroupName)) {
                    column = candidate;
                    break;
                }
            }
            // With no description column the field keeps etAuto and its editor.
            if (column.isEmpty())
                continue;
            f->SetEditType(TDSEditType::etSQL);
            // The editor is read after the edit type changes; if it is not an SQL editor the type
            // still changes but no statement is set.
            auto *editor = dynamic_cast<TDSSQLEditor *>(f->ValueEditor());
            if (editor) {
                // Builds e.g. "SELECT ID_ORDERS, DESCRIZIONE FROM ORDERS ORDER BY DESCRIZIONE
                // ASC", every name passed through sqlName.
                editor->SQL = QStringList{QStringLiteral("SELECT ") + sqlName(f->FieldName()) + QStringLiteral(", ")
                                          + sqlName(column) + QStringLiteral(" FROM ") + sqlName(table)
                                          + QStringLiteral(" ORDER BY ") + sqlName(column) + QStringLiteral(" ASC")};
            }
        } else if (type == TFieldTypeEx::ftLabelString || type == TFieldTypeEx::ftLabelInteger) {
            f->SetEditType(TDSEditType::etList);
            auto *editor = dynamic_cast<TDSListEditor *>(f->ValueEditor());
            if (!editor)
                continue;
            // Built again on every activation: the lists are replaced, not extended.
            editor->Values.clear();
            editor->Items.clear();
            // Without a language file the lists stay empty after the clear.
            if (!gLangIniFile)
                continue;
            QStringList lines;
            // The section is named group, underscore, field, e.g. ORDERS_STATUS.
            gLangIniFile->ReadSection(f->GetGroupName() + u'_' + f->FieldName(), lines);
            for (const QString &line : lines) {
                const qsizetype eq = line.indexOf(u'=');
                // Lines without "=" are skipped; "0=No" adds value "0" with item "No", keeping
                // Values and Items parallel.
                if (eq < 0)
                    continue;
                editor->Values << line.left(eq);
                editor->Items << line.mid(eq + 1);
            }
        }
    }
}

void TXDictionary::RequestLinks(const QString &tableName)
{
    TKDBInfo *schema = DatabaseInfo();
    const QString r = withoutDbo(tableName);
    // The table is looked up by the name as given, then with "dbo." removed; without a schema
    // reader or a known table no links are made.
    const TDSTable *requested = TableByName(0, tableName);
    if (!requested)
        requested = TableByName(0, r);
    if (!schema || !requested)
        return;
    auto addLink = [&](const TDSTable *from, const QString &column, const TDSTable *to) {
        // Each link is built as an owned object and its ownership passes to AddLinkByRef.
        auto link = std::make_unique<TDSLink>(this);
        link->Table1 = const_cast<TDSTable *>(from);
        link->Table2 = const_cast<TDSTable *>(to);
        link->Fields1 << column;
        // The target side is always "ID_" plus the target table's name without "dbo.". Example:
        // ORDERS column ID_CUSTOMERS looking up CUSTOMERS links to CUSTOMERS.ID_CUSTOMERS.
        link->Fields2 << QStringLiteral("ID_") + withoutDbo(to->TableName());
        AddLinkByRef(link.release());
    };
    // Copied first: reading another table's columns replaces the reader's cache.
    std::vector<std::pair<QString, QString>> ownLookups;
    for (int i = 0; i < schema->GetTableFields(requested->TableName()).Count(); ++i) {
        const TDBFieldInfo *f = schema->GetTableFields(requested->TableName()).Items(i);
        if (isLookupColumn(f))
            ownLookups.emplace_back(f->FieldName, withoutDbo(f->LookupTable));
    }
    for (int t = 0; t < Tables().Count(); ++t) {
        const TDSTable *other = Tables().GetTable(t);
        // The requested table itself is skipped, so a lookup column pointing back to its own table
        // yields no link.
        if (other == requested)
            continue;
        const QString otherName = withoutDbo(other->TableName());
        for (const auto &[column, target] : ownLookups) {
            // Outgoing links: the requested table's lookup columns whose target is this table,
            // compared ignoring case and without "dbo.".
            if (target.compare(otherName, Qt::CaseInsensitive) == 0)
                addLink(requested, column, other);
        }
        const TDBFieldList &theirs = schema->GetTableFields(other->TableName());
        for (int i = 0; i < theirs.Count(); ++i) {
            const TDBFieldInfo *f = theirs.Items(i);
            // Incoming links: this table's lookup columns that target the requested table.
            if (isLookupColumn(f) && withoutDbo(f->LookupTable).compare(r, Qt::CaseInsensitive) == 0)
                addLink(other, f->FieldName, requested);
        }
    }
}

// Internal-code and static modes bind nothing.
void TXDictionary::BindFieldInternal(data::Field *) {}

void TXDictionary::BindFieldStatic(data::Field *) {}

void TXDictionary::BindFieldDynamic(data::Field *field)
{
    if (!field)
        return;
    TDSField *entry = nullptr;
    // When the field's dataset supports IXDataSet the entry is searched in that query's table
    // group; otherwise the first field of that name anywhere is used.
    if (IXDataSet *query = data::supports<IXDataSet>(static_cast<QObject *>(field->dataSet())))
        entry = FieldByName(0, field->fieldName(), query->GetTableName());
    else
        entry = TKDBStructure::FindField(0, field->fieldName());
    if (!entry)
        return;
    // Fields not implementing IXFieldEx get nothing, even when an entry exists.
    if (auto *ex = dynamic_cast<IXFieldEx *>(field))
        ex->SetDataTypeEx(entry->DictionaryProp.FieldTypeEx);
}

void TXDictionary::BindField(data::Field *field)
{
    switch (m_mode) {
    case TDictionaryType::dtInternalCode: BindFieldInternal(field); break;
    case TDictionaryType::dtDynamic: BindFieldDynamic(field); break;
    case TDictionaryType::dtStatic: BindFieldStatic(field); break;
    case TDictionaryType::dtNone: break;
    }
}

TDSFieldGroup *TXDictionary::GroupOf(const QString &group, bool anyCaseDbo) const
{
    TKDBStructure *self = const_cast<TXDictionary *>(this);
    // An exact group name wins; otherwise "dbo." is removed, in any case only when anyCaseDbo is
    // set.
    if (TDSFieldGroup *g = self->FieldGroups().FindGroup(group))
        return g;
    return self->FieldGroups().FindGroup(withoutDbo(group, anyCaseDbo ? Qt::CaseInsensitive : Qt::CaseSensitive));
}

TDSField *TXDictionary::FieldByName(int kind, const QString &name, const QString &group)
{
    const TDSFieldGroup *g = GroupOf(group);
    // Null when the group is unknown, without searching other groups.
    return g ? TKDBStructure::FieldByName(kind, name, g->GroupName) : nullptr;
}

void TXDictionary::GetKeyFieldNamesOfGroup(const QString &group, QString &names)
{
    const TDSFieldGroup *g = GroupOf(group);
    // Unlike the other group queries, an unknown group raises BaseError here.
    if (!g)
        throw BaseError(QStringLiteral("INTERNAL ERROR. Group <") + group
                        + QStringLiteral("> is not defined inside the Dictionary"));
    names = g->GetKeyFieldNames();
}

void TXDictionary::GetLookupForm(const QString &group, QString &name)
{
    const TDSFieldGroup *g = GroupOf(group);
    // An unknown group yields an empty name; the filter query below behaves the same.
    name = g ? g->LookupForm : QString();
}

void TXDictionary::GetLookupFilter(const QString &group, QString &text)
{
    const TDSFieldGroup *g = GroupOf(group);
    text = g ? g->LookupFilter : QString();
}

void TXDictionary::GetFieldNamesByType(const QString &group, QStringList &list, data::FieldType dataType)
{
    // These type queries ignore the case of "dbo."; an unknown group leaves the list untouched.
    if (const TDSFieldGroup *g = GroupOf(group, true))
        g->GetFieldNamesByType(list, dataType);
}

void TXDictionary::GetFieldNamesByTypeEx(const QString &group, QStringList &list, TFieldTypeEx typeEx)
{
    if (const TDSFieldGroup *g = GroupOf(group, true))
        g->GetFieldNamesByTypeEx(list, typeEx);
}

void TXDictionary::GetFieldProperties(const QString &group, const QString &fieldName, QStringList &strings)
{
    const TDSFieldGroup *g = GroupOf(group);
    if (!g)
        return;
    const TDSField *f = nullptr;
    for (const TDSField *candidate : *g) {
        // The first field whose name matches exactly, case included, is used; an unknown group or
        // field leaves strings untouched.
        if (candidate->FieldName() == fieldName) {
            f = candidate;
            break;
        }
    }
    if (!f)
        return;
    auto put = [&](const char *key, const QString &value) {
        // Keys are translated through the GLOBAL section, so each line's name is the translated
        // label; existing lines are replaced, the rest appended.
        setValue(strings, Translate(QStringLiteral("GLOBAL"), QString::fromLatin1(key)), value);
    };
    put("DisplayName", f->DisplayName);
    put("FullName", f->GetFullName());
    put("FieldType", FieldTypeToStr(f->FieldType));
    put("FieldTypeEx", FieldTypeExToStr(int(f->DictionaryProp.FieldTypeEx)));
    // LookupTable is written only for ftLookupID fields.
    if (f->DictionaryProp.FieldTypeEx == TFieldTypeEx::ftLookupID)
        put("LookupTable", f->DictionaryProp.LookupTable);
    put("Editor", editTypeName(f->EditType()));
}

void TXDictionary::GetFieldDisplayNames(const QString &group, QStringList &strings)
{
    if (const TDSFieldGroup *g = GroupOf(group)) {
        // One "field=display name" line per field of the group, replacing any line already named
        // after that field.
        for (const TDSField *f : *g)
            setValue(strings, f->FieldName(), f->DisplayName);
    }
}
