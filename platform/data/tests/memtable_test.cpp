/*
 * Exercises MemTable and its DataSet base: navigation, event order, editing, bookmarks, locate and
 * lookup, indexes, value conversion, calculated and lookup fields, and handler replacement. Most
 * tests fill a table through the shared fixture from the same sample rows, so the expected ids and
 * names follow from those rows. A small DataSet subclass loads raw values directly, to show that
 * locate compares by value whatever type a row was loaded with.
 */
#include "platform/data/databaseerror.h"
#include "platform/data/memtable.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

using namespace data;
using datatest::column;
using datatest::fill;
using datatest::sampleRows;

namespace {

// Name of every visible record in order, for comparing whole tables at once.
QStringList names(DataSet &t) { return column(t, QStringLiteral("Name")); }

// Records every dataset event by name, in order.
struct EventLog {
    QStringList events;
    void attach(DataSet &t)
    {
        // Pairs each event with its label; every handler appends its label, so the log shows
        // firing order.
        const std::pair<DataSetEvent, const char *> all[] = {
            {DataSetEvent::BeforeInsert, "BeforeInsert"}, {DataSetEvent::AfterInsert, "AfterInsert"},
            {DataSetEvent::BeforeEdit, "BeforeEdit"},     {DataSetEvent::AfterEdit, "AfterEdit"},
            {DataSetEvent::BeforePost, "BeforePost"},     {DataSetEvent::AfterPost, "AfterPost"},
            {DataSetEvent::BeforeCancel, "BeforeCancel"}, {DataSetEvent::AfterCancel, "AfterCancel"},
            {DataSetEvent::BeforeDelete, "BeforeDelete"}, {DataSetEvent::AfterDelete, "AfterDelete"},
            {DataSetEvent::BeforeScroll, "BeforeScroll"}, {DataSetEvent::AfterScroll, "AfterScroll"},
            {DataSetEvent::OnNewRecord, "OnNewRecord"},   {DataSetEvent::BeforeOpen, "BeforeOpen"},
            {DataSetEvent::AfterOpen, "AfterOpen"},       {DataSetEvent::BeforeClose, "BeforeClose"},
            {DataSetEvent::AfterClose, "AfterClose"},
        };
        for (const auto &[e, name] : all) {
            const QString n = QString::fromLatin1(name);
            // The handler captures this, so the log must stay alive while the table fires events.
            t.setHandler(e, [this, n](DataSet &) { events << n; });
        }
    }
};

} // namespace

TEST(MemTableNavigation, WalksBothEndsAndEmptyTable)
{
    MemTable t;
    fill(t, {});
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    // On an empty table bof and eof are both true and recNo is -1, meaning no current record;
    // moves do nothing and fields read Null.
    EXPECT_EQ(t.recNo(), -1);
    t.next();
    t.prior();
    EXPECT_TRUE(t.eof() && t.bof());
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Id")).isNull());
    EXPECT_THROW(t.deleteRecord(), DatabaseError);

    MemTable u;
    fill(u, sampleRows());
    EXPECT_EQ(u.recordCount(), 5);
    u.first();
    EXPECT_TRUE(u.bof());
    EXPECT_FALSE(u.eof());
    EXPECT_EQ(u.recNo(), 1);
    // Prior on the first record stays there and keeps bof set.
    u.prior();
    EXPECT_TRUE(u.bof());
    EXPECT_EQ(u.recNo(), 1);
    u.last();
    // last already sets eof while standing on record 5; next past the end keeps that record.
    EXPECT_TRUE(u.eof());
    EXPECT_EQ(u.recNo(), 5);
    u.next();
    EXPECT_TRUE(u.eof());
    EXPECT_EQ(u.fieldByName(QStringLiteral("Id")).asInteger(), 5);
    u.prior();
    EXPECT_FALSE(u.eof());
    EXPECT_EQ(u.recNo(), 4);
    // From record 4, moving back 10 can only go 3 records, to record 1, so the return is the
    // distance actually moved, -3.
    EXPECT_EQ(u.moveBy(-10), -3);
    EXPECT_TRUE(u.bof());
    u.setRecNo(3);
    EXPECT_EQ(u.fieldByName(QStringLiteral("Id")).asInteger(), 3);
}

