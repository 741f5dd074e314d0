/*
 * Checks how dataset steps reach controls through a DataSource. A counting link subclass tallies
 * each callback, a FieldDataLink reports what its field shows, and the source's own change
 * callback names the field that was written. Each test fills a MemTable from the shared sample
 * rows and attaches it to a source and then to a link. It then clears whatever the wiring already
 * reported, so the assertions count only the steps under test.
 */
#include "platform/data/datasource.h"
#include "platform/data/memtable.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace data;

namespace {

// A link that counts what it is told.
class CountingLink : public DataLink {
public:
    // One counter per overridden callback, public so the tests can read and reset them.
    int active = 0, changed = 0, scrolled = 0, record = 0, editing = 0, update = 0;
    Field *lastField = nullptr;

protected:
    void activeChanged() override { ++active; }
    void dataSetChanged() override { ++changed; }
    void dataSetScrolled() override { ++scrolled; }
    void recordChanged(Field *f) override { ++record; lastField = f; }
    void editingChanged() override { ++editing; }
    void updateData() override { ++update; }
};

} // namespace

TEST(DataLinks, ReportEachChangeOnce)
{
    MemTable t;
    datatest::fill(t, datatest::sampleRows());
    DataSource src;
    src.setDataSet(&t);
    CountingLink link;
    link.setDataSource(&src);
    EXPECT_TRUE(link.isActive());
    // Attaching to an open source already reported activation; zeroing the count leaves the close
    // below as the only activation change counted.
    link.active = 0;

    t.first();
    EXPECT_EQ(link.scrolled, 1);
    t.edit();
    EXPECT_EQ(link.editing, 1);
    Field &name = t.fieldByName(QStringLiteral("Name"));
    name.setAsString(QStringLiteral("x"));
    EXPECT_EQ(link.record, 1);
    EXPECT_EQ(link.lastField, &name);
    // A field write reports only recordChanged; the whole-dataset change waits for the post.
    EXPECT_EQ(link.changed, 0);
    t.post();
    // Post pulls the link's data once, reports one data change and a second editing change for
    // leaving edit state, and does not scroll.
    EXPECT_EQ(link.update, 1);
    EXPECT_EQ(link.changed, 1);
    EXPECT_EQ(link.editing, 2);
    EXPECT_EQ(link.scrolled, 1);

    t.close();
    EXPECT_EQ(link.active, 1);
    EXPECT_FALSE(link.isActive());
}

TEST(DataLinks, DisabledControlsHearOneChangeAtTheEnd)
{
    MemTable t;
    datatest::fill(t, datatest::sampleRows());
    DataSource src;
    src.setDataSet(&t);
    CountingLink link;
    link.setDataSource(&src);
    t.disableControls();
    // Disabling nests: after two disables, the first enableControls below leaves controls disabled
    // and the link silent.
    t.disableControls();
    for (t.first(); !t.eof(); t.next()) {
    }
    t.enableControls();
    EXPECT_TRUE(t.controlsDisabled());
    EXPECT_EQ(link.scrolled + link.changed, 0);
    t.enableControls();
    EXPECT_FALSE(t.controlsDisabled());
    // Only the last enable reports, with one data change in place of the scrolls the loop made.
    EXPECT_EQ(link.changed, 1);
    EXPECT_EQ(link.scrolled, 0);
}

TEST(FieldDataLinks, FollowTheCurrentRecordAndTheirField)
{
    MemTable t;
    datatest::fill(t, datatest::sampleRows());
    DataSource src;
    src.setDataSet(&t);
    FieldDataLink link;
    QStringList shown;
    link.setOnDataChange([&] { shown << (link.field() ? link.field()->displayText() : QStringLiteral("-")); });
    link.setDataSource(&src);
    link.setFieldName(QStringLiteral("Name"));
    // Attaching and naming the field already called back; clearing keeps only the steps below.
    shown.clear();

    t.first();
    t.next();
    t.edit();
    t.fieldByName(QStringLiteral("Width")).setAsFloat(1); // another field: nothing to show
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Beta"));
    t.post();
    // First, next, the Name write and the post each add an entry; edit and the Width write add
    // none.
    EXPECT_EQ(shown, (QStringList{"banco", "Alfa", "Beta", "Beta"}));

    // The link survives the dataset going away.
    shown.clear();
    {
        auto gone = std::make_unique<MemTable>();
        datatest::fill(*gone, datatest::sampleRows());
        src.setDataSet(gone.get());
    }
    // Destroying the table detaches it: the source forgets it, the link goes inactive and its last
    // callback finds no field.
    EXPECT_EQ(src.dataSet(), nullptr);
    EXPECT_FALSE(link.isActive());
    EXPECT_EQ(shown.last(), QStringLiteral("-"));
}

TEST(DataSources, DataChangeEventNamesTheField)
{
    MemTable t;
    datatest::fill(t, datatest::sampleRows());
    DataSource src;
    QStringList seen;
    src.setOnDataChange([&](DataSource &, Field *f) { seen << (f ? f->fieldName() : QStringLiteral("*")); });
    src.setDataSet(&t);
    seen.clear();
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("Id")).setAsInteger(7);
    t.cancel();
    src.setEnabled(false);
    t.next();
    // Only the Id write names a field; the other entries pass none. A disabled source reports
    // Inactive.
    EXPECT_EQ(seen, (QStringList{"*", "Id", "*", "*"}));
    EXPECT_EQ(src.state(), DataSetState::Inactive);
}
