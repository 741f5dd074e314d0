/*
 * Builds connection settings from a configuration section, opens a named Qt SQL connection after
 * the login hooks run, and runs statements that report failures by throwing DatabaseError.
 * fromSection validates the section into SqlConnectionSettings, and setSettings and then open turn
 * those settings into a database registered under the object's own connection name. select and
 * execute fetch that database by name on each call and require it to be open. The transaction
 * methods share m_inTransaction with close, which rolls back an open transaction before closing.
 * checkedObjectName and schemaObjects together admit only names that the database lists.
 */
#include "platform/data/sqlconnection.h"

#include "platform/data/databaseerror.h"
#include "platform/data/logging.h"
#include "platform/data/loginhooks.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace data {

namespace {

// Each SqlConnection takes the next number, so the Qt connection names of two objects never
// collide.
QAtomicInt g_connectionCount;

// Braces keep a value with ";" or "=" in one ODBC attribute; a closing brace doubles.
QString odbcValue(const QString &value)
{
    // A value with none of ";", "{", "}" or "=" passes unchanged. "a;b" becomes "{a;b}", and "x}y"
    // becomes "{x}}y}".
    if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') && !value.contains(u'='))
        return value;
    QString v = value;
    v.replace(u'}', QStringLiteral("}}"));
    return u'{' + v + u'}';
}

} // namespace

// The match ignores case and returns the first hit, or -1 when no column has that name.
int SqlRows::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Returns the name as the database spells it, without a "dbo." prefix. Text that is not among the
// listed tables, views or procedures throws instead of being returned.
QString checkedObjectName(SqlRunner &runner, const QString &name)
{
    QString bare = name.trimmed();
    if (bare.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        bare = bare.mid(4);
    for (const QString &known : runner.schemaObjects()) {
        if (known.compare(bare, Qt::CaseInsensitive) == 0)
            return known;
    }
    throw DatabaseError(QStringLiteral("'%1' is not a table or procedure of the database").arg(name));
}

sys::Result<SqlConnectionSettings> SqlConnectionSettings::fromSection(const QHash<QString, QString> &section)
{
    SqlConnectionSettings s;
    QHash<QString, QString> keys;
    // Keys are trimmed and lowercased and values trimmed. Two keys that differ only in case or
    // blanks keep just one of their values.
    for (auto it = section.begin(); it != section.end(); ++it)
        keys.insert(it.key().trimmed().toLower(), it.value().trimmed());
    // A password given under either key fails the whole section.
    if (keys.contains(QStringLiteral("password")) || keys.contains(QStringLiteral("pwd")))
        return sys::makeError(sys::ErrorCode::Invalid,
                              QStringLiteral("The database section holds a password; remove it, the password is asked at login"));
    const QString engine = keys.value(QStringLiteral("engine"));
    // A missing engine means SQLite. Any other name besides the two accepted ones is an error.
    if (engine.isEmpty() || engine.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        s.engine = SqlEngine::SQLite;
    else if (engine.compare(QLatin1String("SQLServer"), Qt::CaseInsensitive) == 0)
        s.engine = SqlEngine::SqlServer;
    else
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("Unknown database engine '%1'").arg(engine));
    // The default driver follows the engine, and the chosen name is uppercased, so "qodbc" is
    // accepted.
    s.driver = keys.value(QStringLiteral("driver"),
                          s.engine == SqlEngine::SqlServer ? QStringLiteral("QODBC") : QStringLiteral("QSQLITE"))
                   .toUpper();
    if (s.driver != QLatin1String("QSQLITE") && s.driver != QLatin1String("QODBC"))
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("Unknown database driver '%1'").arg(s.driver));
    if (s.engine == SqlEngine::SqlServer && s.driver != QLatin1String("QODBC"))
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("SQL Server is reached through QODBC"));
    s.database = keys.value(QStringLiteral("database"));
    s.server = keys.value(QStringLiteral("server"));
    s.userName = keys.value(QStringLiteral("user"));
    s.odbcDriver = keys.value(QStringLiteral("odbcdriver"),
                              s.engine == SqlEngine::SqlServer ? QStringLiteral("FreeTDS") : QString());
    s.odbcOptions = keys.value(QStringLiteral("odbcoptions"));
    // The options text is checked case-insensitively for a password as well.
    if (s.odbcOptions.contains(QLatin1String("PWD="), Qt::CaseInsensitive))
        return sys::makeError(sys::ErrorCode::Invalid,
                              QStringLiteral("The ODBC options hold a password; remove it, the password is asked at login"));
    const QString port = keys.value(QStringLiteral("port"));
    if (!port.isEmpty()) {
        bool ok = false;
        s.port = port.toInt(&ok);
        // Text that does not parse, 0, and values above 65535 are all rejected. A missing port
        // leaves the field at its default.
        if (!ok || s.port <= 0 || s.port > 65535)
            return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("'%1' is not a port number").arg(port));
    }
    // The database name is required for both engines, since it is the SQLite file name or the ODBC
    // DATABASE value.
    if (s.database.isEmpty())
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("The database section names no database"));
    return s;
}

