#pragma once
// TDSField: a field users may show or filter on, with its extended properties, its
// operators and its value editor; TDSFieldList and the named groups that offer fields.
#include "platform/data/fieldtype.h"
#include "platform/data/sqldialect.h"
#include "report/dictionary/dbstructerror.h"
#include "report/dictionary/tables.h"

#include <QList>
#include <QStringList>

#include <memory>

class TKCustomDBStructure;
class TDSOperator;
class TDSValueEditor;
class TDSFieldGroup;

enum class TDSEditType { etAuto, etEdit, etList, etCustom, etSQL };

/// The extended properties of a field.
struct TXDictionaryFieldProp {
    TFieldTypeEx FieldTypeEx = TFieldTypeEx::ftOriginal;
    bool KeyField = false;
    bool SecondaryKey = false;
    bool LookupField = false;
    QString LookupTable;
    QString Origin;

    /// ftOriginal, false, empty.
    void Clear() { *this = TXDictionaryFieldProp(); }
    /// Copies the four leading members; LookupTable and Origin stay.
    void Assign(const TXDictionaryFieldProp &other)
    {
        FieldTypeEx = other.FieldTypeEx;
        KeyField = other.KeyField;
        SecondaryKey = other.SecondaryKey;
        LookupField = other.LookupField;
    }
};

/// A field of the dictionary; owned by the dictionary.
class TDSField {
public:
    explicit TDSField(TKCustomDBStructure *owner);
    /// Leaves its group; frees its editor.
    ~TDSField();
    TDSField(const TDSField &) = delete;
    TDSField &operator=(const TDSField &) = delete;

    TKCustomDBStructure *Owner() const { return m_owner; }

    int ID = 0;
    /// The column name of a data field, the SQL expression of a virtual one.
    QString FieldExpr;
    QString DisplayName;
    /// For a data field the first entry is its table; for a virtual field the tables
    /// named in its expression (not owned).
    TDSTableList Tables;
    TKFieldKind FieldKind = TKFieldKind::kfkData;
    /// "alias.column" references found in a virtual field's expression.
    QStringList References;
    bool Quoted = false;
    data::FieldType FieldType = data::FieldType::ftUnknown;
    TXDictionaryFieldProp DictionaryProp;
    int FieldSize = 0;
    bool UseInResult = true;

    /// FieldExpr, or DisplayName when FieldExpr is empty.
    QString FieldName() const;
    /// EKDBStructError 7 for a virtual field.
    void SetFieldName(const QString &name);

    TDSEditType EditType() const { return m_editType; }
    /// A new type frees the editor and makes the editor of that type.
    void SetEditType(TDSEditType type);
    TDSValueEditor *ValueEditor() const { return m_editor.get(); }

    TDSFieldGroup *Group() const { return m_group; }
    /// Leaves the old group and joins the end of the new one.
    void SetGroup(TDSFieldGroup *group);
    bool UseInConditions() const { return m_useInConditions; }
    /// Becoming true without operators gives the default operators.
    void SetUseInConditions(bool use);
    TDSField *Template() const { return m_template; }
    /// A different template is applied: type, flags, operators, editor.
    void SetTemplate(TDSField *field);
    /// Forgets a template that is being freed, without applying anything.
    void ForgetTemplate() { m_template = nullptr; }

    int OperatorCount() const { return int(m_operators.size()); }
    TDSOperator *Operators(int index) const { return m_operators.at(index); }
    int IndexOfOperator(const TDSOperator *op) const { return int(m_operators.indexOf(const_cast<TDSOperator *>(op))); }
    /// Adds when missing; answers the index.
    int AddOperator(TDSOperator *op);
    /// The dictionary's operator of that name; EKDBStructError 6 when it has none.
    int AddOperatorByName(const QString &name);
    /// Each name of a comma list in turn.
    void AddOperatorsByName(const QString &names);
    void DeleteOperator(int index) { m_operators.removeAt(index); }
    void RemoveOperator(const TDSOperator *op) { m_operators.removeAll(const_cast<TDSOperator *>(op)); }
    void ClearOperators() { m_operators.clear(); }
    /// Every operator of the dictionary whose types hold FieldType, in dictionary order.
    void ApplyDefaultOperators();

