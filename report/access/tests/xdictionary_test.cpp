// The dictionary bound to an SQLite database: field binding, lookup statements and
// label lists built on activation, links from lookup columns, the description formulas
// of the database and the interface the queries and fields use.
#include "report/access/xdictionary.h"
#include "report/access/xintegerfield.h"
#include "report/access/tests/fakequery.h"
#include "report/base/baseerror.h"
#include "report/base/tests/settingsfixture.h"

#include "report/dictionary/dictionarytext.h"
#include "report/dictionary/valueeditors.h"

#include "platform/data/sqlconnection.h"
#include "platform/data/sqlquery.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace accesstest;
using T = TFieldTypeEx;

namespace {

// Columns of the SQLite tables; "ID_" + the table is the key, another "ID_x" a lookup.
class SqliteSchema : public TKDBInfo {
public:
    explicit SqliteSchema(data::SqlConnection &c) : m_connection(c) {}
    void GetFields(const QString &table, TDBFieldList &list) override
    {
        QSqlQuery q(m_connection.database());
        // Double quotes inside the table name are doubled so the name stays one quoted identifier.
        q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).replace(u'"', QStringLiteral("\"\""))));
        while (q.next()) {
            TDBFieldInfo *f = list.Add();
            f->FieldName = q.value(1).toString();
            const QString type = q.value(2).toString().toUpper();
            f->DataType = type.startsWith(QLatin1String("INT")) ? data::FieldType::ftInteger : data::FieldType::ftString;
            // The check for ID_ plus the table's own name comes before the general ID_ prefix, so
            // in ORDERS ID_ORDERS becomes ftID while ID_CUSTOMERS becomes ftLookupID; PRIORITY is
            // typed ftLabelInteger.
            if (f->FieldName.compare(QStringLiteral("ID_") + table, Qt::CaseInsensitive) == 0)
                f->SetFieldTypeEx(T::ftID);
            else if (f->FieldName.startsWith(QLatin1String("ID_")))
                f->SetFieldTypeEx(T::ftLookupID);
            else if (f->FieldName == QLatin1String("PRIORITY"))
                f->SetFieldTypeEx(T::ftLabelInteger);
        }
    }
    bool IsReady() override { return true; }
    // Appends column 0 as key and column 1 as text for each row without clearing the lists; a row
    // with fewer columns gives empty strings through QList::value.
    void GetLookupValues(const data::SqlFragment &statement, QStringList &keys, QStringList &values) override
    {
        for (const QVariantList &row : m_connection.select(statement).rows) {
            keys << row.value(0).toString();
            values << row.value(1).toString();
        }
    }

private:
    data::SqlConnection &m_connection;
};

// The connection as the dictionary sees it: next identifiers from the table's maximum.
class Database : public QObject, public IXDataBase {
public:
    explicit Database(data::SqlConnection &c) : m_connection(c) {}
    bool QueryInterface(const QUuid &, void **) override { return false; }
    // Answers one more than the highest ID_DESCRIPTIONS in the table, 1 on an empty table thanks
    // to COALESCE; with the highest at 9 the answer is 10.
    int GetNextID(const QString &table) override
    {
        if (failNextID)
            return -1;
        const auto rows = m_connection.select(
            {QStringLiteral("SELECT COALESCE(MAX(ID_DESCRIPTIONS), 0) + 1 FROM ") + table, {}});
        return rows.rows.front().front().toInt();
    }
    IXDictionary *GetDictionary() override { return nullptr; }
    // The object itself serves as the connection.
    QObject *GetConnection() override { return this; }
    QString GetDataBaseName() override { return QStringLiteral("test"); }
    // Set by a test to make GetNextID answer -1.
    bool failNextID = false;

private:
    data::SqlConnection &m_connection;
};

class SqliteDictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // [GLOBAL] gives the property labels GetFieldProperties prints, and [ORDERS_PRIORITY] the
        // PRIORITY labels, with a # line, a second = kept in the text and a line without = that
        // the activation test expects to be left out.
        ASSERT_TRUE(settings.loadLanguage(QStringLiteral("test.lng"),
                                          "[GLOBAL]\r\nDisplayName=Nome\r\nFullName=Nome completo\r\nFieldType=Tipo\r\n"
                                          "FieldTypeEx=Tipo esteso\r\nLookupTable=Tabella\r\nEditor=Editore\r\n"
                                          "[ORDERS_PRIORITY]\r\n1=Low\r\n#2=commented out\r\n2=High=urgent\r\n"
                                          "no equals sign\r\n"));
        data::SqlConnectionSettings s;
        s.database = m_dir.filePath(QStringLiteral("test.db"));
        connection.setSettings(s);
        ASSERT_TRUE(connection.open());
        // CUSTOMERS has DESCRIZIONE and COLORS only DESC_COLORS, so both ways of picking a
        // lookup's text column are exercised; in DESCRIPTIONS row 2 is grouped as dbo.CUSTOMERS
        // and row 3 sits in subgroup 1.
        for (const char *sql : {
                 "CREATE TABLE CUSTOMERS (ID_CUSTOMERS INTEGER PRIMARY KEY, CODE VARCHAR(10), DESCRIZIONE VARCHAR(40))",
                 "INSERT INTO CUSTOMERS VALUES (1, 'C1', 'Vetreria Nord'), (2, 'C2', 'Alfa Vetri')",
                 "CREATE TABLE COLORS (ID_COLORS INTEGER PRIMARY KEY, DESC_COLORS VARCHAR(20))",
                 "INSERT INTO COLORS VALUES (1, 'Bronze'), (2, 'Clear')",
                 "CREATE TABLE ORDERS (ID_ORDERS INTEGER PRIMARY KEY, ID_CUSTOMERS INTEGER, ID_COLORS INTEGER, "
                 "PRIORITY INTEGER, NOTE VARCHAR(20))",
                 "CREATE TABLE DESCRIPTIONS (ID_DESCRIPTIONS INTEGER PRIMARY KEY, GROUPNAME VARCHAR(40), "
                 "SUBGROUP INTEGER, DESCRFX VARCHAR(200))",
                 "INSERT INTO DESCRIPTIONS VALUES (1, 'CUSTOMERS', 0, '[%CODE] [$-] [%DESCRIZIONE]'), "
                 "(2, 'dbo.CUSTOMERS', 0, '[%DESCRIZIONE]'), (3, 'CUSTOMERS', 1, '[%CODE]'), "
                 "(4, 'ORDERS', 0, '[%NOTE]')"}) {
            connection.execute({QString::fromLatin1(sql), {}});
        }
        // The dictionary is loaded first; the database and the description table are then attached
        // to the loaded dictionary.
        loadDictionary();
        dictionary.SetDatabase(&database);
        dictionary.SetDescriptionTable(descriptionTable());
    }

    // Builds the model over the schema, writes it as text and loads that text, as a
    // dictionary kept with a form is loaded.
    void loadDictionary()
    {
        // This model only exists to be written as text: each table gets a group of the same name,
        // and each column a data field whose display name is the lower-cased column.
        TKDBStructure model;
        model.SetDatabaseInfo(&schema);
        const QStringList columns[] = {{"ID_CUSTOMERS", "CODE", "DESCRIZIONE"},
                                       {"ID_COLORS", "DESC_COLORS"},
                                       {"ID_ORDERS", "ID_CUSTOMERS", "ID_COLORS", "PRIORITY", "NOTE"}};
        const char *tables[] = {"CUSTOMERS", "COLORS", "ORDERS"};
        for (int t = 0; t < 3; ++t) {
            const QString name = QString::fromLatin1(tables[t]);
            TDSTable *table = model.Tables().GetTable(model.AddTable(name, name));
            auto *group = new TDSFieldGroup(&model);
            group->GroupName = name;
            model.FieldGroups().Add(group);
            for (const QString &c : columns[t]) {
                TDSField *f = model.Fields().GetField(model.AddField(TKFieldKind::kfkData, c, table, c));
                f->SetGroup(group);
                f->DisplayName = c.toLower();
            }
        }
        // Only CUSTOMERS gets a lookup form, which the interface test reads back through
        // dbo.customers.
        model.FieldGroups().FindGroup(QStringLiteral("CUSTOMERS"))->LookupForm = QStringLiteral("FrmCustomers");
        QStringList text;
        // The dictionary under test receives only what WriteToText writes, so the test covers the
        // text round trip as well.
        WriteToText(model, text);
        dictionary.setName(QStringLiteral("Dict"));
        dictionary.SetDatabaseInfo(&schema);
        ReadFromText(dictionary, text);
        // DESCRIPTIONS and DESCRFX name where the description formulas are stored.
        dictionary.SetFxDescriptionsTable(QStringLiteral("DESCRIPTIONS"));
        dictionary.SetFxFieldName(QStringLiteral("DESCRFX"));
    }

    // An open query over DESCRIPTIONS ordered by key, with an update table and ID_DESCRIPTIONS as
    // key field, so the dictionary can write formulas back through it.
    std::unique_ptr<data::DataSet> descriptionTable()
    {
        auto q = std::make_unique<data::SqlQuery>();
        q->setConnection(&connection);
        q->setSql(QStringLiteral("SELECT * FROM DESCRIPTIONS ORDER BY ID_DESCRIPTIONS"));
        q->setUpdateTable(QStringLiteral("DESCRIPTIONS"));
        q->setKeyFields(QStringLiteral("ID_DESCRIPTIONS"));
        q->open();
        return q;
    }

    // Looks a field up by name within a group, always passing 0 as the first argument.
    TDSField *field(const char *group, const char *name)
    {
        return dictionary.FieldByName(0, QString::fromLatin1(name), QString::fromLatin1(group));
    }

    basetest::SettingsFolder settings;
    QTemporaryDir m_dir;
    data::SqlConnection connection;
    SqliteSchema schema{connection};
    Database database{connection};
    TXDictionary dictionary;
};