QString SqlConnectionSettings::odbcConnectionString() const
{
    QStringList parts;
    // The driver is always braced, with "}" doubled. SERVER and PORT are included only when set,
    // and odbcOptions is appended verbatim as the last item.
    parts << QStringLiteral("DRIVER={%1}").arg(QString(odbcDriver).replace(u'}', QStringLiteral("}}")));
    if (!server.isEmpty())
        parts << QStringLiteral("SERVER=") + odbcValue(server);
    if (port > 0)
        parts << QStringLiteral("PORT=%1").arg(port);
    parts << QStringLiteral("DATABASE=") + odbcValue(database);
    if (!odbcOptions.isEmpty())
        parts << odbcOptions;
    return parts.join(u';');
}

SqlConnection::SqlConnection(QObject *parent)
    : QObject(parent), m_connectionName(QStringLiteral("pranzel-sql-%1").arg(g_connectionCount.fetchAndAddRelaxed(1)))
{
}

// The connection is closed before its registration is removed, so an open transaction is rolled
// back first.
SqlConnection::~SqlConnection()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

// Closing here means the new settings take effect only at the next open().
void SqlConnection::setSettings(const SqlConnectionSettings &settings)
{
    close();
    m_settings = settings;
}

QSqlDatabase SqlConnection::database() const
{
    // Passing false returns the registered connection without opening it.
    return QSqlDatabase::database(m_connectionName, false);
}

bool SqlConnection::isOpen() const
{
    // The contains() test comes first because no database is registered before the first open() or
    // after a failed one.
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

sys::Result<void> SqlConnection::open(const QString &password)
{
    close();
    // The old registration is dropped so that addDatabase below can reuse the same connection
    // name.
    QSqlDatabase::removeDatabase(m_connectionName);
    // The installed login procedures may supply or change the name and password.
    LoginPrompt prompt{this, m_settings.database, m_settings.userName, password};
    // A refusal by the login hooks ends the attempt before any driver is loaded.
    if (!requestLogin(prompt))
        return sys::makeError(sys::ErrorCode::Cancelled, QStringLiteral("The login was cancelled"), m_settings.database);
    // The possibly changed user name is kept in the settings. The password is used only for this
    // open.
    m_settings.userName = prompt.userName;
    QSqlDatabase db = QSqlDatabase::addDatabase(m_settings.driver, m_connectionName);
    // addDatabase returns an invalid handle when the named driver cannot be loaded.
    if (!db.isValid())
        return sys::makeError(sys::ErrorCode::Unsupported,
                              QStringLiteral("The Qt SQL driver %1 is not installed").arg(m_settings.driver));
    if (m_settings.driver == QLatin1String("QODBC")) {
        db.setDatabaseName(m_settings.odbcConnectionString());
    } else {
        db.setDatabaseName(m_settings.database);
        // Two connections on one file wait for each other's writes instead of failing.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    // This overload hands the password to the driver without storing it in db.
    if (!db.open(m_settings.userName, prompt.password)) {
        const QString text = db.lastError().text();
        // On failure the registration is removed, so isOpen() stays false.
        QSqlDatabase::removeDatabase(m_connectionName);
        db = QSqlDatabase();
        qCWarning(lcData) << "login failed:" << text;
        return sys::makeError(sys::ErrorCode::ReadFailed, QStringLiteral("Cannot connect to the database"), text);
    }
    // The dialect prepares the connection for SQLite and for SQL Server. If preparation fails, the
    // connection is closed and the error is returned with added context.
    if (m_settings.driver == QLatin1String("QSQLITE") || m_settings.engine == SqlEngine::SqlServer) {
        sys::Result<void> prepared = dialect().prepareConnection(db, m_clock);
        if (!prepared) {
            db.close();
            return prepared.error().withContext(QStringLiteral("Preparing the connection"));
        }
    }
    qCDebug(lcData) << "connected to" << m_settings.database << "through" << m_settings.driver;
    return {};
}

void SqlConnection::close()
{
    // Calling close with nothing registered does nothing, so it can be called repeatedly.
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    QSqlDatabase db = database();
    if (db.isOpen()) {
        if (m_inTransaction)
            db.rollback();
        db.close();
    }
    m_inTransaction = false;
}

// Logs the failure, then throws with the driver text appended when there is any. The statement
// goes to the log and into the error.
void SqlConnection::raiseSqlError(const QString &what, const QString &statement, const QString &driverText) const
{
    qCWarning(lcData).noquote() << what << "failed:" << driverText << "in" << statement;
    throw DatabaseError(driverText.isEmpty() ? what : what + QStringLiteral(": ") + driverText, statement);
}

void SqlConnection::beginTransaction()
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("The database connection is not open"));
    QSqlDatabase db = database();
    // Driver refusal throws, and the flag is set only after a successful start.
    if (!db.transaction())
        raiseSqlError(QStringLiteral("Cannot start a transaction"), QString(), db.lastError().text());
    m_inTransaction = true;
}