TEST(MemTableNavigation, ClosedTableRefusesMoves)
{
    MemTable t;
    t.addFieldDef(QStringLiteral("Id"), FieldType::ftInteger);
    // Before createDataSet the table is closed, so moves and appends raise.
    EXPECT_THROW(t.first(), DatabaseError);
    EXPECT_THROW(t.append(), DatabaseError);
    t.createDataSet();
    EXPECT_NO_THROW(t.first());
    t.close();
    EXPECT_EQ(t.findField(QStringLiteral("Id")), nullptr); // fields from definitions go with the data
}

TEST(MemTableEditing, EventsRunInOrder)
{
    MemTable t;
    fill(t, sampleRows());
    EventLog log;
    log.attach(t);
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("changed"));
    t.post();
    t.edit();
    t.cancel();
    t.append();
    t.fieldByName(QStringLiteral("Id")).setAsInteger(9);
    t.post();
    t.deleteRecord();
    // first reports a scroll; post and cancel add no scroll here. Append wraps its scroll and
    // OnNewRecord between BeforeInsert and AfterInsert, and delete likewise scrolls between
    // BeforeDelete and AfterDelete.
    EXPECT_EQ(log.events.join(QLatin1Char(',')),
              QStringLiteral("BeforeScroll,AfterScroll,"
                             "BeforeEdit,AfterEdit,BeforePost,AfterPost,"
                             "BeforeEdit,AfterEdit,BeforeCancel,AfterCancel,"
                             "BeforeInsert,BeforeScroll,OnNewRecord,AfterInsert,AfterScroll,BeforePost,AfterPost,"
                             "BeforeDelete,BeforeScroll,AfterDelete,AfterScroll"));
}

TEST(MemTableEditing, PostCancelDeleteKeepTheRightRecords)
{
    MemTable t;
    fill(t, sampleRows());
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("lost"));
    t.cancel();
    // Cancel restores the value the record had before edit.
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("banco"));

    t.setRecNo(2);
    t.insert(); // before the second record
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("new"));
    t.post();
    // Insert puts the new record before the current one, and after post the cursor stays on it at
    // record 2.
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(names(t), (QStringList{"banco", "new", "Alfa", "alfa", "Zeta", "o'brien"}));

    t.setRecNo(3);
    // Record 3 is now Alfa; after deleting it, the cursor moves to the record that followed it,
    // alfa.
    t.deleteRecord();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("alfa"));
    t.last();
    t.deleteRecord(); // deleting the last record stands on the new last one
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Zeta"));
    EXPECT_EQ(names(t), (QStringList{"banco", "new", "alfa", "Zeta"}));

    // Moving away posts a modified record and drops an untouched new one.
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("kept"));
    t.next();
    t.append();
    t.first();
    // next posted 'kept', and leaving the untouched append by first kept the count at four.
    EXPECT_EQ(names(t), (QStringList{"kept", "new", "alfa", "Zeta"}));

    // Writing outside edit state fails.
    EXPECT_THROW(t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("x")), DatabaseError);
}

TEST(MemTableEditing, RequiredFieldAndRefusedPostKeepTheEdit)
{
    MemTable t;
    t.addFieldDef(QStringLiteral("Code"), FieldType::ftString, 10, true);
    t.createDataSet();
    t.append();
    try {
        t.post();
        FAIL() << "post without the required field";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'Code' must have a value"));
    }
    // A refused post leaves the record in Insert with its values, so the field can be filled and
    // the post retried.
    EXPECT_EQ(t.state(), DataSetState::Insert);
    t.fieldByName(QStringLiteral("Code")).setAsString(QStringLiteral("A"));
    t.post();
    EXPECT_EQ(t.recordCount(), 1);
}

