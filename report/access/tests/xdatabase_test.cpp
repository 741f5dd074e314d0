// The connection's registry, its parameters and dictionary binding, and the schema
// reader: on SQLite against real tables, and for SQL Server as the exact statements a
// recorder receives.
#include "platform/data/databaseerror.h"
#include "platform/data/sqlitedialect.h"
#include "platform/data/sqlquery.h"
#include "platform/data/sqlrecorder.h"
#include "report/access/xdatabase.h"
#include "report/access/xdictionarybinding.h"
#include "report/access/xsdbinfo.h"
#include "report/dictionary/structure.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using data::SqlFragment;

// A dictionary model with the database-bound side recorded.
class BoundDictionary : public TKDBStructure, public TXDictionaryBinding {
public:
    // SetDatabase stores the database here, and the opening test checks that it points at the
    // TXDatabase right after SetDictionary.
    IXDataBase *database = nullptr;
    // Each SetActive call appends its argument, so a test can see both how often activation came
    // and with which value.
    QList<bool> activations;
    // Holds the last description table handed over, while tablesReceived counts handovers so that
    // a real reopen can be told from a repeated SetConnected(true).
    std::unique_ptr<data::SqlQuery> table;
    int tablesReceived = 0;

    IXDataBase *GetDatabase() override { return database; }
    void SetDatabase(IXDataBase *db) override { database = db; }
    void SetActive(bool active) override { activations << active; }
    void SetDescriptionTable(std::unique_ptr<data::SqlQuery> t) override
    {
        table = std::move(t);
        ++tablesReceived;
    }
};

// Each test gets a fresh SQLite file in a temporary directory, connected before any table is made,
// so every statement below runs on the live connection.
class SqliteDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data::SqlConnectionSettings s;
        s.database = dir.filePath(QStringLiteral("schema.db"));
        db.setSettings(s);
        db.SetConnected(true);
        // The inserts into sp_Dictionary and INDEXES below rely on these dialect tables, so they
        // are created before anything else.
        for (const QString &ddl : data::SqliteDialect::serverObjectTables())
            run(ddl);
        // ORDERS has four columns: ID as key, CODE indexed by IX1, ID_CUSTOMERS typed as a lookup
        // in sp_Dictionary, and NOTE with neither, which the schema test checks one by one.
        run("CREATE TABLE ORDERS (ID INTEGER PRIMARY KEY, CODE VARCHAR(20), ID_CUSTOMERS INTEGER, NOTE TEXT)");
        // The view's two columns are what GetServerFields must report for OPEN_SPVIEW.
        run("CREATE VIEW OPEN_SPVIEW AS SELECT ID, CODE FROM ORDERS");
        run("CREATE TABLE FXDESCR (ID_DESCRIPTIONS INTEGER PRIMARY KEY, GROUPNAME TEXT, SUBGROUP INTEGER, "
            "DESCRFX TEXT)");
        // Two formula rows for ORDERS; the opening test expects the handed-over table to hold both
        // and reads NOTE from DESCRFX.
        run("INSERT INTO FXDESCR VALUES (1, 'ORDERS', 0, 'CODE'), (2, 'ORDERS', 1, 'NOTE')");
        // Besides types for ID and ID_CUSTOMERS there is a row for a column GONE that ORDERS lacks
        // and a row with NULL field and type; the schema test still expects exactly four ORDERS
        // fields.
        run("INSERT INTO sp_Dictionary VALUES ('ORDERS', 'ID', 'ftID'), ('ORDERS', 'ID_CUSTOMERS', 'ftLookupID'), "
            "('ORDERS', 'GONE', 'ftText'), ('FXDESCR', NULL, NULL)");
        // Only IX1 names a real non-key column; the empty and the foreign column name must mark
        // nothing, and PK on ID must not make ID a secondary key.
        run("INSERT INTO INDEXES VALUES ('ORDERS', 'PK', 'ID'), ('ORDERS', 'IX1', 'CODE'), ('ORDERS', 'IX2', ''), "
            "('ORDERS', 'IX3', 'ELSEWHERE')");
    }
    // Asserts each statement and reports the driver's error with the statement text, so a failing
    // setup step fails the test with its cause.
    void run(const QString &sql)
    {
        QSqlQuery q(db.database());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    void run(const char *sql) { run(QString::fromUtf8(sql)); }

    QTemporaryDir dir;
    TXDatabase db;
};

