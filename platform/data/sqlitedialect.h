#pragma once
// SQLite, the embedded engine: double-quoted identifiers, and the server's date and
// conversion functions registered on each connection so the dictionary's conditions
// mean the same on both engines.
#include "platform/data/sqldialect.h"

namespace data {

/// The SQLite dialect.
class SqliteDialect final : public SqlDialect {
public:
    SqlEngine engine() const override { return SqlEngine::SQLite; }
    QString name() const override { return QStringLiteral("SQLite"); }
    /// "name" with '"' doubled.
    QString quoteIdentifier(const QString &identifier) const override;
    /// Registers GETDATE(), DATEPART(unit, d), DATEDIFF(unit, a, b) and
    /// TRY_CONVERT(type, v) on the connection's handle; see sqlitefunctions.h.
    sys::Result<void> prepareConnection(QSqlDatabase &db, SqlClock clock = {}) const override;
    /// One upsert on table sp_nextid (TableName, LastID) answering the first new id; the
    /// engine's write lock keeps two connections from drawing the same one.
    SqlFragment nextIdStatement(const QString &table, int count) const override;
    /// The distinct TableName values of table sp_Dictionary, in the order first stored.
    SqlFragment dictionaryTablesStatement() const override;
    /// FieldName and DataTypeEx of table sp_Dictionary's rows of table.
    SqlFragment dictionaryFieldsStatement(const QString &table) const override;
    /// A view stands in for the procedure; the behaviour has no place in it.
    SqlFragment procedureViewStatement(const QString &procedure, int behaviour) const override;
    /// The column is the table's only primary key column and no index stands for that
    /// key: then it is the rowid itself (INTEGER PRIMARY KEY, not DESC, in a rowid table).
    SqlFragment generatedKeyStatement(const QString &table, const QString &column) const override;
    /// The statements that make the tables standing in for the server objects.
    static QStringList serverObjectTables();
};

} // namespace data
