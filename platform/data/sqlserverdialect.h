#pragma once
// SQL Server, reached through QODBC: bracket quotes, brackets escaped in LIKE patterns.
#include "platform/data/sqldialect.h"

namespace data {

/// The SQL Server dialect; the dictionary's templates are written in its functions.
class SqlServerDialect final : public SqlDialect {
public:
    SqlEngine engine() const override { return SqlEngine::SqlServer; }
    QString name() const override { return QStringLiteral("SQL Server"); }
    /// [name] with "]" doubled.
    QString quoteIdentifier(const QString &identifier) const override;
    /// Also escapes "[", which opens a character class in the server's LIKE.
    QString escapeLike(const QString &value) const override;
    /// Checks that the connection is an open ODBC one; the server needs nothing more.
    sys::Result<void> prepareConnection(QSqlDatabase &db, SqlClock clock = {}) const override;
    /// EXEC sp_nextid ?, ? (table, count).
    SqlFragment nextIdStatement(const QString &table, int count) const override;
    /// EXEC sp_Dictionary.
    SqlFragment dictionaryTablesStatement() const override;
    /// EXEC sp_Dictionary ? (table).
    SqlFragment dictionaryFieldsStatement(const QString &table) const override;
    /// EXEC [procedure] ? (behaviour).
    SqlFragment procedureViewStatement(const QString &procedure, int behaviour) const override;
    /// COLUMNPROPERTY(OBJECT_ID(table), column, 'IsIdentity').
    SqlFragment generatedKeyStatement(const QString &table, const QString &column) const override;
};

} // namespace data