// The registry maps a name to the first database that set it, and lookups compare
// case-sensitively, so "main" finds nothing.
TEST(TXDatabaseRegistry, FirstNameHolderKeepsItUntilDestroyed)
{
    auto first = std::make_unique<TXDatabase>();
    TXDatabase second;
    first->SetDataBaseName(QStringLiteral("Main"));
    second.SetDataBaseName(QStringLiteral("Main"));
    EXPECT_EQ(TXDatabase::FindDatabase(QStringLiteral("Main")), first.get());
    EXPECT_EQ(TXDatabase::FindDatabase(QStringLiteral("main")), nullptr);
    // Destroying the holder frees the name, but the second database, which set Main while it was
    // taken, is not registered in its place.
    first.reset();
    // The name is free, but the second registers only when its name is set again.
    EXPECT_EQ(TXDatabase::FindDatabase(QStringLiteral("Main")), nullptr);
    // Changing to another name and back to Main is what registers the second database.
    second.SetDataBaseName(QStringLiteral("Other"));
    second.SetDataBaseName(QStringLiteral("Main"));
    EXPECT_EQ(TXDatabase::FindDatabase(QStringLiteral("Main")), &second);
    // The same object is reached through its IXDataBase interface, which reports its name and
    // gives the database itself as the connection.
    IXDataBase *ix = data::supports<IXDataBase>(static_cast<QObject *>(&second));
    ASSERT_NE(ix, nullptr);
    EXPECT_EQ(ix->GetDataBaseName(), QStringLiteral("Main"));
    EXPECT_EQ(ix->GetConnection(), &second);
    // ClientNumber is -1 for this database, which was never connected.
    EXPECT_EQ(second.ClientNumber(), -1);
}

// Params lists the settings as NAME=value lines in the fixed order user, password, server,
// database.
TEST(TXDatabaseParams, PasswordIsNeverListedAndDroppedAfterLogin)
{
    QTemporaryDir dir;
    TXDatabase db;
    data::SqlConnectionSettings s;
    s.database = dir.filePath(QStringLiteral("p.db"));
    s.userName = QStringLiteral("anna");
    db.setSettings(s);
    db.Loaded();
    EXPECT_EQ(db.Params(), QStringList({"USER NAME=anna", "PASSWORD=", "SERVER NAME=", "DATABASE NAME=" + s.database}));
    // Setting PASSWORD keeps it for the next login without listing it, while setting USER NAME
    // writes through to settings().userName.
    db.SetParam(QStringLiteral("PASSWORD"), QStringLiteral("s3cret"));
    db.SetParam(QStringLiteral("USER NAME"), QStringLiteral("bruno"));
    EXPECT_FALSE(db.Params().join(u'\n').contains(QLatin1String("s3cret")));
    EXPECT_EQ(db.settings().userName, QStringLiteral("bruno"));
    // PasswordPending stays true from SetParam until the connection opens, and is false once
    // connected.
    EXPECT_TRUE(db.PasswordPending());
    db.SetConnected(true);
    EXPECT_TRUE(db.Connected());
    EXPECT_FALSE(db.PasswordPending());
}

// Attaching while closed binds both ways at once: the dictionary receives the database and shares
// the database's schema reader.
TEST_F(SqliteDatabase, OpeningHandsTheDictionaryAFreshDescriptionTable)
{
    // Closing first makes the next SetConnected(true) a real opening, which is when the
    // description table is loaded.
    db.SetConnected(false);
    BoundDictionary dict;
    dict.SetFxDescriptionsTable(QStringLiteral("FXDESCR"));
    db.SetDictionary(&dict);
    EXPECT_EQ(dict.database, &db);
    EXPECT_EQ(dict.DatabaseInfo(), db.SchemaReader());

    // The opening hands over exactly one open query on FXDESCR and activates the dictionary once,
    // with true.
    db.SetConnected(true);
    ASSERT_EQ(dict.tablesReceived, 1);
    EXPECT_EQ(dict.activations, QList<bool>{true});
    ASSERT_TRUE(dict.table->isActive());
    EXPECT_EQ(dict.table->recordCount(), 2);
    EXPECT_EQ(dict.table->fieldByName(QStringLiteral("DESCRFX")).asString(), QStringLiteral("NOTE"));

    db.SetConnected(true); // already open: nothing reloads
    EXPECT_EQ(dict.tablesReceived, 1);
    // A close and reopen counts as a new opening, so a second table is handed over and the count
    // reaches 2.
    db.SetConnected(false);
    db.SetConnected(true);
    EXPECT_EQ(dict.tablesReceived, 2);

    // Detaching leaves the old dictionary bound.
    db.SetDictionary(nullptr);
    EXPECT_EQ(dict.database, &db);
    EXPECT_EQ(dict.DatabaseInfo(), db.SchemaReader());
}

