#pragma once
// Stored conditions: a free SQL expression with a display format whose "@" marks show
// where the values go.
#include "platform/data/conditiontemplate.h"
#include "platform/data/fieldtype.h"
#include "report/dictionary/dbstructerror.h"
#include "report/dictionary/objectlist.h"
#include "report/dictionary/tables.h"

class TKCustomDBStructure;

/// One value position of a condition.
class TDSValue {
public:
    data::FieldType FieldType() const { return m_fieldType; }
    /// A different type frees the attached object (nothing here sets one).
    void SetFieldType(data::FieldType type) { m_fieldType = type; }
    TValueKind ValueKind = TValueKind::vkScalar;
    /// The segment of the display format before this value's "@".
    QString Text;

private:
    data::FieldType m_fieldType = data::FieldType::ftString;
};

/// A stored condition; owned by the dictionary's condition list.
class TDSCondition {
public:
    explicit TDSCondition(TKCustomDBStructure *owner) : m_owner(owner) {}
    TKCustomDBStructure *Owner() const { return m_owner; }

    /// Unique in the list; 0 until added.
    int ID = 0;
    const QString &SQLExpr() const { return m_sqlExpr; }
    /// A different text also collects the tables it names.
    void SetSQLExpr(const QString &text);
    const QString &DF() const { return m_df; }
    /// A different text rebuilds the values: one per "@", left to right.
    void SetDF(const QString &text);
    TKObjectList<TDSValue> &Values() { return m_values; }
    const TKObjectList<TDSValue> &Values() const { return m_values; }
    /// The tables SQLExpr names (not owned).
    TDSTableList &Tables() { return m_tables; }

    /// SQLExpr for dialect with values bound in place of "@1".."@9".
    sys::Result<data::SqlFragment> Render(const data::SqlDialect &dialect,
                                          const QList<data::ConditionValue> &values) const;

private:
    TKCustomDBStructure *m_owner;
    QString m_sqlExpr;
    QString m_df;
    TKObjectList<TDSValue> m_values;
    TDSTableList m_tables;
};

/// The dictionary's conditions; owns them and gives IDs.
class TDSConditionList : public TKObjectList<TDSCondition> {
public:
    explicit TDSConditionList(TKCustomDBStructure *owner = nullptr) : m_owner(owner) {}
    TKCustomDBStructure *Owner() const { return m_owner; }
    int LastID() const { return m_lastID; }
    /// A condition without ID gets LastID + 1; a larger ID raises LastID.
    int Add(TDSCondition *condition);
    /// Frees every condition; LastID stays.
    void Clear() override { TKObjectList<TDSCondition>::Clear(); }

private:
    TKCustomDBStructure *m_owner;
    int m_lastID = 0;
};
