// The dictionary attached to the library's connection on SQLite: opening hands it the
// description formulas and activates it, and the library's query shows its columns
// through the field classes the dictionary bound.
#include "report/access/xdatabase.h"
#include "report/access/xdictionary.h"
#include "report/access/xintegerfield.h"
#include "report/access/xquery.h"
#include "report/base/tests/settingsfixture.h"
#include "report/dictionary/valueeditors.h"

#include "platform/data/sqlitedialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a SQLite database in a temporary directory holding ORDERS, DESCRIPTIONS and the dialect's
// server object tables, attaches the dictionary to the connection, declares the ORDERS table and
// its three fields by hand, and then disconnects, so that the connect made at the start of each
// test is the event the tests observe.
class DictionaryOnDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The section gives the labels of PRIORITY: value 1 is Low and value 2 is High, which is
        // the item list the first test expects from the field's list editor.
        ASSERT_TRUE(settings.loadLanguage(QStringLiteral("test.lng"), "[ORDERS_PRIORITY]\r\n1=Low\r\n2=High\r\n"));
        ASSERT_TRUE(dir.isValid());
        data::SqlConnectionSettings s;
        s.database = dir.filePath(QStringLiteral("dict.db"));
        db.setSettings(s);
        db.SetDataBaseName(QStringLiteral("DictTests"));
        db.SetConnected(true);
        // The server object tables must exist before the inserts below, which write into sp_nextid
        // and sp_Dictionary.
        for (const QString &ddl : data::SqliteDialect::serverObjectTables())
            run(ddl);
        // Order 1 has PRIORITY 2, so it shows as High, and NOTE 'first', which the descriptor
        // formula '[%NOTE]' of DESCRIPTIONS row 1 returns. The sp_dictionary row that marks
        // PRIORITY as ftLabelInteger is what the first test reads back.
        for (const char *sql : {
                 "CREATE TABLE ORDERS (ID_ORDERS INTEGER PRIMARY KEY, PRIORITY INTEGER, NOTE VARCHAR(20))",
                 "INSERT INTO ORDERS VALUES (1, 2, 'first'), (2, 1, 'second')",
                 "CREATE TABLE DESCRIPTIONS (ID_DESCRIPTIONS INTEGER PRIMARY KEY, GROUPNAME VARCHAR(40), "
                 "SUBGROUP INTEGER, DESCRFX VARCHAR(200))",
                 "INSERT INTO DESCRIPTIONS VALUES (1, 'ORDERS', 0, '[%NOTE]')",
                 "INSERT INTO sp_nextid VALUES ('DESCRIPTIONS', 5)",
                 "INSERT INTO sp_Dictionary VALUES ('ORDERS', 'ID_ORDERS', 'ftID'), "
                 "('ORDERS', 'PRIORITY', 'ftLabelInteger'), ('ORDERS', 'NOTE', NULL)"})
            run(QString::fromLatin1(sql));

        // These name the table and column the formulas are read from; after connecting, the first
        // test expects that table to be active.
        dict.SetFxDescriptionsTable(QStringLiteral("DESCRIPTIONS"));
        dict.SetFxFieldName(QStringLiteral("DESCRFX"));
        db.SetDictionary(&dict);
        TDSTable *orders = dict.Tables().GetTable(dict.AddTable(QStringLiteral("ORDERS"), QStringLiteral("Orders")));
        QList<TDSField *> fields;
        for (const char *column : {"ID_ORDERS", "PRIORITY", "NOTE"}) {
            const QString c = QString::fromLatin1(column);
            fields << dict.Fields().GetField(dict.AddField(TKFieldKind::kfkData, c, orders, c));
        }
        // The group comes last: the schema reader answers a table's columns from its group.
        auto *group = new TDSFieldGroup(&dict);
        group->GroupName = QStringLiteral("ORDERS");
        dict.FieldGroups().Add(group);
        for (TDSField *f : fields)
            f->SetGroup(group);
        dict.StructLoaded = true; // as a completed load marks it
        // Reconnecting in each test triggers the hand-over of formulas that the tests check.
        db.SetConnected(false);
    }
    /// The orders through the library's query, with the library's fields.
    void openOrders(TXQuery &q)
    {
        // Custom fields make the query create the library's field classes, such as TXIntegerField
        // for PRIORITY. The second test contrasts this with a query that has them turned off.
        q.SetDataBaseName(QStringLiteral("DictTests"));
        q.SetTableName(QStringLiteral("ORDERS"));
        q.SetUseCustomFields(true);
        q.setSql(QStringLiteral("SELECT * FROM ORDERS ORDER BY ID_ORDERS"));
        q.Loaded();
        q.open();
    }
    // Runs a statement on the connection's own database. A failure reports the driver's error text
    // together with the statement.
    void run(const QString &sql)
    {
        QSqlQuery q(db.database());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }

    // Members are destroyed in reverse order, so dict goes before db, which holds a pointer to it.
    basetest::SettingsFolder settings;
    QTemporaryDir dir;
    TXDatabase db;
    TXDictionary dict;
};