TEST(MemTableBookmarks, SurviveAppendsPostsAndDeletes)
{
    MemTable t;
    fill(t, sampleRows());
    t.setRecNo(3);
    // Bookmarks are taken before any change, for Ids 3, 1 and 5.
    const Bookmark third = t.bookmark();
    t.first();
    const Bookmark first = t.bookmark();
    t.last();
    const Bookmark last = t.bookmark();

    t.append();
    t.fieldByName(QStringLiteral("Id")).setAsInteger(6);
    t.post();
    t.first();
    t.deleteRecord();
    // Deleting the first record invalidates its bookmark: checking returns false and going to it
    // raises.
    EXPECT_FALSE(t.bookmarkValid(first));
    EXPECT_THROW(t.gotoBookmark(first), DatabaseError);

    t.gotoBookmark(third);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 3);
    t.edit();
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("renamed"));
    t.post();
    // Editing and posting keep a record's bookmark.
    EXPECT_EQ(t.bookmark(), third);
    t.gotoBookmark(last);
    // The last bookmark still reaches Id 5 though Id 6 was appended after it.
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 5);

    // A record filtered out is not reachable, and is again once the filter goes.
    t.setFilter(QStringLiteral("Id <> 3"));
    t.setFiltered(true);
    EXPECT_FALSE(t.bookmarkValid(third));
    t.setFiltered(false);
    t.gotoBookmark(third);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("renamed"));
}

struct LocateCase {
    const char *name;
    const char *fields;
    // One value per field in fields, which are separated by ';'.
    QVariantList values;
    LocateOptions options;
    int expectedId; // 0: not found
};

class MemTableLocate : public ::testing::TestWithParam<LocateCase> {};

TEST_P(MemTableLocate, FindsTheFirstMatch)
{
    const LocateCase &c = GetParam();
    MemTable t;
    fill(t, sampleRows());
    // Start on Id 2, so a miss is checked against that record.
    t.setRecNo(2);
    const bool found = t.locate(QString::fromLatin1(c.fields), c.values, c.options);
    EXPECT_EQ(found, c.expectedId != 0);
    // A failed locate stays on the record it started from.
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), c.expectedId ? c.expectedId : 2);
}

constexpr int kCi = static_cast<int>(LocateOption::CaseInsensitive);
constexpr int kPartial = static_cast<int>(LocateOption::PartialKey);

// Sample names: Id 1 banco, 2 Alfa, 3 alfa, 4 Zeta, 5 o'brien. An exact compare picks 3 for
// 'alfa', while CaseInsensitive picks the first, 2. PartialKey matches a prefix but still respects
// case unless combined with CaseInsensitive. With two fields, both 'alfa' records match the name
// and the width decides: 2500 picks 2 and 6000 picks 3. 'name' shows field names match regardless
// of case, and '4' is converted for the integer Id.
INSTANTIATE_TEST_SUITE_P(
    Options, MemTableLocate,
    ::testing::Values(
        LocateCase{"ExactText", "Name", {QStringLiteral("alfa")}, 0, 3},
        LocateCase{"CaseMatters", "Name", {QStringLiteral("ZETA")}, 0, 0},
        LocateCase{"CaseInsensitive", "Name", {QStringLiteral("ALFA")}, kCi, 2},
        LocateCase{"PartialKey", "Name", {QStringLiteral("Ze")}, kPartial, 4},
        LocateCase{"PartialNeedsCase", "Name", {QStringLiteral("ze")}, kPartial, 0},
        LocateCase{"PartialAndCase", "Name", {QStringLiteral("ze")}, kPartial | kCi, 4},
        LocateCase{"NoPartialWithoutOption", "Name", {QStringLiteral("Ze")}, 0, 0},
        LocateCase{"IntegerFromText", "Id", {QStringLiteral("4")}, 0, 4},
        LocateCase{"TwoFields", "Name;Width", {QStringLiteral("alfa"), 2500.0}, kCi, 2},
        LocateCase{"TwoFieldsSecondDecides", "Name;Width", {QStringLiteral("alfa"), 6000}, kCi, 3},
        LocateCase{"QuoteInValue", "name", {QStringLiteral("o'brien")}, 0, 5}),
    [](const auto &row) { return std::string(row.param.name); });

