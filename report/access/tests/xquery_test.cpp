// The library's query on SQLite: identifiers of new records, audit columns, opening
// rules, statement modes, the quick filter and changes across master and detail.
#include "platform/data/databaseerror.h"
#include "report/access/tests/queryfixture.h"

#include <QDateTime>

namespace {

using accesstest::QueryFixture;

// The first append draws 101 from the counter. A handler can supply its own value instead, and a
// query without a table name gets no identifier at all.
TEST_F(QueryFixture, NewRecordsTakeTheNextIdentifierUnlessSupplied)
{
    TXQuery q;
    prepare(q);
    q.SetActive(true);
    q.append();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 101);
    q.fieldByName(QStringLiteral("CODE")).setValue(data::Variant(QStringLiteral("D4")));
    q.post();
    EXPECT_EQ(rows("SELECT ID, CODE FROM ORDERS WHERE ID > 3"), QStringList{"101|D4"});

    q.OnCustomGetNextID = [](data::DataSet *, QVariant &id) { id = 555; };
    q.append();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 555);
    q.cancel();

    // Without a table name no identifier is given, whatever the handler says.
    TXQuery bare;
    bare.SetDataBaseName(QStringLiteral("QueryTests"));
    bare.setSql(QStringLiteral("SELECT * FROM ORDERS"));
    bare.setUpdateTable(QStringLiteral("ORDERS"));
    bare.OnCustomGetNextID = [](data::DataSet *, QVariant &id) { id = 777; };
    bare.SetActive(true);
    bare.append();
    EXPECT_TRUE(bare.fieldByName(QStringLiteral("ID")).isNull());
    bare.cancel();
    // LastID is still 101: neither the handler's 555 nor the query without a table name advanced
    // the counter.
    EXPECT_EQ(rows("SELECT LastID FROM sp_nextid WHERE TableName = 'ORDERS'"), QStringList{"101"});
}

// Posting an edit also writes the fixture's user, the client -1 and TOPRINT 1 next to the new QTY.
// LASTDATE is stamped with the current time.
TEST_F(QueryFixture, PostsWriteTheAuditColumns)
{
    TXQuery q;
    prepare(q);
    q.SetActive(true);
    // One second of margin on each side absorbs the clock's resolution between stamping and
    // checking.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    q.edit();
    q.fieldByName(QStringLiteral("QTY")).setValue(data::Variant(6));
    q.post();
    const QStringList written = rows("SELECT LASTUSER, LASTCLIENT, TOPRINT, QTY FROM ORDERS WHERE ID = 1");
    EXPECT_EQ(written, QStringList{"anna|-1|1|6"});
    const QDateTime stamped = q.fieldByName(QStringLiteral("LASTDATE")).asDateTime();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentDateTime().addSecs(1));
}

// The recorded handler calls trace each close attempt in order. The locked close still runs
// deactivating. The refused close runs deactivating, then asks. The final close runs deactivating
// only.
TEST_F(QueryFixture, OpeningAndClosingFollowTheQuerysRules)
{
    TXQuery q;
    prepare(q);
    // A closed lookup query opens itself to count.
    EXPECT_EQ(q.RecCount(), -1);
    q.SetEnableRecCount(true);
    EXPECT_EQ(q.RecCount(), 3);
    EXPECT_TRUE(q.isActive());

    QStringList seen;
    q.SetOnDeactivating([&](data::DataSet &) { seen << "deactivating"; });
    q.SetCloseLock(true);
    q.SetActive(false);
    EXPECT_TRUE(q.isActive()) << "the close lock keeps it open";
    q.SetCloseLock(false);

    // dmMasterEdit switches cached updates on, and dmLookup, set at the end, switches them off.
    q.SetDatasetMode(TDatasetMode::dmMasterEdit);
    EXPECT_TRUE(q.cachedUpdates());
    EXPECT_TRUE(q.IsDataMode());
    q.edit();
    q.fieldByName(QStringLiteral("QTY")).setValue(data::Variant(1));
    q.SetOnNotifyChanges([&](data::DataSet *, bool &canClose) {
        seen << "asked";
        canClose = false;
    });
    q.SetActive(false);
    EXPECT_TRUE(q.isActive()) << "unposted changes were refused to close";
    EXPECT_TRUE(q.HasChanges());
    q.cancel();
    q.SetActive(false);
    EXPECT_FALSE(q.isActive());
    EXPECT_EQ(seen, QStringList({"deactivating", "deactivating", "asked", "deactivating"}));
    q.SetDatasetMode(TDatasetMode::dmLookup);
    EXPECT_FALSE(q.cachedUpdates());
}

