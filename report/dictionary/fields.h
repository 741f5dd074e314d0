#pragma once
// TDSField: a field users may show or filter on, with its extended properties, its
// operators and its value editor; TDSFieldList and the named groups that offer fields.
#include "platform/data/fieldtype.h"
#include "platform/data/sqldialect.h"
#include "report/dictionary/dbstructerror.h"
#include "report/dictionary/itemkey.h"
#include "report/dictionary/tables.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>

class TKCustomDBStructure;
class TDSOperator;
class TDSValueEditor;
class TDSFieldGroup;
class TDSStructureIndex;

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
    /// Leaves its group; frees its editor; the fields made from it as a template forget it.
    ~TDSField();
    TDSField(const TDSField &) = delete;
    TDSField &operator=(const TDSField &) = delete;

    TKCustomDBStructure *Owner() const { return m_owner; }

    /// ID, FieldExpr and DisplayName are keys of the dictionary's indexes: they read as
    /// an int and texts, and assigning one moves the field in the indexes.
    TDSItemKey<TDSField, int> ID{this};
    /// The column name of a data field, the SQL expression of a virtual one.
    TDSItemKey<TDSField, QString> FieldExpr{this};
    TDSItemKey<TDSField, QString> DisplayName{this};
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
    /// Forgets its template without applying anything.
    void ForgetTemplate();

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
    // The dictionary's index that holds the field hears of a new key or group.
    void keyChanged();
    // The group let go of the field without SetGroup (group emptied or freed).
    void leftGroup();

    TKCustomDBStructure *m_owner;
    TDSStructureIndex *m_heldBy = nullptr;
    TDSEditType m_editType = TDSEditType::etAuto;
    std::unique_ptr<TDSValueEditor> m_editor;
    TDSFieldGroup *m_group = nullptr;
    bool m_useInConditions = true;
    TDSField *m_template = nullptr;
    // The fields whose template this one is.
    QSet<TDSField *> m_templateUsers;
    QList<TDSOperator *> m_operators;

    friend class TDSFieldGroup;
    friend class TDSStructureIndex;
    template <typename, typename>
    friend class TDSItemKey;
};

/// A list of fields (not owning). The dictionary's own list tells the dictionary's
/// index of the fields it gains and loses.
class TDSFieldList {
public:
    explicit TDSFieldList(TKCustomDBStructure *owner = nullptr) : m_owner(owner) {}
    virtual ~TDSFieldList() = default;
    TDSFieldList(const TDSFieldList &) = delete;
    TDSFieldList &operator=(const TDSFieldList &) = delete;

    TKCustomDBStructure *Owner() const { return m_owner; }
    int Count() const { return int(m_items.size()); }
    TDSField *GetField(int index) const { return m_items.at(index); }
    /// The field's place, -1 when absent; the dictionary's own list answers from a table of
    /// places made after its last removal.
    int IndexOf(const TDSField *field) const;
    virtual int Add(TDSField *field);
    /// Removes without freeing.
    virtual void Delete(int index);
    void Remove(const TDSField *field);
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    /// The FieldNames of the key fields, joined by ";".
    QString GetKeyFieldNames() const;
    void GetFieldNamesByTypeEx(QStringList &list, TFieldTypeEx type) const;
    void GetFieldNamesByType(QStringList &list, data::FieldType type) const;

protected:
    QList<TDSField *> m_items;

private:
    friend class TKCustomDBStructure;
    TKCustomDBStructure *m_owner;
    TDSStructureIndex *m_index = nullptr;
    mutable QHash<const TDSField *, int> m_places;
    mutable bool m_placesValid = false;
};

/// A named group of fields (holds them, does not own them).
class TDSFieldGroup : public TDSFieldList {
public:
    explicit TDSFieldGroup(TKCustomDBStructure *owner = nullptr) : TDSFieldList(owner) {}
    /// Clears the group of every field it holds.
    ~TDSFieldGroup() override;

    /// Unique, compared case-insensitively; "_TEMPLATES" for the template group. A key
    /// of the dictionary's group index: it reads as a text, assigning moves the group.
    TDSItemKey<TDSFieldGroup, QString> GroupName{this};
    QString DescriptionFx;
    bool UseInFilter = true;
    QString LookupForm;
    QString LookupFilter;

    /// Appends the field and makes this its group.
    int Add(TDSField *field) override;
    /// Removes the field and clears its group.
    void Delete(int index) override;

private:
    void keyChanged();

    TDSStructureIndex *m_heldBy = nullptr;
    friend class TDSField;
    friend class TDSStructureIndex;
    template <typename, typename>
    friend class TDSItemKey;
};

/// The named groups; owns them. The dictionary's list keeps its index of group names.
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
    friend class TKCustomDBStructure;
    QList<TDSFieldGroup *> m_items;
    TDSStructureIndex *m_index = nullptr;
};

/// The name of the template group.
inline QString TemplatesGroupName()
{
    return QStringLiteral("_TEMPLATES");
}
