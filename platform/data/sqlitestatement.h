#pragma once
// A select run straight on an SQLite connection's handle. Rows are read from the
// engine without the per-row value cache of Qt's driver; columns are typed as that
// driver types them, so both roads give the same fields and values.
#include "platform/data/fieldtype.h"

#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <memory>

struct sqlite3_stmt;

namespace data {

/// One prepared and started select; finalised when it goes.
class SqliteStatement {
public:
    /// Prepares text (with "?" placeholders) on db, binds values and reads the first
    /// row. nullptr with an empty error when this road does not apply (another engine,
    /// a value of a type only Qt's driver knows how to bind); nullptr with the engine's
    /// message when preparing failed. A statement without columns is prepared only,
    /// never run (columnCount() 0).
    static std::unique_ptr<SqliteStatement> prepare(const QSqlDatabase &db, const QString &text,
                                                    const QVariantList &values, QString &error);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    int columnCount() const { return m_columns; }
    QString columnName(int column) const;
    /// The column's type as Qt's driver gives it: from the declared type, else from
    /// the first row's value (UnknownType when there is no row).
    QMetaType::Type columnType(int column) const { return m_types.at(column); }

    /// Moves to the next row; false at the end. Raises nothing: an engine failure
    /// ends the rows and leaves its message in error().
    bool next();
    const QString &error() const { return m_error; }
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    SqliteStatement() = default;
    bool step();

    sqlite3_stmt *m_stmt = nullptr;
    int m_columns = 0;
    QList<QMetaType::Type> m_types;
    bool m_firstPending = false;
    bool m_done = false;
    QString m_error;
};

} // namespace data