// Only the three persistent fields exist. The browse statement replaces the column list with * or
// with the loaded BrowseList. Data fields missing from that list turn calculated, and the record
// statement adds the current ID, here 2, to the WHERE clause.
TEST_F(QueryFixture, StatementModesSwapTheStatement)
{
    TXQuery q;
    q.addField(std::make_unique<data::Field>(QStringLiteral("ID"), data::FieldType::ftInteger));
    q.addField(std::make_unique<data::Field>(QStringLiteral("CODE"), data::FieldType::ftString, 20));
    q.addField(std::make_unique<data::Field>(QStringLiteral("QTY"), data::FieldType::ftInteger));
    prepare(q, QStringLiteral("SELECT ID, CODE, QTY FROM ORDERS WHERE QTY > 0 ORDER BY ID"));
    EXPECT_EQ(q.StatementMode(), 1);
    q.SetActive(true);
    EXPECT_EQ(q.fieldCount(), 3) << "persistent fields stand alone";

    // The default browse list turns every persistent data field calculated.
    q.UseBrowseStatement(true);
    EXPECT_EQ(q.Text(), QStringLiteral("select * FROM ORDERS WHERE QTY > 0 ORDER BY ID"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODE")).fieldKind(), data::FieldKind::fkCalculated);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).fieldKind(), data::FieldKind::fkCalculated);

    q.UseFullStatement();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).fieldKind(), data::FieldKind::fkData);
    q.close();
    // Loaded trims the trailing comma and line break from each entry, so "ID,\r\n" becomes "ID".
    q.BrowseList = QStringList{"ID,\r\n", "[Code]"};
    q.Loaded();
    EXPECT_EQ(q.BrowseList, QStringList({"ID", "[Code]"}));
    q.UseBrowseStatement(true);
    EXPECT_EQ(q.Text(), QStringLiteral("select ID,[Code] FROM ORDERS WHERE QTY > 0 ORDER BY ID"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODE")).fieldKind(), data::FieldKind::fkData);
    EXPECT_EQ(q.fieldByName(QStringLiteral("QTY")).fieldKind(), data::FieldKind::fkCalculated);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODE")).asString(), QStringLiteral("A1"));

    q.UseFullStatement();
    q.next();
    q.UseRecordStatement();
    EXPECT_EQ(q.Text(), QStringLiteral("SELECT ID, CODE, QTY FROM ORDERS \r\nWHERE QTY > 0  AND ID=2\r\nORDER BY ID"));
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODE")).asString(), QStringLiteral("B2"));
}

// The persistent CODE keeps position 0, and the other six table columns are added after it, for 7
// fields.
TEST_F(QueryFixture, CreateAllFieldsAddsTheOtherColumns)
{
    TXQuery q;
    q.addField(std::make_unique<data::Field>(QStringLiteral("CODE"), data::FieldType::ftString, 20));
    q.CreateAllFields = true;
    prepare(q);
    q.SetActive(true);
    EXPECT_EQ(q.fieldCount(), 7);
    EXPECT_EQ(q.field(0).fieldName(), QStringLiteral("CODE"));
}

// The first quick filter gets MINQTY 7 from the handler and leaves 2 of the 3 rows. Turning it off
// restores the prepared statement.
TEST_F(QueryFixture, QuickFilterNeedsItsParametersOrFallsBack)
{
    TXQuery q;
    prepare(q);
    q.SetActive(true);
    q.SetFilterSQL({"SELECT * FROM ORDERS", "WHERE QTY >= :MINQTY ORDER BY ID"});
    int asked = 0;
    q.SetOnBeforeQuickFilter([&](QObject *) {
        ++asked;
        if (asked == 1)
            q.paramByName(QStringLiteral("MINQTY")).value = data::Variant(7);
    });
    q.SetQuickFiltered(true);
    EXPECT_TRUE(q.GetQuickFiltered());
    EXPECT_EQ(q.recordCount(), 2);
    q.SetQuickFiltered(false);
    EXPECT_EQ(q.Text(), QStringLiteral("SELECT * FROM ORDERS ORDER BY ID"));
    EXPECT_EQ(q.recordCount(), 3);

    // The handler leaves the parameter unassigned: the unfiltered statement runs.
    q.SetFilterSQL({"SELECT * FROM ORDERS WHERE CODE = :CODE"});
    q.SetQuickFiltered(true);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(q.GetQuickFiltered());
    EXPECT_TRUE(q.isActive());
    EXPECT_EQ(q.recordCount(), 3);
}

// The detail follows the master's current ID through the DataSource and sees that order's 2 parts.
// An unposted edit on either side counts as a change for the other, and posting clears it.
TEST_F(QueryFixture, ChangesOfADetailCountForItsMaster)
{
    TXQuery master;
    prepare(master);
    master.SetActive(true);
    data::DataSource source;
    source.setDataSet(&master);
    TXQuery detail;
    detail.SetDataBaseName(QStringLiteral("QueryTests"));
    detail.SetTableName(QStringLiteral("PARTS"));
    detail.setSql(QStringLiteral("SELECT * FROM PARTS WHERE ID_ORDERS = :ID ORDER BY ID"));
    detail.Loaded();
    detail.setMasterSource(&source);
    detail.SetActive(true);
    EXPECT_EQ(detail.recordCount(), 2);
    QList<data::DataSet *> details;
    master.GetDetailDataSets(details);
    EXPECT_EQ(details, QList<data::DataSet *>{&detail});

    EXPECT_FALSE(master.HasChanges());
    detail.edit();
    detail.fieldByName(QStringLiteral("NAME")).setValue(data::Variant(QStringLiteral("back")));
    EXPECT_TRUE(master.HasChanges());
    detail.post();
    EXPECT_FALSE(master.HasChanges());
    master.edit();
    EXPECT_TRUE(detail.HasChanges()) << "the master's unposted edit counts for the detail";
    master.cancel();
}

// An unknown logical name resolves nothing and gives an empty ID field name. The fixture's name
// resolves its connection and dictionary, and key names come from the table, so an unknown table
// throws. AssignQuery carries over the database and the table name.
TEST_F(QueryFixture, ConnectionIsFoundByLogicalName)
{
    TXQuery q;
    q.SetDataBaseName(QStringLiteral("Nowhere"));
    EXPECT_EQ(q.XDataBase(), nullptr);
    EXPECT_EQ(q.GetDatabase(), nullptr);
    EXPECT_EQ(q.GetDictionary(), nullptr);
    EXPECT_EQ(q.GetIDFieldName(), QString());
    q.SetDataBaseName(QStringLiteral("QueryTests"));
    EXPECT_EQ(q.XDataBase(), &db);
    q.SetTableName(QStringLiteral("ORDERS"));
    EXPECT_EQ(q.GetDictionary(), static_cast<IXDictionary *>(&dict));
    EXPECT_EQ(q.GetIDFieldName(), QStringLiteral("ID"));
    EXPECT_EQ(q.GetKeyFieldNames(), QStringLiteral("ID"));
    q.SetTableName(QStringLiteral("MISSING"));
    EXPECT_THROW(q.GetKeyFieldNames(), data::DatabaseError);

    TXQuery copy;
    copy.AssignQuery(&q);
    EXPECT_EQ(copy.XDataBase(), &db);
    EXPECT_EQ(copy.GetTableName(), QStringLiteral("MISSING"));
}

} // namespace