// A subclass may load values as its source gives them (a database hands out 64-bit
// integers for an integer column): locate still finds them by value.
class LoadedSet : public data::DataSet {
public:
    LoadedSet()
    {
        addFieldDef(QStringLiteral("Id"), FieldType::ftInteger);
        addFieldDef(QStringLiteral("Name"), FieldType::ftString, 20);
    }

protected:
    // Rows go in through appendLoadedRecord with the values as given: row 2 holds a 64-bit 7 and
    // its name as bytes, row 3 is all Null, and row 4 repeats Id 7.
    void doOpen() override
    {
        appendLoadedRecord({Variant(1), Variant(QStringLiteral("one"))});
        appendLoadedRecord({Variant(qint64(7)), Variant(QVariant(QByteArray("seven")))});
        appendLoadedRecord({Variant::null(), Variant::null()});
        appendLoadedRecord({Variant(7), Variant(QStringLiteral("late seven"))});
    }
};

TEST(MemTableLocate, ValuesStoredWithAnotherTypeAreFound)
{
    LoadedSet s;
    s.open();
    EXPECT_TRUE(s.locate(QStringLiteral("Id"), Variant(7)));
    // Locate returns the first match, so the 64-bit 7 in row 2 wins over the plain 7 in row 4.
    EXPECT_EQ(s.recNo(), 2);
    EXPECT_TRUE(s.locate(QStringLiteral("Name"), Variant("seven")));
    // A text value finds the name loaded as bytes.
    EXPECT_EQ(s.recNo(), 2);
    EXPECT_TRUE(s.locate(QStringLiteral("Id"), Variant::null()));
    // A Null value finds the all-Null row.
    EXPECT_EQ(s.recNo(), 3);
    EXPECT_FALSE(s.locate(QStringLiteral("Id"), Variant(8)));
    // lookup converts the text '7' for the integer Id and returns Name of the first match, reading
    // the bytes as 'seven'.
    EXPECT_EQ(s.lookup(QStringLiteral("Id"), {QStringLiteral("7")}, QStringLiteral("Name")).toString(),
              QStringLiteral("seven"));
}

TEST(MemTableLocateErrors, UnknownFieldAndWrongCountRaise)
{
    MemTable t;
    fill(t, sampleRows());
    // An unknown field, fewer values than fields, or 'abc' for the integer Id all raise instead of
    // returning false.
    EXPECT_THROW(t.locate(QStringLiteral("Nope"), Variant(1)), DatabaseError);
    EXPECT_THROW(t.locate(QStringLiteral("Id;Name"), Variant(1)), DatabaseError);
    EXPECT_THROW(t.locate(QStringLiteral("Id"), Variant("abc")), DatabaseError);
    EXPECT_EQ(t.lookup(QStringLiteral("Id"), {4}, QStringLiteral("Name")).toString(), QStringLiteral("Zeta"));
    // lookup with no match returns Null instead of raising.
    EXPECT_TRUE(t.lookup(QStringLiteral("Id"), {40}, QStringLiteral("Name")).isNull());
}

