/*
 * Implements the table list and the table. A list that has an index attached reports each table it
 * gains and loses, and a table held by an index reports each name or alias change through
 * m_heldBy. A table builds its FROM-clause text from its owner's SQL formats and DM options,
 * falling back to double quotes and no full name when it has no owner. The design rectangle has a
 * comma-separated text form as well.
 */
#include "report/dictionary/tables.h"

#include "platform/data/stringutils.h"
#include "report/dictionary/dbstructerror.h"
#include "report/dictionary/links.h"
#include "report/dictionary/structure.h"
#include "report/dictionary/structureindex.h"

// Empties this list from the end, one entry at a time, so that each removal reaches this list's
// own index, then adds the other list's tables. m_index itself is not copied.
TDSTableList &TDSTableList::operator=(const TDSTableList &other)
{
    if (this != &other) {
        while (!m_items.isEmpty())
            Delete(int(m_items.size()) - 1);
        for (TDSTable *t : other.m_items)
            Add(t);
    }
    return *this;
}

int TDSTableList::Add(TDSTable *table)
{
    m_items.append(table);
    if (m_index)
        m_index->tableAdded(table);
    return int(m_items.size()) - 1;
}

// The index is told once, however many entries were removed, and only if at least one was.
void TDSTableList::RemoveAll(const TDSTable *table)
{
    if (m_items.removeAll(const_cast<TDSTable *>(table)) > 0 && m_index)
        m_index->tableRemoved(table);
}

// A list may hold a table twice, so the index hears of the removal only when the last entry of
// that table is gone.
void TDSTableList::Delete(int index)
{
    const TDSTable *t = m_items.takeAt(index);
    if (m_index && !m_items.contains(t))
        m_index->tableRemoved(t);
}

// Each entry is reported, so a table held twice is reported twice.
void TDSTableList::Clear()
{
    if (m_index)
        for (const TDSTable *t : std::as_const(m_items))
            m_index->tableRemoved(t);
    m_items.clear();
}

// With both quote characters '"', the text a"b becomes "a""b" wrapped in quotes.
QString QuoteIdentifierWith(const QString &text, QChar open, QChar close)
{
    return open + QString(text).replace(close, QString(close) + close) + close;
}

TDSTable::TDSTable(TKCustomDBStructure *owner) : m_owner(owner) {}

// The loop ends only because deleting a link takes it out of m_links. The owner then frees the
// fields that use this table, and only then is the index told.
TDSTable::~TDSTable()
{
    while (!m_links.isEmpty())
        delete m_links.first(); // a link unregisters itself
    if (m_owner)
        m_owner->freeFieldsOf(this);
    if (m_heldBy)
        m_heldBy->tableRemoved(this);
}

// The alias follows the name only while it is empty. On a new table, SetTableName("Orders") also
// sets the alias "Orders"; a later rename leaves that alias alone.
void TDSTable::SetTableName(const QString &name)
{
    m_tableName = name;
    if (m_alias.isEmpty())
        SetTableAlias(name);
    if (m_heldBy)
        m_heldBy->tableChanged(this);
}

void TDSTable::SetTableAlias(const QString &alias)
{
    // "Order Lines" is stored as "Order_Lines".
    m_alias = QString(alias).replace(u' ', u'_');
    if (m_heldBy)
        m_heldBy->tableChanged(this);
}

TDSLink *TDSTable::GetLink(int index) const
{
    if (index < 0 || index >= m_links.size())
        throw EKDBStructError::CreateFmt(dberr::InvalidLinkIndex, {QString::number(index)});
    return m_links.at(index);
}

// With name Orders, Quoted set, quote symbols [ and ], alias O and hints NOLOCK, the result is
// "[Orders] O WITH NOLOCK". A name that already starts with '"' is left unquoted. The alias is
// compared with the unquoted name, so an alias equal to the name is left out.
QString TDSTable::GetTableSQL() const
{
    QString text = m_tableName;
    if (Quoted && !m_tableName.startsWith(u'"')) {
        const QChar q1 = m_owner ? m_owner->SQLFormats().QuoteSymbol1 : QChar(u'"');
        const QChar q2 = m_owner ? m_owner->SQLFormats().QuoteSymbol2 : QChar(u'"');
        text = QuoteIdentifierWith(m_tableName, q1, q2);
    }
    if (m_owner) {
        const TDMOptions &o = m_owner->DMOptions();
        // The full name is used only under MultiDB, for a table with a DBName that differs from
        // the default database.
        if (o.MultiDB && !DBName.isEmpty() && DBName != o.DefaultDatabase)
            text = ApplyFullTableName(text);
    }
    if (m_alias != m_tableName)
        text += u' ' + m_alias;
    if (!Hints.isEmpty())
        text += QStringLiteral(" WITH ") + Hints;
    return text;
}

QString TDSTable::GetNameAndAlias() const
{
    return m_tableName + QStringLiteral(" - ") + m_alias;
}

QString TDSTable::GetQualifiedName() const
{
    const QString owner = m_owner ? m_owner->DMOptions().DefaultDBOwner : QString();
    return owner.isEmpty() ? m_tableName : owner + u'.' + m_tableName;
}

// At each position the keys are tried in the order DB, OWNER, TABLE, matching case-sensitively.
// With pattern "DB.OWNER.TABLE", DBName "Hist", owner "dbo" and text "[Orders]", the result is
// "Hist.dbo.[Orders]". A DBName that contains "TABLE" stays as it is.
QString TDSTable::ApplyFullTableName(const QString &text) const
{
    const QString pattern = m_owner ? m_owner->SQLFormats().FullTableName : QString();
    if (pattern.isEmpty())
        return text;
    const QString owner = m_owner->DMOptions().DefaultDBOwner;
    const struct {
        QLatin1String key;
        const QString &value;
    } keys[] = {{QLatin1String("DB"), DBName}, {QLatin1String("OWNER"), owner}, {QLatin1String("TABLE"), text}};
    // One pass: what was put in is never searched again.
    QString out;
    for (int i = 0; i < pattern.size();) {
        bool replaced = false;
        for (const auto &k : keys) {
            if (QStringView(pattern).mid(i).startsWith(k.key)) {
                out += k.value;
                i += int(k.key.size());
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += pattern.at(i++);
    }
    return out;
}

QString TDSTable::DsgnPosText() const
{
    return QStringLiteral("%1,%2,%3,%4").arg(DsgnPos.Left).arg(DsgnPos.Top).arg(DsgnPos.Right).arg(DsgnPos.Bottom);
}

// "10,20" gives 10, 20, 0, 0: the third item and the rest are empty. "1,2,3,4,5" passes the rest
// "4,5" as a whole to StrToIntOrZero.
void TDSTable::SetDsgnPosText(const QString &text)
{
    int values[4] = {0, 0, 0, 0};
    QString rest = text;
    for (int i = 0; i < 3; ++i) {
        const int comma = rest.indexOf(u',');
        const QString item = comma < 0 ? rest : rest.left(comma);
        rest = comma < 0 ? QString() : rest.mid(comma + 1);
        values[i] = data::StrToIntOrZero(item);
    }
    values[3] = data::StrToIntOrZero(rest);
    DsgnPos = {values[0], values[1], values[2], values[3]};
}
