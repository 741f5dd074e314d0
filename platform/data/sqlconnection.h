#pragma once
// A connection to an SQL database through Qt SQL. SQLite (QSQLITE) is the embedded
// default; SQL Server is reached through QODBC with an ODBC driver such as FreeTDS.
#include "platform/data/sqlrunner.h"
#include "platform/system/result.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>

#include <functional>

class QSqlField;

namespace data {

/// The field type a column of a result maps to.
FieldType fieldTypeOf(const QSqlField &field);

/// How to reach a database, as the settings' database section gives it. There is no
/// password here: it is asked for at login and never kept.
struct SqlConnectionSettings {
    SqlEngine engine = SqlEngine::SQLite;
    /// "QSQLITE" or "QODBC".
    QString driver = QStringLiteral("QSQLITE");
    /// SQLite: the database file. ODBC: the database name on the server.
    QString database;
    QString server;
    int port = 0;
    QString userName;
    /// The ODBC driver entry of odbcinst.ini ("FreeTDS", "SQLite3").
    QString odbcDriver;
    /// Further "KEY=value" pairs for the ODBC connection string (TDS_Version=7.4).
    QString odbcOptions;

    /// Reads the keys of a database section (names case ignored): Engine (SQLServer or
    /// SQLite), Driver, Database, Server, Port, User, OdbcDriver, OdbcOptions. A
    /// Password key is refused: secrets are not kept in settings files.
    static sys::Result<SqlConnectionSettings> fromSection(const QHash<QString, QString> &section);
    /// The ODBC connection string, without user or password (they go at login).
    QString odbcConnectionString() const;
};

/// One open or closed connection. Owns its Qt connection, removed when it goes.
class SqlConnection : public QObject, public SqlRunner {
    Q_OBJECT
public:
    explicit SqlConnection(QObject *parent = nullptr);
    ~SqlConnection() override;

    const SqlConnectionSettings &settings() const { return m_settings; }
    void setSettings(const SqlConnectionSettings &settings);
    const SqlDialect &dialect() const { return sqlDialect(m_settings.engine); }
    SqlEngine engine() const override { return m_settings.engine; }
    /// The user name of the last login.
    const QString &userName() const { return m_settings.userName; }
    void setUserName(const QString &name) { m_settings.userName = name; }

    /// Logs in and opens. The password is handed to the driver and not kept by us.
    sys::Result<void> open(const QString &password = {});
    void close();
    bool isOpen() const;
    /// The Qt connection (valid while this object lives).
    QSqlDatabase database() const;
    /// The clock GETDATE answers on SQLite; for tests.
    void setClock(SqlClock clock) { m_clock = std::move(clock); }

    // --- transactions
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // --- SqlRunner
    SqlRows select(const SqlFragment &statement) override;
    int execute(const SqlFragment &statement) override;
    QStringList schemaObjects() override;
    QStringList columns(const QString &table) override;

    /// Raises DatabaseError with the statement and the driver's text as detail.
    [[noreturn]] void raiseSqlError(const QString &what, const QString &statement, const QString &driverText) const;

private:
    SqlConnectionSettings m_settings;
    QString m_connectionName;
    SqlClock m_clock;
    bool m_inTransaction = false;
};

/// Opens a transaction and rolls it back unless commit() was called.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection &connection) : m_connection(connection) { connection.beginTransaction(); }
    ~SqlTransaction()
    {
        if (!m_done)
            m_connection.rollback();
    }
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;
    void commit()
    {
        m_connection.commit();
        m_done = true;
    }

private:
    SqlConnection &m_connection;
    bool m_done = false;
};

} // namespace data
