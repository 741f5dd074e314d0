// The record buffer and the bookmark lists.
#include "platform/data/memtable.h"
#include "report/dictionary/bookmarkslist.h"
#include "report/dictionary/recordbuffer.h"
#include "report/dictionary/tests/treefixture.h"

#include <gtest/gtest.h>

namespace {

// Checks TXelRecord, a list of named values, and the bookmark classes TXBookMarks and
// TXBookMarksList. A record matches names ignoring case and keeps the first spelling it saw. It
// copies the current row of a data set in, and writes its values back to a row that is already
// being edited, without posting it. Each bookmark list holds marks keyed by value and type and
// reports every add and delete to the TXBookMarksList that owns it. A cursor steps one place at a
// time and can stand past either end.
const QVariant kNull = QVariant::fromValue(nullptr);

// Fixture: an in-memory table with one posted row, Code "A1" and Qty 3. The row is left posted, so
// a test must call append or edit before it writes to the table.
struct Table {
    data::MemTable t;
    Table()
    {
        t.addFieldDef(QStringLiteral("Code"), data::FieldType::ftString, 10);
        t.addFieldDef(QStringLiteral("Qty"), data::FieldType::ftInteger);
        t.createDataSet();
        t.append();
        t.fieldByName(QStringLiteral("Code")).setAsString(QStringLiteral("A1"));
        t.fieldByName(QStringLiteral("Qty")).setAsInteger(3);
        t.post();
    }
};

TEST(RecordBuffer, ValuesByNameIgnoringCase)
{
    TXelRecord r;
    // A fresh record has no modified flags; the first SetValue sets ModifiedValue.
    EXPECT_EQ(r.Modified(), 0);
    r.SetValue(QStringLiteral("Code"), QStringLiteral("A1"));
    EXPECT_EQ(r.Modified(), TXelRecord::ModifiedValue);
    // Both calls reach the existing entry because names are compared ignoring case. The first
    // spelling "Code" stays and only the value changes, so Count is 1 and the value is "B2".
    r.SetValue(QStringLiteral("CODE"), QStringLiteral("A1"));
    r.SetValue(QStringLiteral("code"), QStringLiteral("B2"));
    EXPECT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Strings(0), QStringLiteral("Code"));
    EXPECT_EQ(r.GetValueAt(0), QVariant(QStringLiteral("B2")));
    // 1 and "1" are different values.
    r.SetValue(QStringLiteral("Qty"), 1);
    // Index 1 is the Qty entry added just above. The check shows that the stored type follows the
    // new string and does not keep the earlier int.
    r.SetValueAt(1, QStringLiteral("1"));
    EXPECT_EQ(r.GetValueAt(1).metaType(), QMetaType::fromType<QString>());
    // With Count 2, indexes -1 and 2 are out of range and give a QVariant that is null yet valid,
    // unlike a default-constructed QVariant.
    for (int outside : {-1, 2}) {
        EXPECT_TRUE(r.GetValueAt(outside).isNull()) << outside;
        EXPECT_TRUE(r.GetValueAt(outside).isValid()) << outside;
    }
    r.SetValueAt(5, 7); // ignored
    EXPECT_EQ(r.Count(), 2);
    r.Clear();
    EXPECT_EQ(r.Count(), 0);
    // Clear empties the entries but leaves the modified flag set.
    EXPECT_EQ(r.Modified(), TXelRecord::ModifiedValue);

    // The PVariant helpers accept a null holder: reading it gives a null value and writing to it
    // does nothing, so the real holder still reads 6.
    EXPECT_TRUE(PVariantValue(nullptr).isNull());
    auto holder = NewPVariant(5);
    SetPVariantValue(holder.get(), 6);
    SetPVariantValue(nullptr, 6);
    EXPECT_EQ(PVariantValue(holder.get()), QVariant(6));
}

TEST(RecordBuffer, LoadAndSaveCopyARecord)
{
    Table source;
    TXelRecord r;
    // LoadFromDataSet takes one entry per field of the current row, and IndexOf finds "qty" as Qty
    // because the match ignores case.
    r.LoadFromDataSet(source.t);
    EXPECT_EQ(r.Count(), 2);
    EXPECT_EQ(r.GetValueAt(r.IndexOf(QStringLiteral("qty"))), QVariant(3));

    // append opens a new row in insert state, and SaveToDataSet fills it from the record without
    // posting. After post the table has 2 rows and the current row holds the copied A1 and 3.
    source.t.append();
    r.SaveToDataSet(source.t);
    EXPECT_TRUE(source.t.isEditing()); // not posted
    source.t.post();
    EXPECT_EQ(source.t.recordCount(), 2);
    EXPECT_EQ(source.t.fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("A1"));
    EXPECT_EQ(source.t.fieldByName(QStringLiteral("Qty")).asInteger(), 3);
}

