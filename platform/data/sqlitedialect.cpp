/*
 * Implements the SQLite dialect. The server's GETDATE, DATEPART, DATEDIFF and TRY_CONVERT are
 * registered as scalar functions on the raw sqlite3 handle behind Qt's driver, and the
 * server-object statements are rendered against tables of the same names. The callbacks turn
 * sqlite3 arguments into Qt values, pass the date work to the serverdatefunctions helpers, and
 * answer Null or an error through the sqlite3 context. Only GETDATE carries state: a heap-held
 * SqlClock passed as user data and released by freeClock.
 */
#include "platform/data/sqlitedialect.h"

#include "platform/data/serverdatefunctions.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

namespace data {

namespace {

QString argText(sqlite3_value *v)
{
    // sqlite3_value_bytes is read after sqlite3_value_text, so it counts the UTF-8 form just
    // produced; a Null value gives a null QString.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(v)) : QString();
}

QVariant argVariant(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant();
    // Text and blob arguments both arrive as text.
    default: return QVariant(argText(v));
    }
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed when this function
    // returns.
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void getDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    const auto *clock = static_cast<const SqlClock *>(sqlite3_user_data(ctx));
    // An empty SqlClock means no clock was set, and the current local time answers.
    resultText(ctx, formatSqlDateTime(*clock ? (*clock)() : QDateTime::currentDateTime()));
}

// A Null or unreadable date gives Null, where the server would fail the statement.
bool readPartAndDate(sqlite3_context *ctx, sqlite3_value *unit, sqlite3_value *date, SqlDatePart &part,
                     QDateTime &value)
{
    // The unit is checked before the date, so an unknown unit fails the statement even when the
    // date is Null.
    const auto p = sqlDatePartFromName(argText(unit));
    if (!p) {
        sqlite3_result_error(ctx, "unknown date part", -1);
        return false;
    }
    part = *p;
    if (sqlite3_value_type(date) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return false;
    }
    value = parseSqlDateTime(argText(date));
    if (!value.isValid()) {
        sqlite3_result_null(ctx);
        return false;
    }
    return true;
}

void datePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SqlDatePart part;
    QDateTime value;
    // When readPartAndDate returns false it has already set the result, either an error or Null.
    if (readPartAndDate(ctx, argv[0], argv[1], part, value))
        sqlite3_result_int(ctx, sqlDatePart(part, value));
}

void dateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SqlDatePart part;
    QDateTime from, to;
    // The unit is read once per date; a Null or unreadable start date gives Null without the end
    // date being looked at.
    if (!readPartAndDate(ctx, argv[0], argv[1], part, from))
        return;
    if (readPartAndDate(ctx, argv[0], argv[2], part, to))
        sqlite3_result_int64(ctx, sqlDateDiff(part, from, to));
}

void tryConvert(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The type name is compared ignoring case, so "INT" and "int" pass; any other target fails the
    // statement.
    if (argText(argv[0]).compare(QLatin1String("int"), Qt::CaseInsensitive) != 0) {
        sqlite3_result_error(ctx, "TRY_CONVERT: only int is known", -1);
        return;
    }
    const QVariant v = sqlTryConvertInt(argVariant(argv[1]));
    // A null QVariant from sqlTryConvertInt becomes SQL Null; any other value is returned through
    // toInt().
    if (v.isNull())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, v.toInt());
}

void freeClock(void *p)
{
    delete static_cast<SqlClock *>(p);
}

} // namespace

QString SqliteDialect::quoteIdentifier(const QString &identifier) const
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

