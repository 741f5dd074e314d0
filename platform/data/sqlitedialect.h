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
};

} // namespace data
