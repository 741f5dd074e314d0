#pragma once
// What runs a statement: a live connection, or in tests a recorder that keeps the
// statements and answers with rows it was given.
#include "platform/data/fieldtype.h"
#include "platform/data/sqldialect.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

namespace data {

/// The rows a select answered, with its column names.
struct SqlRows {
    QStringList columns;
    std::vector<QVariantList> rows;
    /// Each column's type and size (0 when unknown); may be empty, which means text.
    std::vector<FieldType> types = {};
    std::vector<int> sizes = {};
    /// The column named so (case ignored), or -1.
    int column(const QString &name) const;
};

/// Runs statements with bound values; failures raise DatabaseError (message for the
/// user, the statement and the engine's text as detail).
class SqlRunner {
public:
    virtual ~SqlRunner() = default;
    /// The engine the statements are written for.
    virtual SqlEngine engine() const = 0;
    virtual SqlRows select(const SqlFragment &statement) = 0;
    /// Runs a statement without rows; answers the rows affected (-1 when unknown).
    virtual int execute(const SqlFragment &statement) = 0;
    /// The names of the tables, views and procedures a statement may name, as the
    /// schema spells them.
    virtual QStringList schemaObjects() = 0;
    /// The column names of table, empty when the schema has no such table.
    virtual QStringList columns(const QString &table) = 0;
};

/// The name as the schema spells it when it names an object of the schema (case
/// ignored, an owner prefix "dbo." allowed); raises DatabaseError otherwise, so that no
/// unknown name reaches a statement.
QString checkedObjectName(SqlRunner &runner, const QString &name);

/// name with every "dbo." removed (exact case), as the server objects take table names.
QString withoutOwner(QString name);

/// Reserves count identifiers of table through the server's next-identifier object and
/// answers the first; the table name is a bound value. Raises DatabaseError.
int nextIdentifier(SqlRunner &runner, const QString &table, int count = 1);

} // namespace data