TEST_F(SqliteDictionary, ActivationBuildsLookupStatementsAndLabelLists)
{
    // A loaded dictionary starts in dynamic mode, where SetActive(true) still builds the editors
    // but Active() stays false.
    EXPECT_EQ(dictionary.DictionaryMode(), TDictionaryType::dtDynamic);
    dictionary.SetActive(true);
    EXPECT_FALSE(dictionary.Active()) << "a dynamic dictionary stays inactive";

    // ID_CUSTOMERS, typed ftLookupID, gets an SQL editor that selects the lookup table's key and
    // DESCRIZIONE, sorted by the text.
    TDSField *customer = field("ORDERS", "ID_CUSTOMERS");
    ASSERT_EQ(customer->EditType(), TDSEditType::etSQL);
    auto *sql = dynamic_cast<TDSSQLEditor *>(customer->ValueEditor());
    EXPECT_EQ(sql->SQL.join(u'\n'),
              QStringLiteral("SELECT ID_CUSTOMERS, DESCRIZIONE FROM CUSTOMERS ORDER BY DESCRIZIONE ASC"));
    // Activating the editor runs the statement, and Items hold the texts in sort order, Alfa
    // before Vetreria.
    sql->SetActive(true);
    EXPECT_EQ(sql->Items, (QStringList{QStringLiteral("Alfa Vetri"), QStringLiteral("Vetreria Nord")}))
        << "the statement runs on the database";

    auto *colors = dynamic_cast<TDSSQLEditor *>(field("ORDERS", "ID_COLORS")->ValueEditor());
    ASSERT_TRUE(colors);
    EXPECT_EQ(colors->SQL.join(u'\n'),
              QStringLiteral("SELECT ID_COLORS, DESC_COLORS FROM COLORS ORDER BY DESC_COLORS ASC"))
        << "DESC_ + table when there is no DESCRIZIONE";

    // PRIORITY, typed ftLabelInteger, gets a list editor: values are the keys before the first =,
    // items the rest, so 2=High=urgent gives 2 and High=urgent.
    TDSField *priority = field("ORDERS", "PRIORITY");
    ASSERT_EQ(priority->EditType(), TDSEditType::etList);
    auto *labels = dynamic_cast<TDSListEditor *>(priority->ValueEditor());
    EXPECT_EQ(labels->Values, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(labels->Items, (QStringList{QStringLiteral("Low"), QStringLiteral("High=urgent")}));

    // A second activation rebuilds the editors, and the item count staying 2 shows the labels were
    // not appended twice.
    dictionary.SetActive(true);
    EXPECT_EQ(labels = dynamic_cast<TDSListEditor *>(priority->ValueEditor()), labels);
    EXPECT_EQ(dynamic_cast<TDSListEditor *>(priority->ValueEditor())->Items.size(), 2) << "rebuilt, not appended";
}

TEST_F(SqliteDictionary, ModesDecideActiveAndUnloadedDictionariesStayAsTheyAre)
{
    // Static mode makes SetActive(true) hold; dtNone with false leaves the dictionary inactive.
    dictionary.SetDictionaryMode(TDictionaryType::dtStatic);
    dictionary.SetActive(true);
    EXPECT_TRUE(dictionary.Active());
    dictionary.SetDictionaryMode(TDictionaryType::dtNone);
    dictionary.SetActive(false);
    EXPECT_FALSE(dictionary.Active());

    // A dictionary that was never loaded stays inactive even in static mode.
    TXDictionary unloaded;
    unloaded.SetDictionaryMode(TDictionaryType::dtStatic);
    unloaded.SetActive(true);
    EXPECT_FALSE(unloaded.Active());
}

TEST_F(SqliteDictionary, FieldsOfAQueryAreBoundToTheirExtendedTypes)
{
    FakeQuery orders;
    // The query's table carries the dbo. owner, which binding drops to find the ORDERS group.
    orders.SetTableName(QStringLiteral("dbo.ORDERS"));
    orders.setDictionary(&dictionary);
    auto *customer = dynamic_cast<TXIntegerField *>(
        &orders.addField(std::make_unique<TXIntegerField>(QStringLiteral("ID_CUSTOMERS"))));
    auto *priority = dynamic_cast<TXIntegerField *>(
        &orders.addField(std::make_unique<TXIntegerField>(QStringLiteral("PRIORITY"))));
    // Fields are added before the data set is created, and the dictionary is activated before
    // Loaded is called on the field.
    orders.createDataSet();
    dictionary.SetActive(true);
    customer->Loaded();
    EXPECT_EQ(customer->DataTypeEx(), T::ftLookupID) << "found in the group with dbo. removed";

    // Setting text on a new row binds PRIORITY: the label is turned back into its value 2, and
    // displayText shows the label again.
    orders.append();
    priority->setText(QStringLiteral("High=urgent"));
    EXPECT_EQ(priority->DataTypeEx(), T::ftLabelInteger) << "bound by its first text";
    EXPECT_EQ(priority->asInteger(), 2);
    EXPECT_EQ(priority->displayText(), QStringLiteral("High=urgent"));

    // In static mode BindField leaves a fresh field at ftOriginal.
    dictionary.SetDictionaryMode(TDictionaryType::dtStatic);
    TXIntegerField other(QStringLiteral("PRIORITY"));
    dictionary.BindField(&other);
    EXPECT_EQ(other.DataTypeEx(), T::ftOriginal) << "static binding leaves the field";
}

TEST_F(SqliteDictionary, DescriptionFormulasComeFromTheDatabase)
{
    // Appends key=formula lines for the group and subgroup while keeping what the list held; the
    // dbo.CUSTOMERS row counts as CUSTOMERS, and row 3 of subgroup 1 is left out.
    QStringList list{QStringLiteral("kept")};
    dictionary.GetDescriptionFxList(list, QStringLiteral("CUSTOMERS"), 0);
    EXPECT_EQ(list, (QStringList{QStringLiteral("kept"), QStringLiteral("1=[%CODE] [$-] [%DESCRIZIONE]"),
                                 QStringLiteral("2=[%DESCRIZIONE]")}));
    EXPECT_FALSE(dictionary.DescriptionTable()->isFiltered()) << "the filter is switched off again";

    QString formula;
    // Row 3 lies in subgroup 1, so asking with subgroup 0 gives an empty formula.
    dictionary.GetDescriptionFx(3, QStringLiteral("CUSTOMERS"), formula, 1);
    EXPECT_EQ(formula, QStringLiteral("[%CODE]"));
    dictionary.GetDescriptionFx(3, QStringLiteral("CUSTOMERS"), formula, 0);
    EXPECT_EQ(formula, QString());

    // A row written by someone else is found after one refresh.
    connection.execute({QStringLiteral("INSERT INTO DESCRIPTIONS VALUES (9, 'COLORS', 0, '[%DESC_COLORS]')"), {}});
    dictionary.GetDescriptionFx(9, QStringLiteral("COLORS"), formula, 0);
    EXPECT_EQ(formula, QStringLiteral("[%DESC_COLORS]"));

    // The new formula reaches the database through the description query, checked by reading the
    // row back on the connection.
    dictionary.SetDescriptionFx(3, QStringLiteral("CUSTOMERS"), QStringLiteral("[%CODE] [$/]"), 1);
    const auto stored = connection.select({QStringLiteral("SELECT DESCRFX FROM DESCRIPTIONS WHERE ID_DESCRIPTIONS = 3"), {}});
    EXPECT_EQ(stored.rows.front().front().toString(), QStringLiteral("[%CODE] [$/]"));

    // The new key comes from GetNextID: the highest ID_DESCRIPTIONS is now 9, so the row is 10,
    // and the next is 11 even though 77 is passed.
    EXPECT_EQ(dictionary.AddDescriptionFx(QStringLiteral("[%NOTE] [$!]"), 0, QStringLiteral("ORDERS"), 2), 10);
    EXPECT_EQ(dictionary.AddDescriptionFx(QStringLiteral("[%NOTE]"), 77, QStringLiteral("ORDERS"), 2), 11)
        << "the answer names the row that was stored";
    dictionary.GetDescriptionFx(11, QStringLiteral("ORDERS"), formula, 2);
    EXPECT_EQ(formula, QStringLiteral("[%NOTE]"));
    // When GetNextID answers -1, AddDescriptionFx answers -1 too.
    database.failNextID = true;
    EXPECT_EQ(dictionary.AddDescriptionFx(QStringLiteral("x"), 0, QStringLiteral("ORDERS"), 2), -1);
}

TEST_F(SqliteDictionary, GroupNamesAreValuesNotFilterText)
{
    // O'BRIEN has a quote in its name, and row 21 sits in subgroup 5 under group X.
    connection.execute({QStringLiteral("INSERT INTO DESCRIPTIONS VALUES (20, 'O''BRIEN', 0, '[%A]'), "
                                       "(21, 'X', 5, '[%B]')"), {}});
    // The description query is replaced so it holds the rows just inserted.
    dictionary.SetDescriptionTable(descriptionTable());
    QStringList list;
    dictionary.GetDescriptionFxList(list, QStringLiteral("O'BRIEN"), 0);
    EXPECT_EQ(list, QStringList{QStringLiteral("20=[%A]")});
    list.clear();
    // A group name shaped like filter text matches no group, because the quote is taken as part of
    // the value.
    dictionary.GetDescriptionFxList(list, QStringLiteral("none' OR SUBGROUP = 5 OR GROUPNAME = 'x"), 0);
    EXPECT_EQ(list, QStringList()) << "a quote in a name cannot widen the filter";
}

TEST_F(SqliteDictionary, LookupStatementsQuoteNamesThatAreNoPlainIdentifiers)
{
    TDSField *customer = field("ORDERS", "ID_CUSTOMERS");
    // The group's DESCRIZIONE field moves into a group of that odd name, so the statement still
    // picks DESCRIZIONE as text while the table name gets brackets.
    customer->DictionaryProp.LookupTable = QStringLiteral("CUSTOMERS; DROP TABLE ORDERS");
    auto *group = new TDSFieldGroup(&dictionary);
    group->GroupName = customer->DictionaryProp.LookupTable;
    dictionary.FieldGroups().Add(group);
    field("CUSTOMERS", "DESCRIZIONE")->SetGroup(group);
    dictionary.SetActive(true);
    auto *sql = dynamic_cast<TDSSQLEditor *>(customer->ValueEditor());
    ASSERT_TRUE(sql);
    EXPECT_EQ(sql->SQL.join(u'\n'), QStringLiteral("SELECT ID_CUSTOMERS, DESCRIZIONE FROM [CUSTOMERS; DROP TABLE ORDERS] "
                                                   "ORDER BY DESCRIZIONE ASC"));
}

TEST_F(SqliteDictionary, InterfaceAnswersByGroupWithOrWithoutOwner)
{
    QString text;
    // An unknown group throws BaseError, and the second call catches it to check the exact
    // message.
    EXPECT_THROW(dictionary.GetKeyFieldNamesOfGroup(QStringLiteral("NOPE"), text), BaseError);
    try {
        dictionary.GetKeyFieldNamesOfGroup(QStringLiteral("NOPE"), text);
    } catch (const BaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("INTERNAL ERROR. Group <NOPE> is not defined inside the Dictionary"));
    }
    // Groups are found with dbo. dropped; GetLookupForm also ignores case and gives empty text for
    // an unknown group.
    dictionary.GetKeyFieldNamesOfGroup(QStringLiteral("dbo.CUSTOMERS"), text);
    EXPECT_EQ(text, QStringLiteral("ID_CUSTOMERS"));
    dictionary.GetLookupForm(QStringLiteral("dbo.customers"), text);
    EXPECT_EQ(text, QStringLiteral("FrmCustomers"));
    dictionary.GetLookupForm(QStringLiteral("NOPE"), text);
    EXPECT_EQ(text, QString());

    QStringList names;
    // Fields of ORDERS with the given extended type come back in column order.
    dictionary.GetFieldNamesByTypeEx(QStringLiteral("DBO.ORDERS"), names, T::ftLookupID);
    EXPECT_EQ(names, (QStringList{QStringLiteral("ID_CUSTOMERS"), QStringLiteral("ID_COLORS")}));

    // The stale Nome=old line does not survive in the result.
    QStringList props{QStringLiteral("Nome=old")};
    // Activation builds the SQL editor that the properties report as Editore=etSQL.
    dictionary.SetActive(true);
    // Each line pairs a [GLOBAL] label with the field's value: display name, group.field, data
    // type, extended type, lookup table and editor type.
    dictionary.GetFieldProperties(QStringLiteral("ORDERS"), QStringLiteral("ID_CUSTOMERS"), props);
    EXPECT_EQ(props, (QStringList{QStringLiteral("Nome=id_customers"), QStringLiteral("Nome completo=ORDERS.ID_CUSTOMERS"),
                                  QStringLiteral("Tipo=ftInteger"), QStringLiteral("Tipo esteso=ftLookupID"),
                                  QStringLiteral("Tabella=CUSTOMERS"), QStringLiteral("Editore=etSQL")}));
    QStringList none;
    dictionary.GetFieldProperties(QStringLiteral("ORDERS"), QStringLiteral("id_customers"), none);
    EXPECT_TRUE(none.isEmpty()) << "field names compare exactly";

    QStringList display;
    // One column=display name line per field of the group, in column order.
    dictionary.GetFieldDisplayNames(QStringLiteral("COLORS"), display);
    EXPECT_EQ(display, (QStringList{QStringLiteral("ID_COLORS=id_colors"), QStringLiteral("DESC_COLORS=desc_colors")}));
}

