/*
 * Gives each query test a fresh SQLite file in a temporary directory, reached through a TXDatabase
 * registered under the logical name "QueryTests". SetUp connects first, creates the server-object
 * tables and then the ORDERS and PARTS sample tables, and attaches KeyDictionary last. Queries are
 * bound by that logical name in prepare. KeyDictionary answers the key-column questions from its
 * two maps; most of its other overrides return nothing.
 */
#pragma once
// An SQLite database with the server-object tables, a connection to it and a small
// dictionary answering which column of each table is the identifier and the key.
#include "testsupport/sqliteconnection.h"
#include "platform/data/databaseerror.h"
#include "platform/data/sqlitedialect.h"
#include "report/access/xdatabase.h"
#include "report/access/xdictionarybinding.h"
#include "report/access/xquery.h"
#include "report/dictionary/structure.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace accesstest {

/// The dictionary side a query uses: identifier, parent and key columns per table.
class KeyDictionary : public TKDBStructure, public TXDictionaryBinding, public IXDictionary {
public:
    // Maps table names to identifier columns for GetKeyFieldNamesOfGroup and for ftID lookups.
    // Only NODES has a parent column.
    QMap<QString, QString> idColumn{{"ORDERS", "ID"}, {"PARTS", "ID"}, {"NODES", "ID"}};
    QMap<QString, QString> parentColumn{{"NODES", "ID_PARENT"}};
    IXDataBase *database = nullptr;

    // Answers only for the IXDictionary interface id; for any other id it returns false and leaves
    // out unchanged.
    bool QueryInterface(const QUuid &iid, void **out) override
    {
        if (iid != IXDictionary::iid())
            return false;
        *out = static_cast<IXDictionary *>(this);
        return true;
    }
    IXDataBase *GetDatabase() override { return database; }
    void SetDatabase(IXDataBase *db) override { database = db; }
    void SetActive(bool) override {}
    void SetDescriptionTable(std::unique_ptr<data::SqlQuery>) override {}

    void GetKeyFieldNamesOfGroup(const QString &group, QString &names) override
    {
        // An unknown table is an error here, unlike GetFieldNamesByTypeEx, which simply adds
        // nothing for it.
        if (!idColumn.contains(group))
            throw data::DatabaseError(QStringLiteral("Group %1 not found").arg(group));
        names = idColumn.value(group);
    }
    void GetLookupForm(const QString &, QString &) override {}
    void GetLookupFilter(const QString &, QString &) override {}
    void BindField(data::Field *) override {}
    void GetFieldNamesByType(const QString &, QStringList &, data::FieldType) override {}
    // Only ftID and ftParentID add a column, and only for tables in the matching map. For example,
    // a ftParentID request for ORDERS leaves list as it was.
    void GetFieldNamesByTypeEx(const QString &group, QStringList &list, TFieldTypeEx type) override
    {
        if (type == TFieldTypeEx::ftID && idColumn.contains(group))
            list << idColumn.value(group);
        if (type == TFieldTypeEx::ftParentID && parentColumn.contains(group))
            list << parentColumn.value(group);
    }
    QObject *GetDictionaryObject() override { return this; }
    TDSField *FindField(int, const QString &) override { return nullptr; }
    TDSField *FieldByName(int, const QString &, const QString &) override { return nullptr; }
    TDSFieldGroupList *GetGroups() override { return nullptr; }
    void GetFieldProperties(const QString &, const QString &, QStringList &) override {}
    void GetFieldDisplayNames(const QString &, QStringList &) override {}
    void GetTableNames(int, QStringList &) override {}
};

class QueryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data::SqlConnectionSettings s;
        s.database = dir.filePath(QStringLiteral("query.db"));
        s.userName = QStringLiteral("anna");
        db.setSettings(s);
        db.SetDataBaseName(QStringLiteral("QueryTests"));
        // The connection must be open before run() executes any DDL through db.database().
        db.SetConnected(true);
        // These tables come first because the sp_nextid insert below needs that table to exist.
        for (const QString &ddl : data::SqliteDialect::serverObjectTables())
            run(ddl);
        run("CREATE TABLE ORDERS (ID INTEGER PRIMARY KEY, CODE VARCHAR(20), QTY INTEGER, LASTUSER VARCHAR(20), "
            "LASTDATE DATETIME, LASTCLIENT INTEGER, TOPRINT INTEGER)");
        run("INSERT INTO ORDERS (ID, CODE, QTY) VALUES (1, 'A1', 5), (2, 'B2', 7), (3, 'C3', 9)");
        // Seeds the id source for ORDERS with 100, above the sample ids 1 to 3.
        run("INSERT INTO sp_nextid VALUES ('ORDERS', 100)");
        run("CREATE TABLE PARTS (ID INTEGER PRIMARY KEY, ID_ORDERS INTEGER, NAME VARCHAR(20))");
        run("INSERT INTO PARTS VALUES (10, 1, 'door'), (11, 1, 'side'), (12, 2, 'top')");
        // The dictionary is attached only after the tables exist and are filled.
        db.SetDictionary(&dict);
    }

    void run(const QString &sql)
    {
        QSqlQuery q(db.database());
        // An ASSERT in a void helper returns only from run and not from the calling test. The
        // failure message carries the driver error and the failing statement.
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    void run(const char *sql) { run(QString::fromUtf8(sql)); }

    /// The rows of a select as "a|b" texts.
    QStringList rows(const char *sql) { return testsupport::selectRows(db.database(), sql); }

    /// A query on ORDERS bound by logical name, loaded from its statement.
    void prepare(TXQuery &q, const QString &sql = QStringLiteral("SELECT * FROM ORDERS ORDER BY ID"))
    {
        // Uses the same logical name that SetUp gave db, so the query finds that database by name.
        q.SetDataBaseName(QStringLiteral("QueryTests"));
        q.SetTableName(QStringLiteral("ORDERS"));
        q.setSql(sql);
        // Loaded is called last, after the name, table and statement are set.
        q.Loaded();
    }

    // Declared first, so the directory is destroyed last, after the connection that uses the file
    // inside it.
    QTemporaryDir dir;
    TXDatabase db;
    KeyDictionary dict;
};

} // namespace accesstest