// On connect, the dictionary gets its description table and a link back to the connection.
// PRIORITY is typed from sp_Dictionary and labelled from the language file. Formulas are read and
// added through the connection.
TEST_F(DictionaryOnDatabase, OpeningHandsOverFormulasAndBuildsLabels)
{
    db.SetConnected(true);
    ASSERT_TRUE(dict.DescriptionTable() && dict.DescriptionTable()->isActive());
    EXPECT_EQ(dict.Database(), &db);
    TDSField *priority = dict.FieldByName(0, QStringLiteral("PRIORITY"), QStringLiteral("dbo.ORDERS"));
    ASSERT_TRUE(priority);
    EXPECT_EQ(priority->DictionaryProp.FieldTypeEx, TFieldTypeEx::ftLabelInteger) << "from the schema reader";
    ASSERT_EQ(priority->EditType(), TDSEditType::etList);
    EXPECT_EQ(dynamic_cast<TDSListEditor *>(priority->ValueEditor())->Items,
              (QStringList{QStringLiteral("Low"), QStringLiteral("High")}));

    QString formula;
    dict.GetDescriptionFx(1, QStringLiteral("ORDERS"), formula, 0);
    EXPECT_EQ(formula, QStringLiteral("[%NOTE]"));
    // Only a value above the existing row 1 is checked; the identifier comes from the connection's
    // counter, which the fixture seeded with 5.
    const int id = dict.AddDescriptionFx(QStringLiteral("[%NOTE] [$!]"), 0, QStringLiteral("ORDERS"), 1);
    EXPECT_GT(id, 1) << "an identifier drawn from the connection";
    dict.GetDescriptionFx(id, QStringLiteral("ORDERS"), formula, 1);
    EXPECT_EQ(formula, QStringLiteral("[%NOTE] [$!]"));
}

// Row 1 holds PRIORITY 2, so it shows as High. Typing Low stores 1, and an unknown label leaves
// the 1 in place. A query without custom fields shows the raw 2 through a platform field.
TEST_F(DictionaryOnDatabase, QueryOfCustomFieldsShowsAndTakesLabels)
{
    db.SetConnected(true);
    TXQuery q;
    openOrders(q);
    auto *priority = dynamic_cast<TXIntegerField *>(&q.fieldByName(QStringLiteral("PRIORITY")));
    ASSERT_TRUE(priority) << "the query made the library's field";
    EXPECT_EQ(priority->displayText(), QStringLiteral("High"));
    EXPECT_EQ(priority->DataTypeEx(), TFieldTypeEx::ftLabelInteger);
    q.edit();
    priority->setText(QStringLiteral("Low"));
    EXPECT_EQ(priority->asInteger(), 1);
    priority->setText(QStringLiteral("Urgent"));
    EXPECT_EQ(priority->asInteger(), 1) << "a label not in the list stores nothing";
    // Cancelling drops the edit, so the row keeps PRIORITY 2.
    q.cancel();

    TXQuery plain;
    plain.SetDataBaseName(QStringLiteral("DictTests"));
    plain.SetUseCustomFields(false);
    plain.setSql(QStringLiteral("SELECT * FROM ORDERS ORDER BY ID_ORDERS"));
    plain.Loaded();
    plain.open();
    EXPECT_EQ(dynamic_cast<TXCustomField *>(&plain.fieldByName(QStringLiteral("PRIORITY"))), nullptr);
    EXPECT_EQ(plain.fieldByName(QStringLiteral("PRIORITY")).displayText(), QStringLiteral("2"));
}

} // namespace

namespace {

// Setting the type and then calling Loaded is what gives ID_ORDERS a descriptor. Its display text
// then comes from the stored formula, evaluated on the current row.
TEST_F(DictionaryOnDatabase, DescriptorFieldDescribesItsRecordByTheStoredFormula)
{
    db.SetConnected(true);
    TXQuery q;
    openOrders(q);
    auto *id = dynamic_cast<TXIntegerField *>(&q.fieldByName(QStringLiteral("ID_ORDERS")));
    ASSERT_TRUE(id);
    id->SetDataTypeEx(TFieldTypeEx::ftDescriptor);
    id->Loaded();
    ASSERT_TRUE(id->Descriptor());
    EXPECT_EQ(id->displayText(), QStringLiteral("first")) << "formula 1 of ORDERS is [%NOTE]";
}

} // namespace