TEST_F(SqliteDictionary, LinksFollowLookupColumnsBothWays)
{
    // A request for CUSTOMERS, owner dropped, links each table that has a lookup column into it:
    // ORDERS.ID_CUSTOMERS to CUSTOMERS.ID_CUSTOMERS.
    dictionary.OnLinkRequest(dictionary, QStringLiteral("dbo.CUSTOMERS"));
    ASSERT_EQ(dictionary.GetLinkCount(), 1);
    const TDSLink *link = dictionary.GetLink(0);
    EXPECT_EQ(link->Table1->TableName(), QStringLiteral("ORDERS"));
    EXPECT_EQ(link->Table2->TableName(), QStringLiteral("CUSTOMERS"));
    EXPECT_EQ(link->Fields1, QStringList{QStringLiteral("ID_CUSTOMERS")});
    EXPECT_EQ(link->Fields2, QStringList{QStringLiteral("ID_CUSTOMERS")});

    // Requesting from ORDERS adds two more links, the third going to COLORS through ID_COLORS.
    dictionary.RequestLinks(QStringLiteral("ORDERS"));
    ASSERT_EQ(dictionary.GetLinkCount(), 3);
    EXPECT_EQ(dictionary.GetLink(2)->Table2->TableName(), QStringLiteral("COLORS"));
    EXPECT_EQ(dictionary.GetLink(2)->Fields2, QStringList{QStringLiteral("ID_COLORS")});
}