    QString GetGroupName() const;
    /// Data: table name + "." + FieldName; virtual: FieldExpr; template: FieldName.
    QString GetFullName() const;
    /// Within the quote symbols when Quoted (a closing quote inside doubled).
    QString GetQuotedName() const;
    /// Data: alias + "." + quoted name (or the quoted name without a table); virtual:
    /// FieldExpr; template: empty.
    QString GetFieldSQL() const;
    /// The field as it goes into a statement for dialect: alias and column quoted by
    /// the dialect; a virtual field's expression as the dictionary holds it.
    QString GetFieldSQL(const data::SqlDialect &dialect) const;

private:
    void applyTemplate();

    TKCustomDBStructure *m_owner;
    TDSEditType m_editType = TDSEditType::etAuto;
    std::unique_ptr<TDSValueEditor> m_editor;
    TDSFieldGroup *m_group = nullptr;
    bool m_useInConditions = true;
    TDSField *m_template = nullptr;
    QList<TDSOperator *> m_operators;

    friend class TDSFieldGroup;
};

/// A list of fields (not owning).
class TDSFieldList {
public:
    explicit TDSFieldList(TKCustomDBStructure *owner = nullptr) : m_owner(owner) {}
    virtual ~TDSFieldList() = default;
    TDSFieldList(const TDSFieldList &) = delete;
    TDSFieldList &operator=(const TDSFieldList &) = delete;

    TKCustomDBStructure *Owner() const { return m_owner; }
    int Count() const { return int(m_items.size()); }
    TDSField *GetField(int index) const { return m_items.at(index); }
    int IndexOf(const TDSField *field) const { return int(m_items.indexOf(const_cast<TDSField *>(field))); }
    virtual int Add(TDSField *field);
    /// Removes without freeing.
    virtual void Delete(int index) { m_items.removeAt(index); }
    void Remove(const TDSField *field) { m_items.removeAll(const_cast<TDSField *>(field)); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    /// The FieldNames of the key fields, joined by ";".
    QString GetKeyFieldNames() const;
    void GetFieldNamesByTypeEx(QStringList &list, TFieldTypeEx type) const;
    void GetFieldNamesByType(QStringList &list, data::FieldType type) const;

protected:
    QList<TDSField *> m_items;

private:
    TKCustomDBStructure *m_owner;
};

/// A named group of fields (holds them, does not own them).
class TDSFieldGroup : public TDSFieldList {
public:
    explicit TDSFieldGroup(TKCustomDBStructure *owner = nullptr) : TDSFieldList(owner) {}
    /// Clears the group of every field it holds.
    ~TDSFieldGroup() override;

    /// Unique, compared case-insensitively; "_TEMPLATES" for the template group.
    QString GroupName;
    QString DescriptionFx;
    bool UseInFilter = true;
    QString LookupForm;
    QString LookupFilter;

    /// Appends the field and makes this its group.
    int Add(TDSField *field) override;
    /// Removes the field and clears its group.
    void Delete(int index) override;

private:
    friend class TDSField;
};

/// The named groups; owns them.
class TDSFieldGroupList {
public:
    TDSFieldGroupList() = default;
    ~TDSFieldGroupList() { Clear(); }
    TDSFieldGroupList(const TDSFieldGroupList &) = delete;
    TDSFieldGroupList &operator=(const TDSFieldGroupList &) = delete;

    int Count() const { return int(m_items.size()); }
    TDSFieldGroup *Items(int index) const { return m_items.at(index); }
    /// Takes ownership.
    int Add(TDSFieldGroup *group);
    /// Frees the group.
    void Delete(int index);
    void Clear();
    /// The first group named so (case ignored); nullptr when none.
    TDSFieldGroup *FindGroup(const QString &name) const;
    /// FindGroup("_TEMPLATES").
    TDSFieldGroup *Template() const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    QList<TDSFieldGroup *> m_items;
};

/// The name of the template group.
inline QString TemplatesGroupName()
{
    return QStringLiteral("_TEMPLATES");
}
