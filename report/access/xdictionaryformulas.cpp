// The description formulas of a database-bound dictionary, kept in its description
// table: ID_DESCRIPTIONS, GROUPNAME, SUBGROUP, DESCRFX and the formula column.
#include "report/access/xdictionary.h"
#include "report/access/logging.h"

#include "platform/data/dataset.h"

#include <exception>

namespace {

// A value inside a filter expression: quoted, any quote doubled.
QString filterText(const QString &value)
{
    // Each single quote is doubled so a group name cannot end the literal early: O'Neil becomes
    // 'O''Neil', quotes included.
    QString quoted = value;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

bool isOpen(const data::DataSet *table)
{
    // A missing table and a closed one both count as no table, so callers fall back to empty
    // answers or to the base structure.
    return table && table->isActive();
}

void reopen(data::DataSet &table)
{
    table.close();
    table.open();
}

// A failed write leaves the table browsing, not half edited.
void cancelEdit(data::DataSet &table) noexcept
{
    // Used inside catch handlers, so its own errors are swallowed and it never throws.
    try {
        if (table.isEditing())
            table.cancel();
    } catch (const std::exception &) {
    }
}

} // namespace

bool TXDictionary::locateDescription(const QVariant &key, const QString &groupName, int subgroup)
{
    // A row is found by the full key of identifier, group and subgroup together.
    const QString fields = QStringLiteral("ID_DESCRIPTIONS;GROUPNAME;SUBGROUP");
    const QVariantList values{key, groupName, subgroup};
    if (m_descriptions->locate(fields, values))
        return true;
    // On a miss the table is re-read and searched once more, so a row stored after the table was
    // opened can still be found; a second miss returns false.
    reopen(*m_descriptions);
    return m_descriptions->locate(fields, values);
}

void TXDictionary::GetDescriptionFxList(QStringList &list, const QString &groupName, int subgroup)
{
    // The base structure's entries come first and the table's rows are appended after them, each
    // as "identifier=formula".
    TKDBStructure::GetDescriptionFxList(list, groupName, subgroup);
    if (!isOpen(m_descriptions.get()))
        return;
    data::DataSet &t = *m_descriptions;
    try {
        // The group matches both as named and with a "dbo." prefix: for group X and subgroup 2 the
        // filter is SUBGROUP = 2 AND ( GROUPNAME = 'X' OR GROUPNAME = 'dbo.X').
        t.setFilter(QStringLiteral("SUBGROUP = %1 AND  ( GROUPNAME = %2 OR GROUPNAME = %3)")
                        .arg(subgroup)
                        .arg(filterText(groupName), filterText(QStringLiteral("dbo.") + groupName)));
        t.setFiltered(true);
        // Without a formula column each entry still appears, with empty text after the "=", for
        // example "7=".
        data::Field *formula = t.findField(FxFieldName());
        for (t.first(); !t.eof(); t.next()) {
            list << QString::number(t.fieldByName(QStringLiteral("ID_DESCRIPTIONS")).asInteger()) + u'='
                        + (formula ? formula->asString() : QString());
        }
    } catch (const std::exception &e) {
        qCWarning(lcAccess) << "description formulas of" << groupName << ":" << e.what();
    }
    // The filter is removed whether or not the loop failed, so later locates see every row again.
    try {
        t.setFiltered(false);
        t.setFilter(QString());
    } catch (const std::exception &) {
    }
}

void TXDictionary::GetDescriptionFx(const QVariant &key, const QString &groupName, QString &formula, int subgroup)
{
    // Cleared first, so every early return and every error leaves an empty formula.
    formula.clear();
    if (!isOpen(m_descriptions.get()))
        return;
    try {
        if (!locateDescription(key, groupName, subgroup))
            return;
        if (const data::Field *f = m_descriptions->findField(FxFieldName()))
            formula = f->asString();
    } catch (const std::exception &e) {
        qCWarning(lcAccess) << "description formula" << key << "of" << groupName << ":" << e.what();
    }
}

bool TXDictionary::SetDescriptionFx(const QVariant &key, const QString &groupName, const QString &formula,
                                    int subgroup)
{
    // Without an open table the formula is kept only by the base structure.
    if (!isOpen(m_descriptions.get()))
        return TKDBStructure::SetDescriptionFx(key, groupName, formula, subgroup);
    data::DataSet &t = *m_descriptions;
    try {
        // When no row matches, the table is left untouched; the base structure still receives the
        // formula below.
        if (locateDescription(key, groupName, subgroup)) {
            t.edit();
            t.fieldByName(FxFieldName()).setAsString(formula);
            t.post();
            if (FxTableAutoUpdate)
                RefreshDescriptions();
        }
    } catch (const std::exception &e) {
        cancelEdit(t);
        qCWarning(lcAccess) << "description formula" << key << "of" << groupName << "not stored:" << e.what();
    }
    return TKDBStructure::SetDescriptionFx(key, groupName, formula, subgroup);
}

int TXDictionary::AddDescriptionFx(const QString &formula, const QVariant &, const QString &groupName,
                                   int subgroup)
{
    IXDataBase *db = Database();
    if (!isOpen(m_descriptions.get()) || !db)
        return -1;
    data::DataSet &t = *m_descriptions;
    try {
        // The database hands out the new row's identifier; -1 means it gave none and nothing is
        // appended.
        const int id = db->GetNextID(FxDescriptionsTable());
        if (id == -1)
            return -1;
        // Brings the table back to browsing before the append.
        t.checkBrowseMode();
        t.append();
        t.fieldByName(QStringLiteral("ID_DESCRIPTIONS")).setAsInteger(id);
        t.fieldByName(QStringLiteral("GROUPNAME")).setAsString(groupName);
        t.fieldByName(QStringLiteral("SUBGROUP")).setAsInteger(subgroup);
        t.fieldByName(QStringLiteral("DESCRFX")).setAsString(formula);
        t.post();
        if (FxTableAutoUpdate)
            RefreshDescriptions();
        // The row is stored under the new identifier, so that is what names it.
        return id;
    } catch (const std::exception &e) {
        // A failed append is cancelled and reported as -1, the same answer as having no table.
        cancelEdit(t);
        qCWarning(lcAccess) << "description formula of" << groupName << "not added:" << e.what();
        return -1;
    }
}
