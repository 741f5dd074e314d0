/*
 * Builds parameterised SQL text and the parts of a dialect shared by every engine: qualified-name
 * quoting, LIKE escaping, and the INDEXES and select-all statements. The engine-specific part,
 * quoteIdentifier, is virtual. appendValue adds a "?" and its value together, so placeholders and
 * params stay in step, and bindTo binds them by position. sqlDialect hands out one static instance
 * per engine, and sqlDialectForDriver maps a Qt driver name onto it.
 */
#include "platform/data/sqldialect.h"

#include "platform/data/sqlitedialect.h"
#include "platform/data/sqlserverdialect.h"

#include <QSqlQuery>

namespace data {

SqlFragment &SqlFragment::append(const SqlFragment &other)
{
    text += other.text;
    params += other.params;
    return *this;
}

SqlFragment &SqlFragment::append(const QString &sql)
{
    text += sql;
    return *this;
}

SqlFragment &SqlFragment::appendValue(const QVariant &value)
{
    text += u'?';
    params << value;
    return *this;
}

void SqlFragment::bindTo(QSqlQuery &query) const
{
    // Binding is positional, so index i meets the i-th "?" only when placeholders entered the text
    // through appendValue or append(fragment), never as plain text.
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
}

QString SqlDialect::quoteQualifiedName(const QString &name) const
{
    // Every dot splits, so "Sales.dbo.Orders" gives three quoted parts; an empty name gives one
    // empty quoted part.
    const QStringList parts = name.split(u'.');
    QStringList quoted;
    quoted.reserve(parts.size());
    for (const QString &p : parts)
        quoted << quoteIdentifier(p);
    return quoted.join(u'.');
}

QString SqlDialect::escapeLike(const QString &value) const
{
    QString out;
    out.reserve(value.size() + 4);
    for (QChar ch : value) {
        // Example: "50%_a\b" becomes "50\%\_a\\b".
        if (ch == likeEscapeChar() || ch == u'%' || ch == u'_')
            out += likeEscapeChar();
        out += ch;
    }
    return out;
}

SqlFragment SqlDialect::indexesStatement(const QString &table) const
{
    SqlFragment f{QStringLiteral("SELECT * FROM %1 WHERE %2 = ").arg(quoteIdentifier(QStringLiteral("INDEXES")),
                                                                     quoteIdentifier(QStringLiteral("TableName"))),
                  {}};
    return f.appendValue(table);
}

SqlFragment SqlDialect::selectAllStatement(const QString &table) const
{
    return SqlFragment{QStringLiteral("SELECT * FROM ") + quoteQualifiedName(table), {}};
}

const SqlDialect &sqlDialect(SqlEngine engine)
{
    static const SqlServerDialect sqlServer;
    static const SqliteDialect sqlite;
    // Any engine other than SQLite gets the SQL Server dialect.
    if (engine == SqlEngine::SQLite)
        return sqlite;
    return sqlServer;
}

const SqlDialect *sqlDialectForDriver(const QString &driverName)
{
    if (driverName == QLatin1String("QSQLITE"))
        return &sqlDialect(SqlEngine::SQLite);
    if (driverName == QLatin1String("QODBC"))
        return &sqlDialect(SqlEngine::SqlServer);
    return nullptr;
}

} // namespace data