TEST(RecordBuffer, EmptyTextSavesAsNull)
{
    struct Case {
        const char *name;
        bool fieldHoldsText;
        bool expectModified;
    };
    // Both cases save an empty QString to Code. A field that is already null leaves the table
    // unmodified. A field that holds "A1" becomes null and marks the table modified. In both cases
    // Code ends null.
    for (const Case &c : {Case{"NullFieldStaysUntouched", false, false}, Case{"TextFieldBecomesNull", true, true}}) {
        SCOPED_TRACE(c.name);
        Table table;
        data::Field &code = table.t.fieldByName(QStringLiteral("Code"));
        // The fixture posted its row, so clearing Code needs its own edit and post.
        if (!c.fieldHoldsText) {
            table.t.edit();
            code.clear();
            table.t.post();
        }
        TXelRecord r;
        r.SetValue(QStringLiteral("Code"), QString());
        r.SaveToDataSet(table.t);
        EXPECT_EQ(table.t.isModified(), c.expectModified);
        EXPECT_TRUE(code.isNull());
        // cancel drops the change that SaveToDataSet left unposted.
        table.t.cancel();
    }
}

TEST(BookMarks, MarksByKeyWithEvents)
{
    data::MemTable query;
    // The list wraps an empty MemTable. Current is null until AddBookMarks, which makes the new
    // list current and sets its Owner.
    TXBookMarksList set(&query);
    EXPECT_EQ(set.Current(), nullptr);
    QStringList log;
    // The handlers sit on the owning TXBookMarksList and fire for marks added to or deleted from
    // any of its lists; the log keeps each key as text.
    set.OnAddBookMark = [&](TXBookMarks *, TXBookMark *m) { log << QStringLiteral("+") + m->Key.toString(); };
    set.OnDeleteBookMark = [&](TXBookMarks *, TXBookMark *m) { log << QStringLiteral("-") + m->Key.toString(); };
    TXBookMarks *first = set.AddBookMarks();
    EXPECT_EQ(set.Current(), first);
    EXPECT_EQ(first->Owner(), &set);
    // AddMark returns the new index, or -1 when the key is already there. Keys compare by value
    // and type, so int 10 and string "10" are both taken, which gives the log "+10 +10 +11".
    EXPECT_EQ(first->AddMark(10, 7), 0);
    EXPECT_EQ(first->AddMark(10, 8), -1); // same key: refused, no event
    EXPECT_EQ(first->AddMark(QStringLiteral("10"), 0), 1); // another type: another key
    EXPECT_EQ(first->AddMark(11, 9), 2);
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("+10 +10 +11"));
    EXPECT_EQ(first->FindMark(11)->Bookmark, 9u);
    EXPECT_EQ(first->FindMark(12), nullptr);

    log.clear();
    // Index 1 is the string "10" mark, whose bookmark is 0. It is removed, taking Count from 3 to
    // 2, but no delete event fires. Index 9 is past the end and changes nothing.
    first->DeleteMark(1); // no bookmark: no event
    first->DeleteMark(9); // outside: nothing
    EXPECT_EQ(first->Count(), 2);
    EXPECT_TRUE(log.isEmpty());

    TXBookMarks *second = set.AddBookMarks();
    second->AddMark(11, 3);
    second->AddMark(12, 4);
    log.clear();
    // DeleteMarkInAll removes key 11 from every list, with one event per removal: bookmark 9 in
    // first and 3 in second.
    set.DeleteMarkInAll(11);
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("-11 -11"));
    EXPECT_EQ(first->Count(), 1);
    EXPECT_EQ(second->Count(), 1);
    EXPECT_EQ(second->Items(0)->Key, QVariant(12));

    log.clear();
    // Clear fires a delete event for each mark left (10 in first, 12 in second), then drops the
    // lists and resets Current.
    set.Clear();
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("-10 -12"));
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.Current(), nullptr);
}

TEST(BookMarks, CursorMovesPastBothEnds)
{
    TXBookMarks marks;
    // On an empty list the cursor is -1 and FirstMark returns null.
    EXPECT_EQ(marks.Cursor(), -1);
    EXPECT_EQ(marks.FirstMark(), nullptr);
    marks.AddMark(1, 0);
    marks.AddMark(2, 0);
    EXPECT_EQ(marks.LastMark()->Key, QVariant(2));
    // LastMark set the cursor to 1; NextMark moves it to 2, which equals Count, and returns null.
    EXPECT_EQ(marks.NextMark(), nullptr);
    EXPECT_EQ(marks.Cursor(), 2);
    EXPECT_EQ(marks.PriorMark()->Key, QVariant(2));
    // From cursor 1 the two NextMark calls reach 3. The first PriorMark lands on 2, still past
    // index 1, and returns null; only the second reaches the last mark.
    marks.NextMark();
    marks.NextMark();
    EXPECT_EQ(marks.PriorMark(), nullptr); // each call moves by one: still past the end
    EXPECT_EQ(marks.PriorMark()->Key, QVariant(2));
    EXPECT_EQ(marks.FirstMark()->Key, QVariant(1));
    // Stepping back from index 0 leaves the cursor at -1 and returns null.
    EXPECT_EQ(marks.PriorMark(), nullptr);
    EXPECT_EQ(marks.Cursor(), -1);
}

} // namespace
