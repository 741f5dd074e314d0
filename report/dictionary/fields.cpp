/*
 * Keeps the field model: a field with its name, SQL text, group, template and operators, together
 * with the lists that hold fields and groups. Each link is kept from both sides: a field and its
 * group's item list, a template and the set of fields using it, and a holding index (m_heldBy or
 * m_index) that is told when a field or group is added, removed or changes group. Setters update
 * the other side before their own, and destructors undo each link on the other side.
 */
#include "report/dictionary/fields.h"

#include "platform/data/stringutils.h"
#include "report/dictionary/operators.h"
#include "report/dictionary/structure.h"
#include "report/dictionary/structureindex.h"
#include "report/dictionary/valueeditors.h"

TDSField::TDSField(TKCustomDBStructure *owner) : m_owner(owner) {}

// Unhooks the field from the index, its group and its template's users; fields that use it as
// their template lose the pointer but keep their copied values.
TDSField::~TDSField()
{
    if (m_heldBy)
        m_heldBy->fieldRemoved(this);
    SetGroup(nullptr);
    if (m_template)
        m_template->m_templateUsers.remove(this);
    for (TDSField *user : std::as_const(m_templateUsers))
        user->m_template = nullptr;
}

// Called after a group change so the holding index can follow.
void TDSField::keyChanged()
{
    if (m_heldBy)
        m_heldBy->fieldChanged(this);
}

// FieldExpr holds the name, and an empty one falls back to DisplayName, so FieldExpr "" with
// DisplayName "Total" gives "Total".
QString TDSField::FieldName() const
{
    return FieldExpr.value().isEmpty() ? DisplayName : FieldExpr;
}

void TDSField::SetFieldName(const QString &name)
{
    // Virtual fields use FieldExpr as their expression, so no name can be set on them.
    if (FieldKind == TKFieldKind::kfkVirtual)
        throw EKDBStructError::CreateFmt(dberr::FieldNameOfVirtual);
    FieldExpr = name;
}

void TDSField::SetEditType(TDSEditType type)
{
    // Setting the same type keeps the editor and its settings; any change drops them and builds a
    // fresh editor, or none for etAuto. The SQL editor is given the owner.
    if (type == m_editType)
        return;
    m_editType = type;
    m_editor.reset();
    switch (type) {
    case TDSEditType::etAuto: break;
    case TDSEditType::etEdit: m_editor = std::make_unique<TDSTextEditor>(); break;
    case TDSEditType::etList: m_editor = std::make_unique<TDSListEditor>(); break;
    case TDSEditType::etCustom: m_editor = std::make_unique<TDSCustomEditor>(); break;
    case TDSEditType::etSQL: m_editor = std::make_unique<TDSSQLEditor>(m_owner); break;
    }
}

void TDSField::SetGroup(TDSFieldGroup *group)
{
    if (group == m_group)
        return;
    // The field leaves the old group's items before it is appended to the new group, so it sits in
    // at most one group's list.
    if (m_group)
        m_group->m_items.removeAll(this);
    m_group = group;
    if (group)
        group->m_items.append(this);
    keyChanged();
}

// Called by a group that has already removed, or is dropping, the field, so the group's list is
// left alone.
void TDSField::leftGroup()
{
    m_group = nullptr;
    keyChanged();
}

void TDSField::SetUseInConditions(bool use)
{
    if (use == m_useInConditions)
        return;
    m_useInConditions = use;
    // Turning the flag on gives a field without operators the defaults for its type; turning it
    // off keeps the operators it has.
    if (use && m_operators.isEmpty())
        ApplyDefaultOperators();
}

void TDSField::SetTemplate(TDSField *field)
{
    // Setting the same template again returns without copying its values. Setting null unlinks the
    // field and then resets its operators and editor.
    if (field == m_template)
        return;
    if (m_template)
        m_template->m_templateUsers.remove(this);
    m_template = field;
    if (field)
        field->m_templateUsers.insert(this);
    applyTemplate();
}

// Unlike SetTemplate(nullptr), this keeps every value the field copied from the template.
void TDSField::ForgetTemplate()
{
    if (m_template)
        m_template->m_templateUsers.remove(this);
    m_template = nullptr;
}