TEST(MemTableIndexes, OrderWithCaseInsensitiveAndDescendingParts)
{
    MemTable t;
    // The brace members are name, fields and options, then the fields sorted descending and the
    // fields compared without case, as the orders below show.
    t.addIndex({QStringLiteral("ByName"), QStringLiteral("Name"), 0, {}, {}});
    t.addIndex({QStringLiteral("ByNameCi"), QStringLiteral("Name;Id"), 0, {}, QStringLiteral("Name")});
    t.addIndex({QStringLiteral("ByNameCiIdDesc"), QStringLiteral("Name;Id"), 0, QStringLiteral("Id"),
                QStringLiteral("Name")});
    t.addIndex({QStringLiteral("ByWidthDesc"), QStringLiteral("Width"),
                static_cast<int>(IndexOption::Descending), {}, {}});
    fill(t, sampleRows());
    const auto ids = [&t] { return column(t, QStringLiteral("Id")).join(QLatin1Char(',')); };

    t.setIndexName(QStringLiteral("ByName"));
    EXPECT_EQ(ids(), QStringLiteral("2,4,3,1,5")); // upper case before lower case
    t.setIndexName(QStringLiteral("ByNameCi"));
    // Without case, Alfa (Id 2) and alfa (Id 3) tie on Name and the ascending Id puts 2 first;
    // banco, o'brien and Zeta follow.
    EXPECT_EQ(ids(), QStringLiteral("2,3,1,5,4"));
    t.setIndexName(QStringLiteral("ByNameCiIdDesc"));
    // Id descending turns that tie around to 3,2.
    EXPECT_EQ(ids(), QStringLiteral("3,2,1,5,4"));
    t.setIndexName(QStringLiteral("ByWidthDesc"));
    EXPECT_EQ(ids(), QStringLiteral("3,1,2,4,5"));

    // A posted record takes its place in the index.
    t.append();
    t.fieldByName(QStringLiteral("Id")).setAsInteger(6);
    t.fieldByName(QStringLiteral("Width")).setAsFloat(3000);
    t.post();
    // Width 3000 falls between Id 1 (at least 3210) and Id 2 (2500) in descending order, so the
    // posted record is third and the cursor follows it.
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(ids(), QStringLiteral("3,1,6,2,4,5"));
    t.setIndexName(QString());
    // An empty index name returns to the order in which records were added.
    EXPECT_EQ(ids(), QStringLiteral("1,2,3,4,5,6"));
    EXPECT_THROW(t.setIndexName(QStringLiteral("Missing")), DatabaseError);
}