// Stands in for the formula engine: answers the formula stored for a key, as text.
class FormulaText : public FieldDescriptor {
public:
    // Each setter stores what the field hands over, so the test can inspect it after Loaded.
    data::DataSet *dataSet = nullptr;
    QString group, fieldFx;
    QObject *dictionary = nullptr;
    int subGroup = -1;

    void SetDataSet(data::DataSet *ds) override { dataSet = ds; }
    // Refuses names the dictionary has no group for, which makes the field fall back to its table
    // name.
    bool SetDbGroupName(const QString &name) override
    {
        auto *d = qobject_cast<TXDictionary *>(dictionary);
        if (!d || !d->GroupOf(name))
            return false;
        group = name;
        return true;
    }
    QString DbGroupName() const override { return group; }
    QObject *DbStruct() const override { return dictionary; }
    void SetDbStruct(QObject *d) override { dictionary = d; }
    void SetDbFieldFx(const QString &name) override { fieldFx = name; }
    void SetSubGroup(int s) override { subGroup = s; }
    void SetOnErrorParsing(ErrorParsingEvent) override {}
    void SetOnGetSubGroup(GetSubGroupEvent) override {}
    QString DefaultFx() const override { return {}; }
    void SetDefaultFx(const QString &) override {}
    QString GetDescription() override { return {}; }
    // Answers the stored formula text for the key in the descriptor's group and subgroup instead
    // of evaluating it.
    QString GetDescriptionForKey(const QVariant &key) override
    {
        QString formula;
        qobject_cast<TXDictionary *>(dictionary)->GetDescriptionFx(key, group, formula, subGroup);
        return formula;
    }
};

