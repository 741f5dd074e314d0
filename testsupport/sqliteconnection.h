#pragma once
// A private SQLite database in memory for tests that run statements.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

namespace testsupport {

/// The rows of a select as "a|b|c" texts (Null as "NULL"); a failure fails the test.
inline QStringList selectRows(const QSqlDatabase &db, const char *sql)
{
    QStringList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

/// Opens a connection of its own on a fresh in-memory database; closes and removes it
/// on destruction, so tests never share tables.
class SqliteConnection {
public:
    SqliteConnection() : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
    }
    ~SqliteConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }
    /// Runs sql; a failure fails the test with the engine's message.
    void exec(const QString &sql)
    {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

private:
    QString m_name;
};

} // namespace testsupport