// The configured description table name matches no table, so the opening throws DatabaseError
// before any table is handed over.
TEST_F(SqliteDatabase, MissingDescriptionTableFailsTheOpening)
{
    db.SetConnected(false);
    BoundDictionary dict;
    dict.SetFxDescriptionsTable(QStringLiteral("FXDESCR; DROP TABLE ORDERS"));
    db.SetDictionary(&dict);
    EXPECT_THROW(db.SetConnected(true), data::DatabaseError);
    EXPECT_EQ(dict.tablesReceived, 0);
    // A second database on the same file with no dictionary opens fine, which shows the failure
    // came from loading the description table.
    TXDatabase bare;
    data::SqlConnectionSettings s = db.settings();
    bare.setSettings(s);
    bare.SetConnected(true); // no dictionary: opens and nothing else
    EXPECT_TRUE(bare.Connected());
}

// The reader answers from the SQLite tables and the server-object rows filled in SetUp.
TEST_F(SqliteDatabase, SchemaReaderReadsServerObjects)
{
    TKDBStructure dict;
    db.SetDictionary(&dict);
    TXSDBInfo &reader = *db.SchemaReader();

    QStringList tables;
    // Only user tables are listed, ORDERS then FXDESCR; the view and the server-object tables are
    // left out.
    reader.GetTableNames(tables);
    EXPECT_EQ(tables, QStringList({"ORDERS", "FXDESCR"}));

    TDBFieldList fields;
    // The dbo. owner is dropped before ORDERS is looked up.
    reader.GetServerFields(QStringLiteral("dbo.ORDERS"), fields);
    ASSERT_EQ(fields.Count(), 4);
    EXPECT_EQ(fields.Items(0)->FieldName, QStringLiteral("ID"));
    // Extended types come from sp_Dictionary rows: ID becomes ftID and a key field, ID_CUSTOMERS
    // ftLookupID and a lookup field.
    EXPECT_EQ(fields.Items(0)->FieldTypeEx(), TFieldTypeEx::ftID);
    EXPECT_TRUE(fields.Items(0)->KeyField);
    EXPECT_FALSE(fields.Items(0)->SecondaryKey) << "an identifier column is not a secondary key";
    EXPECT_TRUE(fields.Items(1)->SecondaryKey);
    EXPECT_EQ(fields.Items(2)->FieldTypeEx(), TFieldTypeEx::ftLookupID);
    EXPECT_TRUE(fields.Items(2)->LookupField);
    // NOTE, declared TEXT with no dictionary row, reads as a plain string and is in no index.
    EXPECT_EQ(fields.Items(3)->DataType, data::FieldType::ftString);
    EXPECT_FALSE(fields.Items(3)->SecondaryKey);

    // The list is reused, and after the view it holds only the view's two columns, so each call
    // replaces what was there.
    reader.GetServerFields(QStringLiteral("OPEN_SPVIEW"), fields);
    EXPECT_EQ(fields.Count(), 2);
    // A name that is no known object throws instead of being run.
    EXPECT_THROW(reader.GetServerFields(QStringLiteral("ORDERS; DROP TABLE ORDERS"), fields), data::DatabaseError);
}

TEST_F(SqliteDatabase, LookupValuesNeedTwoColumnsAndSwallowBadStatements)
{
    run("INSERT INTO ORDERS VALUES (1, 'A', 7, NULL), (2, 'B', 7, 'x')");
    TKDBStructure dict;
    db.SetDictionary(&dict);
    TXSDBInfo &reader = *db.SchemaReader();
    // Both lists start non-empty to show that each call replaces their contents.
    QStringList keys{"stale"}, texts{"stale"};
    // The ? is bound to 7; column 0 becomes the key and column 1 the text, in the statement's row
    // order.
    reader.GetLookupValues(SqlFragment{QStringLiteral("SELECT ID, CODE FROM ORDERS WHERE ID_CUSTOMERS = ? ORDER BY ID"),
                                       {7}},
                           keys, texts);
    EXPECT_EQ(keys, QStringList({"1", "2"}));
    EXPECT_EQ(texts, QStringList({"A", "B"}));
    // A statement that fails to run empties both lists and raises nothing.
    reader.GetLookupValues(SqlFragment{QStringLiteral("SELECT nonsense FROM nowhere"), {}}, keys, texts);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(texts.isEmpty());
    try {
        // A one-column result is refused with a DatabaseError whose message is checked word for
        // word.
        reader.GetLookupValues(SqlFragment{QStringLiteral("SELECT ID FROM ORDERS"), {}}, keys, texts);
        FAIL() << "one column was accepted";
    } catch (const data::DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field count must be >= 2"));
    }
}

