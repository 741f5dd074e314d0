#pragma once
// An SQLite database in a temporary folder, with a second plain Qt connection to check
// what really reached the file.
#include "testsupport/sqliteconnection.h"
#include "platform/data/sqlconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace datatest {

class SqlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("test.db"));
        data::SqlConnectionSettings s;
        s.database = m_file;
        conn.setSettings(s);
        auto opened = conn.open();
        ASSERT_TRUE(opened) << opened.error().toString().toStdString();
        run("CREATE TABLE Machines (Id INTEGER PRIMARY KEY, Name VARCHAR(20) NOT NULL, Width DOUBLE)");
        run("INSERT INTO Machines VALUES (1, 'banco', 3210), (2, 'Alfa', 2500), (3, 'Zeta', 1200.5)");
        run("CREATE TABLE Tools (ToolId INTEGER PRIMARY KEY, MachineId INTEGER, Tool TEXT)");
        run("INSERT INTO Tools VALUES (10, 1, 'saw'), (11, 1, 'drill'), (12, 3, 'router')");
    }

    // Runs a statement on the test's own connection (not the one under test).
    void run(const char *sql)
    {
        QSqlQuery q(plain());
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString() << " in " << sql;
    }

    // The rows of a select as "a|b|c" texts, read through the plain connection.
    QStringList rows(const char *sql) { return testsupport::selectRows(plain(), sql); }

    QSqlDatabase plain()
    {
        const QString name = QStringLiteral("plain-%1").arg(reinterpret_cast<quintptr>(this));
        if (!QSqlDatabase::contains(name)) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_file);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            db.open();
        }
        return QSqlDatabase::database(name);
    }

    void TearDown() override
    {
        const QString name = QStringLiteral("plain-%1").arg(reinterpret_cast<quintptr>(this));
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name).close();
            QSqlDatabase::removeDatabase(name);
        }
    }

    QTemporaryDir m_dir;
    QString m_file;
    data::SqlConnection conn;
};

} // namespace datatest
