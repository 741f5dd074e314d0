#pragma once
// What differs between the SQL engines we speak: how identifiers are quoted, how LIKE
// patterns are escaped, and what a connection needs before the dictionary's conditions
// run on it. Values never enter SQL text: statements carry "?" placeholders and the
// values travel beside them in SqlFragment.
#include "platform/system/result.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <functional>

class QSqlDatabase;
class QSqlQuery;

namespace data {

/// SQL text with "?" placeholders and the values bound to them, in order.
struct SqlFragment {
    QString text;
    QVariantList params;

    /// Appends text and params of other.
    SqlFragment &append(const SqlFragment &other);
    /// Appends plain SQL text (never a value).
    SqlFragment &append(const QString &sql);
    /// Appends a placeholder bound to value.
    SqlFragment &appendValue(const QVariant &value);
    /// Binds params to a prepared query, in order.
    void bindTo(QSqlQuery &query) const;
};

/// The engines we render SQL for.
enum class SqlEngine { SqlServer, SQLite };

/// The clock GETDATE() reads on an SQLite connection (local time); tests set their own.
using SqlClock = std::function<QDateTime()>;

/// One engine's rules. Instances are stateless; use sqlDialect().
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    virtual SqlEngine engine() const = 0;
    /// "SQL Server" or "SQLite", for messages.
    virtual QString name() const = 0;
    /// The identifier in this engine's quotes, any closing quote inside doubled.
    virtual QString quoteIdentifier(const QString &identifier) const = 0;
    /// Each dot-separated part of name quoted ("Sales.dbo.Orders").
    QString quoteQualifiedName(const QString &name) const;
    /// The value with the LIKE wildcards and the escape character escaped by
    /// likeEscapeChar(), so it matches itself only.
    virtual QString escapeLike(const QString &value) const;
    /// The escape character of escapeLike(); a pattern needs " ESCAPE '\'" after it.
    static QChar likeEscapeChar() { return u'\\'; }
    /// The ESCAPE clause that goes after a LIKE pattern built by escapeLike().
    static QString likeEscapeClause() { return QStringLiteral(" ESCAPE '\\'"); }
    /// Readies an open connection for the dictionary's conditions. SQLite registers
    /// GETDATE, DATEPART, DATEDIFF and TRY_CONVERT with the server's meaning; clock
    /// answers GETDATE (the current local time when empty). Fails when the connection
    /// is not open or is not of this engine.
    virtual sys::Result<void> prepareConnection(QSqlDatabase &db, SqlClock clock = {}) const = 0;

    // --- the server objects of the connection and the schema reader (sp_nextid,
    // sp_Dictionary, INDEXES, procedures acting as views); see NOTES.md. Names given
    // here were checked against the schema; values travel as parameters.
    /// Reserves count identifiers of table; the first of them is the first column of
    /// the first row. The table name is a bound value.
    virtual SqlFragment nextIdStatement(const QString &table, int count) const = 0;
    /// The tables of the dictionary, one per row in a column TableName.
    virtual SqlFragment dictionaryTablesStatement() const = 0;
    /// The extended types of table's columns: rows of FieldName and DataTypeEx.
    virtual SqlFragment dictionaryFieldsStatement(const QString &table) const = 0;
    /// The rows of table INDEXES of table (at least TableName and ColumnName).
    SqlFragment indexesStatement(const QString &table) const;
    /// The rows of a procedure that acts as a view, called with its BEHAVIOUR.
    virtual SqlFragment procedureViewStatement(const QString &procedure, int behaviour) const = 0;
    /// One row whose first column is 1 when the database fills column of table itself
    /// on an insert that leaves it Null, with the value the driver's last insert id
    /// answers (SQLite: the rowid alias; SQL Server: an identity column); else 0 or Null.
    virtual SqlFragment generatedKeyStatement(const QString &table, const QString &column) const = 0;
    /// Every row and column of a table or view.
    SqlFragment selectAllStatement(const QString &table) const;
};

/// The dialect of an engine; lives as long as the program.
const SqlDialect &sqlDialect(SqlEngine engine);
/// The dialect for a Qt SQL driver name: "QSQLITE" is SQLite, "QODBC" SQL Server;
/// nullptr for any other.
const SqlDialect *sqlDialectForDriver(const QString &driverName);

} // namespace data