TEST_F(SqliteDictionary, DescriptorFieldShowsTheFormulaOfItsKey)
{
    FormulaText *made = nullptr;
    // The factory remembers the descriptor it makes so the test can see what the field set on it;
    // the engine is cleared at the end.
    SetFieldDescriptorEngine([&] {
        auto d = std::make_unique<FormulaText>();
        made = d.get();
        return d;
    }, {});
    FakeQuery customers;
    customers.SetTableName(QStringLiteral("CUSTOMERS"));
    // The dictionary has no group of this name, so SetDbGroupName refuses it.
    customers.SetGroupName(QStringLiteral("NO SUCH GROUP"));
    customers.setDictionary(&dictionary);
    auto *id = dynamic_cast<TXIntegerField *>(
        &customers.addField(std::make_unique<TXIntegerField>(QStringLiteral("ID_CUSTOMERS"))));
    customers.createDataSet();
    // Typing the field ftDescriptor before Loaded makes loading create a descriptor through the
    // engine.
    id->SetDataTypeEx(T::ftDescriptor);
    id->Loaded();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->group, QStringLiteral("CUSTOMERS")) << "the table name when the group is refused";
    EXPECT_EQ(made->fieldFx, QStringLiteral("ID_CUSTOMERS"));
    EXPECT_EQ(made->dataSet, &customers);
    customers.append();
    // Key 1 has row 1's formula, which becomes the field's display text.
    id->setAsInteger(1);
    EXPECT_EQ(id->displayText(), QStringLiteral("[%CODE] [$-] [%DESCRIZIONE]"));
    id->setText(QStringLiteral("2"));
    EXPECT_EQ(id->asInteger(), 1) << "typed text is ignored";
    // Clearing the engine keeps the factory from outliving the local it captures.
    SetFieldDescriptorEngine({}, {});
}

TEST_F(SqliteDictionary, ConnectionGoneIsForgotten)
{
    // Database is a QObject, and destroying it must clear the dictionary's pointer.
    auto gone = std::make_unique<Database>(connection);
    dictionary.SetDatabase(gone.get());
    EXPECT_EQ(dictionary.Database(), gone.get());
    gone.reset();
    EXPECT_EQ(dictionary.Database(), nullptr);
    // With no database left, AddDescriptionFx answers -1.
    EXPECT_EQ(dictionary.AddDescriptionFx(QStringLiteral("x"), 0, QStringLiteral("ORDERS"), 0), -1);
}

} // namespace