// Numbers run per table name after dbo. is dropped: ORDERS counts 1, 2, 3 whichever spelling is
// used, while FXDESCR starts at 1 on its own.
TEST_F(SqliteDatabase, NextIdsFollowEachOtherPerTable)
{
    EXPECT_EQ(db.GetNextID(QStringLiteral("dbo.ORDERS")), 1);
    EXPECT_EQ(db.GetNextID(QStringLiteral("ORDERS")), 2);
    EXPECT_EQ(db.GetNextID(QStringLiteral("FXDESCR")), 1);
    EXPECT_EQ(db.GetNextID(QStringLiteral("ORDERS")), 3);
}

// --- SQL Server: the statements as sent

struct SentCase {
    // The case's name becomes the test name suffix; act drives the database against the recorder,
    // and expected lists each statement text with its bound parameters in sending order.
    const char *name;
    std::function<void(TXDatabase &, data::SqlRecorder &)> act;
    std::vector<SqlFragment> expected;
};

class SqlServerStatements : public ::testing::TestWithParam<SentCase> {};

// Builds a canned result from column names and rows; types and sizes keep their defaults unless a
// test sets them.
data::SqlRows rowsOf(QStringList columns, std::vector<QVariantList> rows)
{
    data::SqlRows r;
    r.columns = std::move(columns);
    r.rows = std::move(rows);
    return r;
}

// Each case runs against a recorder in SQL Server mode that knows three objects and answers
// sp_nextid with 42, and every sent statement must match text and parameters one by one.
TEST_P(SqlServerStatements, AreSentAsWritten)
{
    TXDatabase db;
    TKDBStructure dict;
    db.SetDictionary(&dict);
    data::SqlRecorder recorder(data::SqlEngine::SqlServer);
    // Only these names count as existing objects, which is what lets the unknown-table case throw
    // before anything is sent.
    recorder.objects = {"ORDERS", "OPEN_SPVIEW", "INDEXES"};
    recorder.answer(QStringLiteral("EXEC sp_nextid"), rowsOf({"NextID"}, {{42}}));
    // From here on statements go to the recorder, and no connection is opened.
    db.SetStatementRunner(&recorder);
    GetParam().act(db, recorder);
    // The sizes are asserted first so the loop never indexes past either list.
    ASSERT_EQ(recorder.statements().size(), GetParam().expected.size());
    for (size_t i = 0; i < recorder.statements().size(); ++i) {
        EXPECT_EQ(recorder.statements()[i].text.toStdString(), GetParam().expected[i].text.toStdString())
            << "statement " << i;
        EXPECT_EQ(recorder.statements()[i].params, GetParam().expected[i].params) << "statement " << i;
    }
}

// Each field read ends by asking INDEXES about the table, with the name bound as a parameter.
const QString kIndexes = QStringLiteral("SELECT * FROM [INDEXES] WHERE [TableName] = ?");

