#pragma once
// Fixtures of the dictionary tests: a schema reader answering from a map, a small
// dictionary (Orders with alias O, Customers) and a private SQLite connection.
#include "report/dictionary/structure.h"
#include "testsupport/sqliteconnection.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace dicttest {

/// Columns per table; counts the reads so caching can be checked.
class SchemaStub : public TKDBInfo {
public:
    struct Column {
        QString name;
        data::FieldType type;
        int size = 0;
        TFieldTypeEx typeEx = TFieldTypeEx::ftOriginal;
    };
    QMap<QString, QList<Column>> tables;
    int reads = 0;
    bool ready = true;
    /// What GetLookupValues was given, and the rows it answers (key, text).
    data::SqlFragment lastLookup;
    QList<std::pair<QString, QString>> lookupRows;

    void GetFields(const QString &table, TDBFieldList &list) override
    {
        ++reads;
        for (const Column &c : tables.value(table)) {
            TDBFieldInfo *f = list.Add();
            f->FieldName = c.name;
            f->DataType = c.type;
            f->Size = c.size;
            f->SetFieldTypeEx(c.typeEx);
        }
    }
    bool IsReady() override { return ready; }
    void GetLookupValues(const data::SqlFragment &statement, QStringList &keys, QStringList &values) override
    {
        lastLookup = statement;
        for (const auto &r : lookupRows) {
            keys << r.first;
            values << r.second;
        }
    }
};

/// A dictionary with tables Orders (alias O) and Customers and a schema stub.
struct SampleDictionary {
    TKDBStructure dict;
    SchemaStub schema;
    TDSTable *orders = nullptr;
    TDSTable *customers = nullptr;

    SampleDictionary()
    {
        using data::FieldType;
        schema.tables[QStringLiteral("Orders")] = {{QStringLiteral("ID"), FieldType::ftInteger, 0, TFieldTypeEx::ftID},
                                                   {QStringLiteral("OrderDate"), FieldType::ftDateTime},
                                                   {QStringLiteral("Code"), FieldType::ftString, 20},
                                                   {QStringLiteral("Net Price"), FieldType::ftFloat},
                                                   {QStringLiteral("Picture"), FieldType::ftBlob}};
        schema.tables[QStringLiteral("Customers")] = {{QStringLiteral("ID"), FieldType::ftInteger},
                                                      {QStringLiteral("ID_COLORI"), FieldType::ftInteger, 0,
                                                       TFieldTypeEx::ftLookupID}};
        dict.SetDatabaseInfo(&schema);
        orders = dict.Tables().GetTable(dict.AddTable(QStringLiteral("Orders"), QStringLiteral("All orders")));
        orders->SetTableAlias(QStringLiteral("O"));
        customers = dict.Tables().GetTable(dict.AddTable(QStringLiteral("Customers"), QStringLiteral("Customers")));
    }
    TDSField *addData(TDSTable *table, const QString &column)
    {
        return dict.Fields().GetField(dict.AddField(TKFieldKind::kfkData, column, table, column));
    }
};

/// A private SQLite database in memory that also runs the statements the dictionary renders.
class SqliteConnection : public testsupport::SqliteConnection {
public:
    /// The first column of every row of a statement with bound values.
    QVariantList column(const data::SqlFragment &statement)
    {
        QSqlQuery q(db());
        QVariantList out;
        if (!q.prepare(statement.text)) {
            ADD_FAILURE() << statement.text.toStdString() << ": " << q.lastError().text().toStdString();
            return out;
        }
        statement.bindTo(q);
        if (!q.exec()) {
            ADD_FAILURE() << statement.text.toStdString() << ": " << q.lastError().text().toStdString();
            return out;
        }
        while (q.next())
            out << q.value(0);
        return out;
    }
};

} // namespace dicttest
