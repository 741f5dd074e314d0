/*
 * Builds the SQL Server forms of identifier quoting, LIKE escaping and the fixed statements the
 * data layer sends, with values bound through ? placeholders rather than written into the text.
 * Preparing a connection only checks that the handle is open and uses the QODBC driver, answering
 * Invalid or Unsupported otherwise.
 */
#include "platform/data/sqlserverdialect.h"

#include <QSqlDatabase>

namespace data {

QString SqlServerDialect::quoteIdentifier(const QString &identifier) const
{
    // Doubling each closing bracket keeps it inside the quotes: a]b becomes [a]]b].
    return u'[' + QString(identifier).replace(u']', QStringLiteral("]]")) + u']';
}

QString SqlServerDialect::escapeLike(const QString &value) const
{
    QString out;
    out.reserve(value.size() + 4);
    for (QChar ch : value) {
        // The escape character itself is escaped too, so a literal escape in value matches only
        // itself; with the backslash escape the tests use, [a] becomes \[a].
        if (ch == likeEscapeChar() || ch == u'%' || ch == u'_' || ch == u'[')
            out += likeEscapeChar();
        out += ch;
    }
    return out;
}

sys::Result<void> SqlServerDialect::prepareConnection(QSqlDatabase &db, SqlClock) const
{
    if (!db.isOpen())
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("The connection is not open"),
                              db.connectionName());
    if (db.driverName() != QLatin1String("QODBC"))
        return sys::makeError(sys::ErrorCode::Unsupported,
                              QStringLiteral("Not an SQL Server connection"), db.driverName());
    return {};
}

SqlFragment SqlServerDialect::nextIdStatement(const QString &table, int count) const
{
    return SqlFragment{QStringLiteral("EXEC sp_nextid ?, ?"), {table, count}};
}

SqlFragment SqlServerDialect::dictionaryTablesStatement() const
{
    return SqlFragment{QStringLiteral("EXEC sp_Dictionary"), {}};
}

SqlFragment SqlServerDialect::dictionaryFieldsStatement(const QString &table) const
{
    return SqlFragment{QStringLiteral("EXEC sp_Dictionary ?"), {table}};
}

SqlFragment SqlServerDialect::procedureViewStatement(const QString &procedure, int behaviour) const
{
    // Only the procedure name enters the text, after quoteQualifiedName; behaviour is bound.
    return SqlFragment{QStringLiteral("EXEC ") + quoteQualifiedName(procedure) + QStringLiteral(" ?"), {behaviour}};
}

SqlFragment SqlServerDialect::generatedKeyStatement(const QString &table, const QString &column) const
{
    return SqlFragment{QStringLiteral("SELECT COLUMNPROPERTY(OBJECT_ID(?), ?, 'IsIdentity')"), {table, column}};
}

} // namespace data
