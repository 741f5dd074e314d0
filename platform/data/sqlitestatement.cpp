/*
 * Runs a query straight through the sqlite3 handle beneath a QSQLITE connection, binding QVariant
 * values and reporting a Qt type for each column. prepare gets the handle, compiles the text,
 * binds the values, steps once and derives the column types. The row stepped there stays pending,
 * so the first next() returns it without stepping; later calls step until the engine reports done
 * or an error, kept in m_error. The statement is finalized with the object.
 */
#include "platform/data/sqlitestatement.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace data {

namespace {

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    // Another driver or a closed connection yields nullptr, and prepare then fails with an empty
    // error.
    if (db.driverName() != QLatin1String("QSQLITE") || !db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The declared column types the driver recognises; any other is text.
QMetaType::Type declaredType(const QString &declared)
{
    // The match is exact apart from case, so "VARCHAR(20)" or "BIGINT" map to text; only numeric
    // takes a suffix, so "NUMERIC(10,2)" is Double.
    const QString t = declared.toLower();
    if (t == QLatin1String("integer") || t == QLatin1String("int"))
        return QMetaType::Int;
    if (t == QLatin1String("double") || t == QLatin1String("float") || t == QLatin1String("real") ||
        t.startsWith(QLatin1String("numeric")))
        return QMetaType::Double;
    if (t == QLatin1String("blob"))
        return QMetaType::QByteArray;
    if (t == QLatin1String("boolean") || t == QLatin1String("bool"))
        return QMetaType::Bool;
    return QMetaType::QString;
}

QMetaType::Type storageType(int sqliteType)
{
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return QMetaType::Int;
    case SQLITE_FLOAT:
        return QMetaType::Double;
    case SQLITE_BLOB:
        return QMetaType::QByteArray;
    case SQLITE_TEXT:
        return QMetaType::QString;
    default:
        // SQLITE_NULL, a Null in the first row, leaves the type unknown.
        return QMetaType::UnknownType;
    }
}

// Binds one value; false for a type left to Qt's driver (dates and the like).
bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    // A null QVariant binds SQL Null whatever its type.
    if (v.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::UInt: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Double: case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble()) == SQLITE_OK;
    case QMetaType::QString: {
        const QString s = v.toString();
        // The length is size * 2 bytes because QString holds UTF-16 units; SQLITE_TRANSIENT copies
        // the text before the local s goes.
        return sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default:
        // Dates, times and any other type give false, and prepare then fails.
        return false;
    }
}

QString engineMessage(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

std::unique_ptr<SqliteStatement> SqliteStatement::prepare(const QSqlDatabase &db, const QString &text,
                                                          const QVariantList &values, QString &error)
{
    error.clear();
    sqlite3 *h = sqliteHandle(db);
    if (!h)
        return nullptr;
    std::unique_ptr<SqliteStatement> s(new SqliteStatement);
    const void *tail = nullptr;
    // The length is in bytes, two per UTF-16 unit; any text after the first statement is left in
    // tail and not run.
    if (sqlite3_prepare16_v2(h, text.utf16(), int(text.size() * 2), &s->m_stmt, &tail) != SQLITE_OK) {
        error = engineMessage(h);
        return nullptr;
    }
    // Text holding only whitespace or comments compiles to no statement, giving nullptr with an
    // empty error.
    if (!s->m_stmt)
        return nullptr;
    // A command is not run here: the caller refuses it.
    if (sqlite3_column_count(s->m_stmt) == 0)
        return s;
    // A placeholder count that differs from the value count fails with an empty error, before
    // anything is bound.
    if (sqlite3_bind_parameter_count(s->m_stmt) != values.size())
        return nullptr;
    for (int i = 0; i < values.size(); ++i) {
        if (!bindValue(s->m_stmt, i + 1, values.at(i)))
            return nullptr;
    }
    s->m_columns = sqlite3_column_count(s->m_stmt);
    // The first row is read now: columns without a declared type take its types.
    s->m_firstPending = s->step();
    if (!s->m_error.isEmpty()) {
        error = s->m_error;
        return nullptr;
    }
    for (int i = 0; i < s->m_columns; ++i) {
        const auto *declared = static_cast<const char16_t *>(sqlite3_column_decltype16(s->m_stmt, i));
        // A declared type wins; without one, as for an expression column, the first row's storage
        // type is taken, and an empty result leaves the type unknown.
        s->m_types << (declared && *declared ? declaredType(QString::fromUtf16(declared))
                                             : (s->m_firstPending ? storageType(sqlite3_column_type(s->m_stmt, i))
                                                                  : QMetaType::UnknownType));
    }
    return s;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(m_stmt, column)));
}

bool SqliteStatement::step()
{
    // m_done keeps a finished or failed statement from being stepped again, so later calls keep
    // answering false.
    if (m_done)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE)
        m_error = engineMessage(sqlite3_db_handle(m_stmt));
    return false;
}

bool SqliteStatement::next()
{
    // The row read in prepare is answered once here before stepping resumes.
    if (m_firstPending) {
        m_firstPending = false;
        return true;
    }
    return step();
}

} // namespace data