// Without a template, the operators go back to the defaults and the editor to etAuto. With one,
// the type, flags, operators, editor settings and dictionary properties are copied, the operators
// by name through this field's owner, which throws if the owner lacks one of them.
void TDSField::applyTemplate()
{
    if (!m_template) {
        m_operators.clear();
        ApplyDefaultOperators();
        SetEditType(TDSEditType::etAuto);
        return;
    }
    const TDSField &t = *m_template;
    FieldType = t.FieldType;
    SetUseInConditions(t.UseInConditions());
    UseInResult = t.UseInResult;
    m_operators.clear();
    for (const TDSOperator *op : t.m_operators)
        AddOperatorByName(op->Name);
    SetEditType(t.EditType());
    // When the edit type did not change, SetEditType kept the old editor, so Assign overwrites its
    // settings in both cases.
    if (m_editor && t.m_editor)
        m_editor->Assign(*t.m_editor);
    DictionaryProp.Assign(t.DictionaryProp);
}

int TDSField::AddOperator(TDSOperator *op)
{
    // An operator already listed is not added twice; its existing index is returned.
    const int at = int(m_operators.indexOf(op));
    if (at >= 0)
        return at;
    m_operators.append(op);
    return int(m_operators.size()) - 1;
}

int TDSField::AddOperatorByName(const QString &name)
{
    // A field without an owner cannot resolve any name and throws OperatorNotFound.
    TDSOperator *op = m_owner ? m_owner->OperatorByName(name) : nullptr;
    if (!op)
        throw EKDBStructError::CreateFmt(dberr::OperatorNotFound, {name});
    return AddOperator(op);
}

// Stops at the first unknown name; the names before it stay added.
void TDSField::AddOperatorsByName(const QString &names)
{
    QStringList list;
    data::SplitCommaList(names, list);
    for (const QString &n : list)
        AddOperatorByName(n);
}

void TDSField::ApplyDefaultOperators()
{
    m_operators.clear();
    if (!m_owner)
        return;
    // Counts the matching operators first to reserve room, then appends them in the owner's order.
    // A field whose FieldType no operator applies to ends up with none.
    const int count = m_owner->GetOperatorCount();
    int applying = 0;
    for (int i = 0; i < count; ++i)
        applying += m_owner->GetOperator(i)->AppliedTypes.contains(FieldType);
    m_operators.reserve(applying);
    for (int i = 0; i < count; ++i) {
        TDSOperator *op = m_owner->GetOperator(i);
        if (op->AppliedTypes.contains(FieldType))
            m_operators.append(op);
    }
}

QString TDSField::GetGroupName() const
{
    return m_group ? m_group->GroupName : QString();
}

// Data fields give "table.field" from the first table, such as "Orders.Id", or ".Id" when there is
// no table; virtual fields give their expression.
QString TDSField::GetFullName() const
{
    switch (FieldKind) {
    case TKFieldKind::kfkData:
        return (Tables.Count() > 0 ? Tables.GetTable(0)->TableName() : QString()) + u'.' + FieldName();
    case TKFieldKind::kfkVirtual: return FieldExpr;
    case TKFieldKind::kfkTemplate: return FieldName();
    }
    return QString();
}

QString TDSField::GetQuotedName() const
{
    if (!Quoted)
        return FieldName();
    // The quote characters come from the owner's SQL formats; without an owner, a double quote is
    // used on both sides.
    const QChar q1 = m_owner ? m_owner->SQLFormats().QuoteSymbol1 : QChar(u'"');
    const QChar q2 = m_owner ? m_owner->SQLFormats().QuoteSymbol2 : QChar(u'"');
    return QuoteIdentifierWith(FieldName(), q1, q2);
}

QString TDSField::GetFieldSQL() const
{
    switch (FieldKind) {
    case TKFieldKind::kfkData:
        // Only the first table's alias is used; an empty alias or no table gives the bare,
        // possibly quoted, name.
        if (Tables.Count() > 0 && !Tables.GetTable(0)->TableAlias().isEmpty())
            return Tables.GetTable(0)->TableAlias() + u'.' + GetQuotedName();
        return GetQuotedName();
    case TKFieldKind::kfkVirtual: return FieldExpr;
    case TKFieldKind::kfkTemplate: return QString();
    }
    return QString();
}

// Quotes both the alias and the name through the dialect, whatever Quoted says.
QString TDSField::GetFieldSQL(const data::SqlDialect &dialect) const
{
    switch (FieldKind) {
    case TKFieldKind::kfkData:
        if (Tables.Count() > 0 && !Tables.GetTable(0)->TableAlias().isEmpty())
            return dialect.quoteIdentifier(Tables.GetTable(0)->TableAlias()) + u'.'
                   + dialect.quoteIdentifier(FieldName());
        return dialect.quoteIdentifier(FieldName());
    case TKFieldKind::kfkVirtual: return FieldExpr;
    case TKFieldKind::kfkTemplate: return QString();
    }
    return QString();
}