sys::Result<void> SqliteDialect::prepareConnection(QSqlDatabase &db, SqlClock clock) const
{
    if (!db.isOpen())
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("The connection is not open"),
                              db.connectionName());
    // Qt's SQLite driver hands out its handle as a QVariant named "sqlite3*"; the name check comes
    // before the cast below reads it as that pointer.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("Not an SQLite connection"),
                              db.driverName());
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (!h)
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("The connection has no handle"));

    const int flags = SQLITE_UTF8;
    // GETDATE owns its clock; SQLite frees it when the function is replaced or the
    // connection closes.
    int rc = sqlite3_create_function_v2(h, "GETDATE", 0, flags, new SqlClock(std::move(clock)), getDate,
                                        nullptr, nullptr, freeClock);
    // GETDATE stays without SQLITE_DETERMINISTIC because its answer moves with the clock; the
    // other three give the same result for the same arguments.
    const int deterministic = flags | SQLITE_DETERMINISTIC;
    // Each registration runs only while the previous one succeeded, so the error text is that of
    // the first failure.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "DATEPART", 2, deterministic, nullptr, datePart, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "DATEDIFF", 3, deterministic, nullptr, dateDiff, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "TRY_CONVERT", 2, deterministic, nullptr, tryConvert, nullptr,
                                        nullptr, nullptr);
    if (rc != SQLITE_OK)
        return sys::makeError(sys::ErrorCode::Internal, QStringLiteral("Could not register the date functions"),
                              QString::fromUtf8(sqlite3_errmsg(h)));
    return {};
}

SqlFragment SqliteDialect::nextIdStatement(const QString &table, int count) const
{
    // Example: with LastID 10 and count 3, the conflict branch sets LastID to 13 and RETURNING
    // answers 13 - 3 + 1 = 11, reserving 11 to 13. On a table's first draw the row is inserted
    // with LastID 3 and the answer is 1. count is bound twice because two placeholders take it.
    return SqlFragment{QStringLiteral("INSERT INTO \"sp_nextid\" (\"TableName\", \"LastID\") VALUES (?, ?) "
                                      "ON CONFLICT (\"TableName\") DO UPDATE SET \"LastID\" = \"LastID\" + excluded.\"LastID\" "
                                      "RETURNING \"LastID\" - ? + 1"),
                       {table, count, count}};
}

SqlFragment SqliteDialect::dictionaryTablesStatement() const
{
    // Grouping keeps one row per table, ordered by the rowid of that table's earliest dictionary
    // row.
    return SqlFragment{QStringLiteral("SELECT \"TableName\" FROM \"sp_Dictionary\" GROUP BY \"TableName\" "
                                      "ORDER BY MIN(rowid)"),
                       {}};
}

SqlFragment SqliteDialect::dictionaryFieldsStatement(const QString &table) const
{
    // Rows with a Null FieldName are left out; the rest come in stored order.
    return SqlFragment{QStringLiteral("SELECT \"FieldName\", \"DataTypeEx\" FROM \"sp_Dictionary\" "
                                      "WHERE \"TableName\" = ? AND \"FieldName\" IS NOT NULL ORDER BY rowid"),
                       {table}};
}

SqlFragment SqliteDialect::procedureViewStatement(const QString &procedure, int behaviour) const
{
    // The procedure is read as the table or view of the same name.
    Q_UNUSED(behaviour);
    return selectAllStatement(procedure);
}

// Example: for "Id INTEGER PRIMARY KEY" no pk-origin index exists and the answer is 1; for "Code
// TEXT PRIMARY KEY" SQLite makes an index of origin 'pk' and the answer is 0. The column name
// matches ignoring case.
SqlFragment SqliteDialect::generatedKeyStatement(const QString &table, const QString &column) const
{
    // Any other primary key, a composite one, a DESC one or that of a WITHOUT ROWID
    // table, has an index of origin 'pk'; the rowid alias has none.
    return SqlFragment{QStringLiteral("SELECT EXISTS (SELECT 1 FROM pragma_table_info(?) WHERE \"pk\" = 1 "
                                      "AND \"name\" = ? COLLATE NOCASE) "
                                      "AND NOT EXISTS (SELECT 1 FROM pragma_index_list(?) WHERE \"origin\" = 'pk')"),
                       {table, column, table}};
}

QStringList SqliteDialect::serverObjectTables()
{
    // IF NOT EXISTS lets these run on a database that already has the tables, leaving their rows
    // and shape as they are.
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS \"sp_nextid\" (\"TableName\" VARCHAR(128) PRIMARY KEY, "
                           "\"LastID\" INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS \"sp_Dictionary\" (\"TableName\" VARCHAR(128) NOT NULL, "
                           "\"FieldName\" VARCHAR(128), \"DataTypeEx\" VARCHAR(40))"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS \"INDEXES\" (\"TableName\" VARCHAR(128) NOT NULL, "
                           "\"IndexName\" VARCHAR(128), \"ColumnName\" VARCHAR(128))")};
}

} // namespace data