// In the cases every leading lower-case dbo. is dropped (dbo.dbo.T becomes T) while DBO.ORDERS is
// sent unchanged; a table is read with SELECT * and a name ending in upper-case _SPVIEW is
// executed with parameter 0, whereas Open_spview is read as a table under the bracketed spelling
// OPEN_SPVIEW while sp_Dictionary and INDEXES get the name as passed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlServerStatements,
    ::testing::Values(
        SentCase{"NextIdBindsTheTableWithoutOwner",
                 [](TXDatabase &db, data::SqlRecorder &) { EXPECT_EQ(db.GetNextID(QStringLiteral("dbo.dbo.T")), 42); },
                 {{"EXEC sp_nextid ?, ?", {"T", 1}}}},
        SentCase{"NextIdKeepsOtherCase",
                 [](TXDatabase &db, data::SqlRecorder &) { db.GetNextID(QStringLiteral("DBO.ORDERS")); },
                 {{"EXEC sp_nextid ?, ?", {"DBO.ORDERS", 1}}}},
        SentCase{"TableNames",
                 [](TXDatabase &db, data::SqlRecorder &) {
                     QStringList l;
                     // Listing tables is a single sp_Dictionary call with no parameters.
                     db.SchemaReader()->GetTableNames(l);
                 },
                 {{"EXEC sp_Dictionary", {}}}},
        SentCase{"ServerFieldsOfATable",
                 [](TXDatabase &db, data::SqlRecorder &) {
                     TDBFieldList l;
                     db.SchemaReader()->GetServerFields(QStringLiteral("dbo.ORDERS"), l);
                 },
                 {{"SELECT * FROM [ORDERS]", {}}, {"EXEC sp_Dictionary ?", {"ORDERS"}}, {kIndexes, {"ORDERS"}}}},
        SentCase{"ServerFieldsOfAProcedureView",
                 [](TXDatabase &db, data::SqlRecorder &) {
                     TDBFieldList l;
                     db.SchemaReader()->GetServerFields(QStringLiteral("OPEN_SPVIEW"), l);
                 },
                 {{"EXEC [OPEN_SPVIEW] ?", {0}}, {"EXEC sp_Dictionary ?", {"OPEN_SPVIEW"}}, {kIndexes, {"OPEN_SPVIEW"}}}},
        SentCase{"LowerCaseSuffixIsATable",
                 [](TXDatabase &db, data::SqlRecorder &) {
                     TDBFieldList l;
                     db.SchemaReader()->GetServerFields(QStringLiteral("Open_spview"), l);
                 },
                 {{"SELECT * FROM [OPEN_SPVIEW]", {}}, {"EXEC sp_Dictionary ?", {"Open_spview"}},
                  {kIndexes, {"Open_spview"}}}},
        SentCase{"UnknownTableSendsNothing",
                 [](TXDatabase &db, data::SqlRecorder &) {
                     TDBFieldList l;
                     // The name with a bracket and a comment is not among the recorder's objects,
                     // so the reader throws and nothing is sent.
                     EXPECT_THROW(db.SchemaReader()->GetServerFields(QStringLiteral("ORDERS] DROP TABLE x --"), l),
                                  data::DatabaseError);
                 },
                 {}},
        SentCase{"MarkIndexedFields",
                 [](TXDatabase &db, data::SqlRecorder &) {
                     TDBFieldList l;
                     // Marking indexed fields sends only the INDEXES query, with the owner
                     // dropped.
                     db.SchemaReader()->MarkIndexedFields(QStringLiteral("dbo.ORDERS"), l);
                 },
                 {{kIndexes, {"ORDERS"}}}}),
    [](const ::testing::TestParamInfo<SentCase> &row) { return std::string(row.param.name); });

// The recorder's answers stand in for the server: column types and sizes from SELECT *, extended
// types from sp_Dictionary and indexed columns from INDEXES.
TEST(SqlServerSchema, ServerAnswersBecomeSchemaFields)
{
    TXDatabase db;
    TKDBStructure dict;
    db.SetDictionary(&dict);
    data::SqlRecorder recorder(data::SqlEngine::SqlServer);
    recorder.objects = {"ORDERS"};
    data::SqlRows columns = rowsOf({"ID", "CODE"}, {});
    // CODE comes back as ftUnknown with size 20, and the test expects a string 20 wide.
    columns.types = {data::FieldType::ftInteger, data::FieldType::ftUnknown};
    columns.sizes = {0, 20};
    recorder.answer(QStringLiteral("SELECT * FROM"), columns);
    // Dictionary names match columns without regard to case, so "id" types ID; the row for NOPE
    // adds no field, and the unknown type name leaves CODE at ftOriginal.
    recorder.answer(QStringLiteral("EXEC sp_Dictionary"),
                    rowsOf({"FieldName", "DataTypeEx"}, {{"id", "ftID"}, {"NOPE", "ftText"}, {"CODE", "nonsense"}}));
    // Index rows match without regard to case too: "code" makes CODE a secondary key, while ID,
    // typed ftID, is not one.
    recorder.answer(QStringLiteral("SELECT * FROM [INDEXES]"),
                    rowsOf({"TableName", "ColumnName"}, {{"ORDERS", "ID"}, {"ORDERS", "code"}}));
    db.SetStatementRunner(&recorder);
    TDBFieldList l;
    db.SchemaReader()->GetServerFields(QStringLiteral("ORDERS"), l);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Items(0)->FieldTypeEx(), TFieldTypeEx::ftID);
    EXPECT_FALSE(l.Items(0)->SecondaryKey);
    EXPECT_EQ(l.Items(1)->DataType, data::FieldType::ftString) << "a column without a type is text";
    EXPECT_EQ(l.Items(1)->Size, 20);
    EXPECT_EQ(l.Items(1)->FieldTypeEx(), TFieldTypeEx::ftOriginal);
    EXPECT_TRUE(l.Items(1)->SecondaryKey);
}

} // namespace