TEST(MemTableIndexes, FindKeyWithAndWithoutIndex)
{
    MemTable t;
    t.addIndex({QStringLiteral("ByNameCi"), QStringLiteral("Name;Id"), static_cast<int>(IndexOption::CaseInsensitive),
                {}, {}});
    fill(t, sampleRows());
    // findKey needs an active index or index field names; without either it raises.
    EXPECT_THROW(t.findKey({1}), DatabaseError);
    t.setIndexName(QStringLiteral("ByNameCi"));
    // The index option makes every part compare without case, so 'ALFA' finds Alfa, Id 2, the
    // first of the two.
    EXPECT_TRUE(t.findKey({QStringLiteral("ALFA")}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 2);
    // A second value narrows the match by Id.
    EXPECT_TRUE(t.findKey({QStringLiteral("alfa"), 3}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 3);
    EXPECT_FALSE(t.findKey({QStringLiteral("beta")}));
    // A failed findKey keeps the current record.
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 3);
    t.findNearest({QStringLiteral("beta")});
    // findNearest stops on the first record at or after the key in index order: banco sorts before
    // beta and o'brien after it.
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("o'brien"));
    // Index field names order by Id without a named index, and findKey works on them.
    t.setIndexFieldNames(QStringLiteral("Id"));
    EXPECT_TRUE(t.findKey({5}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("o'brien"));
}

TEST(MemTableValues, NullAndEmptyTextStayApart)
{
    MemTable t;
    fill(t, {});
    t.append();
    Field &name = t.fieldByName(QStringLiteral("Name"));
    EXPECT_TRUE(name.isNull());
    EXPECT_TRUE(name.value().isNull());
    name.setAsString(QString());
    // An empty string written is a value, not Null, and is stored as a QString.
    EXPECT_FALSE(name.isNull());
    EXPECT_EQ(name.value().typeId(), QMetaType::QString);
    t.post();
    t.append();
    t.post();
    t.first();
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Name")).isNull());
    t.next();
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Name")).isNull());
    // locate keeps the two apart: Null finds record 2 and the empty string finds record 1.
    EXPECT_TRUE(t.locate(QStringLiteral("Name"), Variant::null()));
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_TRUE(t.locate(QStringLiteral("Name"), Variant(QString())));
    EXPECT_EQ(t.recNo(), 1);
    // An unassigned variant is not Null.
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_FALSE(Variant().isNull());
    EXPECT_FALSE(Variant() == Variant::null());
}

TEST(MemTableValues, KeepTheDeclaredType)
{
    MemTable t;
    t.addFieldDef(QStringLiteral("I"), FieldType::ftInteger);
    t.addFieldDef(QStringLiteral("S"), FieldType::ftSmallint);
    t.addFieldDef(QStringLiteral("L"), FieldType::ftLargeint);
    t.addFieldDef(QStringLiteral("F"), FieldType::ftFloat);
    t.addFieldDef(QStringLiteral("T"), FieldType::ftString, 4);
    t.addFieldDef(QStringLiteral("B"), FieldType::ftBoolean);
    t.addFieldDef(QStringLiteral("D"), FieldType::ftDateTime);
    t.createDataSet();
    t.append();
    // Each value is converted to the field's declared type on write. A 64-bit 42 is stored as int,
    // and ' -7 ' is trimmed and parsed for the small integer. 5e9 is stored as a 64-bit integer, 3
    // as a double, and 123456 becomes text cut to four characters.
    t.fieldByName(QStringLiteral("I")).setValue(Variant(qint64(42)));
    t.fieldByName(QStringLiteral("S")).setValue(Variant(QStringLiteral(" -7 ")));
    t.fieldByName(QStringLiteral("L")).setValue(Variant(5000000000.0));
    t.fieldByName(QStringLiteral("F")).setValue(Variant(3));
    t.fieldByName(QStringLiteral("T")).setValue(Variant(123456));
    t.fieldByName(QStringLiteral("B")).setText(QStringLiteral("True"));
    t.fieldByName(QStringLiteral("D")).setText(QStringLiteral("2024-02-29T10:30:00"));
    t.post();
    EXPECT_EQ(t.fieldByName(QStringLiteral("I")).value().typeId(), QMetaType::Int);
    EXPECT_EQ(t.fieldByName(QStringLiteral("S")).value().typeId(), QMetaType::Int);
    EXPECT_EQ(t.fieldByName(QStringLiteral("S")).asInteger(), -7);
    EXPECT_EQ(t.fieldByName(QStringLiteral("L")).value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(t.fieldByName(QStringLiteral("F")).value().typeId(), QMetaType::Double);
    EXPECT_EQ(t.fieldByName(QStringLiteral("T")).asString(), QStringLiteral("1234")); // cut to its size
    t.edit();
    t.fieldByName(QStringLiteral("T")).setAsString(QStringLiteral("abcdef")); // a text is cut too
    t.post();
    EXPECT_EQ(t.fieldByName(QStringLiteral("T")).asString(), QStringLiteral("abcd"));
    EXPECT_TRUE(t.fieldByName(QStringLiteral("B")).asBoolean());
    EXPECT_EQ(t.fieldByName(QStringLiteral("B")).displayText(), QStringLiteral("True"));
    // Date-times display with a space between date and time.
    EXPECT_EQ(t.fieldByName(QStringLiteral("D")).displayText(), QStringLiteral("2024-02-29 10:30:00"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("F")).displayText(), QStringLiteral("3"));

    t.edit();
    // Values that do not fit raise: '12x' is not a number, 40000 exceeds the small integer range,
    // 5e9 exceeds a 32-bit integer, and 'nan' is refused for a float.
    EXPECT_THROW(t.fieldByName(QStringLiteral("I")).setAsString(QStringLiteral("12x")), DatabaseError);
    EXPECT_THROW(t.fieldByName(QStringLiteral("S")).setAsInteger(40000), DatabaseError);
    EXPECT_THROW(t.fieldByName(QStringLiteral("I")).setValue(Variant(5e9)), DatabaseError);
    EXPECT_THROW(t.fieldByName(QStringLiteral("F")).setAsString(QStringLiteral("nan")), DatabaseError);
    t.fieldByName(QStringLiteral("I")).setValue(Variant(2.5)); // halves to even
    EXPECT_EQ(t.fieldByName(QStringLiteral("I")).asInteger(), 2);
    // Empty text clears the field to Null.
    t.fieldByName(QStringLiteral("F")).setText(QString());
    EXPECT_TRUE(t.fieldByName(QStringLiteral("F")).isNull());
}

TEST(MemTableFields, CalculatedAndLookupFields)
{
    MemTable kinds;
    kinds.addFieldDef(QStringLiteral("Code"), FieldType::ftInteger);
    kinds.addFieldDef(QStringLiteral("Text"), FieldType::ftString, 20);
    kinds.createDataSet();
    for (const auto &[code, text] : {std::pair{1, "one"}, std::pair{2, "two"}}) {
        kinds.append();
        kinds.fieldByName(QStringLiteral("Code")).setAsInteger(code);
        kinds.fieldByName(QStringLiteral("Text")).setAsString(QString::fromLatin1(text));
        kinds.post();
    }

    MemTable t;
    t.addFieldDef(QStringLiteral("Kind"), FieldType::ftInteger);
    t.addFieldDef(QStringLiteral("Qty"), FieldType::ftInteger);
    // Double is computed by the OnCalcFields handler; KindText resolves Kind against kinds' Code
    // and returns its Text.
    t.addField(std::make_unique<Field>(QStringLiteral("Double"), FieldType::ftInteger, 0, FieldKind::fkCalculated));
    auto lookup = std::make_unique<Field>(QStringLiteral("KindText"), FieldType::ftString, 20, FieldKind::fkLookup);
    lookup->setLookup(&kinds, QStringLiteral("Kind"), QStringLiteral("Code"), QStringLiteral("Text"));
    t.addField(std::move(lookup));
    t.setHandler(DataSetEvent::OnCalcFields, [](DataSet &ds) {
        ds.fieldByName(QStringLiteral("Double")).setAsInteger(ds.fieldByName(QStringLiteral("Qty")).asInteger() * 2);
    });
    t.createDataSet();
    t.append();
    t.fieldByName(QStringLiteral("Kind")).setAsInteger(2);
    t.fieldByName(QStringLiteral("Qty")).setAsInteger(21);
    // Calculated fields are refreshed while editing, before the post.
    EXPECT_EQ(t.fieldByName(QStringLiteral("Double")).asInteger(), 42);
    t.post();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Double")).asInteger(), 42);
    // Kind 2 finds Code 2 in kinds, whose Text is 'two'.
    EXPECT_EQ(t.fieldByName(QStringLiteral("KindText")).asString(), QStringLiteral("two"));
    t.edit();
    // Writing a calculated field directly raises even in edit state.
    EXPECT_THROW(t.fieldByName(QStringLiteral("Double")).setAsInteger(1), DatabaseError);
    // Our own fields outlive a close; those made from definitions are made again.
    t.close();
    EXPECT_NE(t.findField(QStringLiteral("Double")), nullptr);
    t.createDataSet();
    // Two fields from definitions plus the two added ones: recreating does not duplicate the kept
    // fields.
    EXPECT_EQ(t.fieldCount(), 4);
}

TEST(MemTableEvents, HandlerCanBeReadReplacedAndPutBack)
{
    MemTable t;
    fill(t, sampleRows());
    int first = 0, second = 0;
    t.setHandler(DataSetEvent::AfterScroll, [&first](DataSet &) { ++first; });
    // handler returns the current handler as a value that stays usable after it is replaced.
    const DataSet::NotifyEvent saved = t.handler(DataSetEvent::AfterScroll);
    t.setHandler(DataSetEvent::AfterScroll, [&second, saved](DataSet &ds) {
        ++second;
        saved(ds); // chained
    });
    t.next();
    t.setHandler(DataSetEvent::AfterScroll, saved);
    t.next();
    EXPECT_EQ(first, 2);
    // The first next runs the chain and counts both; after the saved handler is put back, the
    // second next counts only first, giving 2 and 1.
    EXPECT_EQ(second, 1);
}