int TDSFieldList::IndexOf(const TDSField *field) const
{
    // Without an index, each call searches the list. With one, a position map is built on the
    // first lookup and kept until Delete or Remove invalidates it; Add extends the map in place,
    // since appending moves no other field.
    if (!m_index)
        return int(m_items.indexOf(const_cast<TDSField *>(field)));
    // A writer asks the place of every field in turn.
    if (!m_placesValid) {
        m_places.clear();
        m_places.reserve(m_items.size());
        for (qsizetype i = 0; i < m_items.size(); ++i)
            m_places.insert(m_items.at(i), int(i));
        m_placesValid = true;
    }
    return m_places.value(field, -1);
}

int TDSFieldList::Add(TDSField *field)
{
    m_items.append(field);
    if (m_index) {
        m_index->fieldAdded(field);
        if (m_placesValid)
            m_places.insert(field, int(m_items.size()) - 1);
    }
    return int(m_items.size()) - 1;
}

void TDSFieldList::Delete(int index)
{
    // The index is told before the pointer leaves the list.
    if (m_index) {
        m_index->fieldRemoved(m_items.at(index));
        m_placesValid = false;
    }
    m_items.removeAt(index);
}

void TDSFieldList::Remove(const TDSField *field)
{
    // Removes every occurrence; the index hears of it only when something was removed.
    if (m_items.removeAll(const_cast<TDSField *>(field)) > 0 && m_index) {
        m_index->fieldRemoved(const_cast<TDSField *>(field));
        m_placesValid = false;
    }
}

// The names are joined with ';', as in "Id;Code", and the result is empty when there are no key
// fields.
QString TDSFieldList::GetKeyFieldNames() const
{
    QStringList names;
    for (const TDSField *f : m_items)
        if (f->DictionaryProp.KeyField)
            names << f->FieldName();
    return names.join(u';');
}

void TDSFieldList::GetFieldNamesByTypeEx(QStringList &list, TFieldTypeEx type) const
{
    for (const TDSField *f : m_items)
        if (f->DictionaryProp.FieldTypeEx == type)
            list << f->FieldName();
}

void TDSFieldList::GetFieldNamesByType(QStringList &list, data::FieldType type) const
{
    for (const TDSField *f : m_items)
        if (f->FieldType == type)
            list << f->FieldName();
}

TDSFieldGroup::~TDSFieldGroup()
{
    // Each field clears its group pointer, so none keeps pointing at the group being destroyed.
    for (TDSField *f : std::as_const(m_items))
        f->leftGroup();
    if (m_heldBy)
        m_heldBy->groupRemoved(this);
}

void TDSFieldGroup::keyChanged()
{
    if (m_heldBy)
        m_heldBy->groupChanged(this);
}

// Goes through SetGroup so both sides stay in step; a field that is already here keeps its place.
int TDSFieldGroup::Add(TDSField *field)
{
    field->SetGroup(this);
    return IndexOf(field);
}

void TDSFieldGroup::Delete(int index)
{
    // This only unlinks the field; it is not deleted.
    m_items.takeAt(index)->leftGroup();
}

int TDSFieldGroupList::Add(TDSFieldGroup *group)
{
    m_items.append(group);
    if (m_index)
        m_index->groupAdded(group);
    return int(m_items.size()) - 1;
}

// The list owns its groups: the index is told, then the group is deleted, and its destructor
// releases its fields.
void TDSFieldGroupList::Delete(int index)
{
    TDSFieldGroup *g = m_items.takeAt(index);
    if (m_index)
        m_index->groupRemoved(g);
    delete g;
}

void TDSFieldGroupList::Clear()
{
    // Deletes from the end, so no remaining group moves.
    while (!m_items.isEmpty())
        Delete(int(m_items.size()) - 1);
}

TDSFieldGroup *TDSFieldGroupList::FindGroup(const QString &name) const
{
    // With an index, the lookup is the index's; without one, GroupName is compared ignoring case.
    if (m_index)
        return m_index->group(name);
    for (TDSFieldGroup *g : m_items)
        if (g->GroupName.value().compare(name, Qt::CaseInsensitive) == 0)
            return g;
    return nullptr;
}

// Returns null when no group has the templates name.
TDSFieldGroup *TDSFieldGroupList::Template() const
{
    return FindGroup(TemplatesGroupName());
}