void SqlConnection::commit()
{
    QSqlDatabase db = database();
    // The flag is cleared before the commit is tried, whether or not the commit succeeds.
    m_inTransaction = false;
    if (!db.commit())
        raiseSqlError(QStringLiteral("Cannot commit the transaction"), QString(), db.lastError().text());
}

void SqlConnection::rollback()
{
    // Without a started transaction this is a no-op. A failing rollback is only logged and never
    // throws.
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    QSqlDatabase db = database();
    if (!db.rollback())
        qCWarning(lcData) << "rollback failed:" << db.lastError().text();
}

SqlRows SqlConnection::select(const SqlFragment &statement)
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("The database connection is not open"));
    QSqlQuery q(database());
    // Forward-only mode reads rows once, in order, which is all this loop needs.
    q.setForwardOnly(true);
    if (!q.prepare(statement.text))
        raiseSqlError(QStringLiteral("Cannot prepare the statement"), statement.text, q.lastError().text());
    statement.bindTo(q);
    if (!q.exec())
        raiseSqlError(QStringLiteral("The statement failed"), statement.text, q.lastError().text());
    SqlRows out;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        out.rows.push_back(std::move(row));
    }
    // An error raised while fetching rows ends the loop just as the last row does. This check
    // tells the two apart and throws for the error.
    if (q.lastError().isValid())
        raiseSqlError(QStringLiteral("Reading the rows failed"), statement.text, q.lastError().text());
    return out;
}

int SqlConnection::execute(const SqlFragment &statement)
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("The database connection is not open"));
    QSqlQuery q(database());
    if (!q.prepare(statement.text))
        raiseSqlError(QStringLiteral("Cannot prepare the statement"), statement.text, q.lastError().text());
    statement.bindTo(q);
    if (!q.exec())
        raiseSqlError(QStringLiteral("The statement failed"), statement.text, q.lastError().text());
    // Qt reports -1 when the driver cannot tell how many rows the statement affected.
    return q.numRowsAffected();
}

QStringList SqlConnection::schemaObjects()
{
    QSqlDatabase db = database();
    QStringList out = db.tables(QSql::Tables);
    out += db.tables(QSql::Views);
    // For SQL Server, procedure names are read with select, which throws if the connection is not
    // open.
    if (m_settings.engine == SqlEngine::SqlServer) {
        // Procedures are not in the driver's table list.
        for (const QVariantList &row : select(SqlFragment{QStringLiteral("SELECT name FROM sys.procedures"), {}}).rows)
            out << row.value(0).toString();
    }
    return out;
}

QStringList SqlConnection::columns(const QString &table)
{
    QStringList out;
    // A table the driver does not know yields an empty record, and so an empty list.
    const QSqlRecord rec = database().record(table);
    for (int i = 0; i < rec.count(); ++i)
        out << rec.fieldName(i);
    return out;
}

} // namespace data
