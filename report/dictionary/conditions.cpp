/*
 * Keeps a stored condition's SQL expression and display format in step with what is derived from
 * them, and gives each condition in a list its ID. A changed expression empties the table list and
 * has the owner refill it. A changed format is split at each "@" into value segments. Rendering
 * passes the expression to the shared template renderer.
 */
#include "report/dictionary/conditions.h"

#include "report/dictionary/structure.h"

void TDSCondition::SetSQLExpr(const QString &text)
{
    // Equal text returns early, so the collected tables stay as they are.
    if (text == m_sqlExpr)
        return;
    m_sqlExpr = text;
    m_tables.Clear();
    // Without an owner the table list stays empty.
    if (m_owner)
        m_owner->CollectTableReferences(text, m_tables, nullptr);
}

void TDSCondition::SetDF(const QString &text)
{
    if (text == m_df)
        return;
    m_df = text;
    m_values.Clear();
    int from = 0;
    // For "a@b@c" this makes two values with Text "a" and "b"; the text after the last "@" belongs
    // to no value, and a text without "@" gives none.
    for (int at = text.indexOf(u'@'); at >= 0; at = text.indexOf(u'@', from)) {
        auto *v = new TDSValue;
        v->Text = text.mid(from, at - from);
        m_values.Add(v);
        from = at + 1;
    }
}

sys::Result<data::SqlFragment> TDSCondition::Render(const data::SqlDialect &dialect,
                                                    const QList<data::ConditionValue> &values) const
{
    return data::renderConditionTemplate(dialect, m_sqlExpr, QString(), values);
}

int TDSConditionList::Add(TDSCondition *condition)
{
    // With LastID 5, ID 0 becomes 6 and ID 9 raises LastID to 9. ID 3 leaves LastID at 5, and
    // equal IDs are not checked.
    if (condition->ID == 0)
        condition->ID = ++m_lastID;
    else if (m_lastID < condition->ID)
        m_lastID = condition->ID;
    return TKObjectList<TDSCondition>::Add(condition);
}
