// The query's statements: browse, full and current record, and the quick filter.
#include "report/access/filtermerge.h"
#include "report/access/xquery.h"

#include "platform/data/databaseerror.h"

// Joins BrowseList with bare commas and no spaces; an empty BrowseList gives an empty string,
// which BuildStatement treats as "no browse list".
QString TXQuery::browseText() const
{
    return BrowseList.join(u',');
}

bool TXQuery::browseListHas(const QString &fieldName) const
{
    const QString upper = fieldName.toUpper();
    // Each item is copied so the trimming and unquoting below leave BrowseList unchanged; one pair
    // of matching double quotes or square brackets is stripped, so "[Code]" or "\"code\"" matches
    // fieldName "CODE".
    for (QString item : BrowseList) {
        item = item.trimmed().toUpper();
        if (item.size() >= 2 && ((item.front() == u'"' && item.back() == u'"') ||
                                 (item.front() == u'[' && item.back() == u']')))
            item = item.mid(1, item.size() - 2);
        if (item == upper)
            return true;
    }
    return false;
}

QString TXQuery::BuildStatement(int mode)
{
    // Mode 0 is the browse statement, mode 2 the current record's statement, and any other mode
    // the full statement.
    switch (mode) {
    case 0:
        // The browse statement is "select " plus the browse list plus m_fromPart; with no browse
        // list it falls back to the full statement.
        return browseText().isEmpty() ? m_fullStatement : QStringLiteral("select ") + browseText() + m_fromPart;
    case 2: {
        // A closed query has no current record to read key values from.
        if (!isActive())
            return m_fullStatement;
        QStringList conditions;
        // Key names are semicolon-separated; for "ID; PARENT" with ID 7 and PARENT null this
        // yields "ID=7 AND PARENT=-1", since a null key becomes -1.
        for (const QString &key : GetKeyFieldNames().split(u';', Qt::SkipEmptyParts)) {
            const data::Field &f = fieldByName(key.trimmed());
            // A key value enters as an integer only, never as text.
            const int value = f.isNull() ? -1 : f.asInteger();
            conditions << key.trimmed() + u'=' + QString::number(value);
        }
        return MergeSQLFilter(m_fullStatement, conditions.join(QLatin1String(" AND ")));
    }
    default:
        return m_fullStatement;
    }
}

void TXQuery::restoreSavedKind(data::Field &f)
{
    for (const auto &[name, kind] : m_savedKinds) {
        if (name == f.fieldName()) {
            f.setFieldKind(kind);
            return;
        }
    }
}

void TXQuery::switchStatement(int mode)
{
    // Asking for the current mode does nothing; when the new text equals the current sql, the
    // query is neither reopened nor is m_mode changed.
    if (m_mode == mode)
        return;
    const QString statement = BuildStatement(mode);
    if (statement != sql()) {
        close();
        setSql(statement);
        // Saved field kinds are put back after setSql and before open, so the reopened fields
        // carry them.
        for (int i = 0; i < fieldCount(); ++i)
            restoreSavedKind(field(i));
        m_mode = mode;
        open();
    }
}

void TXQuery::UseFullStatement()
{
    switchStatement(1);
}

void TXQuery::UseRecordStatement()
{
    switchStatement(2);
}

void TXQuery::UseBrowseStatement(bool reopen)
{
    if (m_mode == 0)
        return;
    // Same early exits as switchStatement, but the query is reopened only when reopen is true.
    const QString statement = BuildStatement(0);
    if (statement == sql())
        return;
    close();
    setSql(statement);
    for (int i = 0; i < fieldCount(); ++i) {
        data::Field &f = field(i);
        if (isDefaultField(i))
            continue;
        // Fields outside the browse list that are plain data become calculated, since the narrower
        // select does not return them; listed fields and non-data fields get their saved kind
        // back, and default fields are left untouched.
        if (browseListHas(f.fieldName()) || f.fieldKind() != data::FieldKind::fkData)
            restoreSavedKind(f);
        else
            f.setFieldKind(data::FieldKind::fkCalculated);
    }
    m_mode = 0;
    if (reopen)
        open();
}

void TXQuery::SetFilterSQL(const QStringList &lines)
{
    m_filterSQL = lines;
    // While the query is being read the lines are only stored; parameters are rebuilt later.
    if (beingRead())
        return;
    data::SqlParams parsed;
    // Parameters are parsed from the CRLF-joined filter text, existing values are carried over by
    // assignValues, and the result replaces params().
    parsed.parse(m_filterSQL.join(QLatin1String("\r\n")));
    parsed.assignValues(params());
    params() = parsed;
}

void TXQuery::SetQuickFiltered(bool value)
{
    if (beingRead())
        return;
    m_quickFiltered = value;
    const bool wasOpen = isActive();
    close();
    // The base to return to is the browse statement in browse mode, else the unfiltered statement
    // saved earlier.
    QString base = m_mode == 0 ? BuildStatement(0) : m_unfilteredStatement;
    bool reopen = wasOpen;
    if (value) {
        if (base.isEmpty())
            base = sql();
        // With blank filter text, the current sql is taken as the filter text.
        if (m_filterSQL.join(QString()).trimmed().isEmpty())
            m_filterSQL = sql().split(QStringLiteral("\r\n"));
        setSql(m_filterSQL.join(QLatin1String("\r\n")));
        reopen = true;
    } else if (!base.isEmpty()) {
        setSql(base);
    } else {
        // Turning the filter off with no base stores the current sql as the unfiltered statement.
        m_unfilteredStatement = sql();
    }
    if (value && params().count() > 0) {
        // The hook may assign parameter values; any value still unassigned cancels the filter.
        if (m_onBeforeQuickFilter)
            m_onBeforeQuickFilter(this);
        if (!params().allAssigned()) {
            // Without every value the filter cannot run: back to the base statement.
            setSql(base);
            m_quickFiltered = false;
        }
    }
    // A filtered query is opened even when it was closed before; otherwise the earlier open state
    // is kept.
    SetActive(reopen);
}
