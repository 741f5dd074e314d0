// Placing bands on pages: heights, new pages, overflow, repeated headers, limits.
#include "platform/reporting/band.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Adds a named 50 × 4 mm label at the band's top-left corner. An empty caption leaves the text to
// the label's onPrint callback.
Label *label(Band *band, const QString &name, const QString &caption)
{
    auto *control = new Label(band);
    control->setObjectName(name);
    control->setCaption(caption);
    control->setGeometry(QRectF(0, 0, 50, 4));
    return control;
}

/// A report with page header, column header, page footer and a detail band of 20 mm,
/// on A4 with 10 mm margins: 277 mm of body minus 10 + 10 + 10 for header, column header and footer.
struct PagedReport {
    // Page number, column header, detail and footer bands, each with one label. The detail line
    // reads the current record and the page label reads report.pageNumber() at print time.
    // needData yields records until record passes records. The lambdas capture this, so the struct
    // must not be copied.
    PagedReport()
    {
        report.setObjectName(QStringLiteral("R"));
        header = new Band(BandType::PageHeader, &report);
        header->setHeight(10);
        auto *page = label(header, QStringLiteral("PageNo"), QString());
        page->setOnPrint([this](Label &, QString &text) { text = QString::number(report.pageNumber()); });
        columns = new Band(BandType::ColumnHeader, &report);
        columns->setHeight(10);
        label(columns, QStringLiteral("Columns"), QStringLiteral("Code"));
        detail = new Band(BandType::Detail, &report);
        detail->setHeight(20);
        line = label(detail, QStringLiteral("Line"), QString());
        line->setOnPrint([this](Label &, QString &text) { text = QStringLiteral("line %1").arg(record); });
        footer = new Band(BandType::PageFooter, &report);
        footer->setHeight(10);
        label(footer, QStringLiteral("Footer"), QStringLiteral("end of page"));
        report.setNeedData([this](Report &, bool &more) { more = ++record <= records; });
    }

    /// Y of an item in millimetres from the top of the paper.
    static double topMm(const DisplayItem *item) { return item->rect.top() / kUnitsPerMm; }

    Report report;
    Band *header = nullptr;
    Band *columns = nullptr;
    Band *detail = nullptr;
    Band *footer = nullptr;
    Label *line = nullptr;
    int record = 0;
    int records = 3;
};

} // namespace

// A4 comes out as 2100 × 2970 units, which is 10 units per mm. Bands stack from the 10 mm top
// margin: page number at 10, columns at 20, then lines every 20 mm from 30. The left edge of 100
// units is the 10 mm margin.
TEST(Pages, BandsStackDownThePageFromTheTopMargin)
{
    PagedReport r;
    ASSERT_TRUE(r.report.prepare());
    ASSERT_EQ(r.report.pages().size(), 1u);
    const Page &page = r.report.pages()[0];
    EXPECT_EQ(page.size, QSizeF(2100, 2970));
    EXPECT_DOUBLE_EQ(PagedReport::topMm(page.itemsOf("PageNo")[0]), 10);
    EXPECT_DOUBLE_EQ(PagedReport::topMm(page.itemsOf("Columns")[0]), 20);
    auto lines = page.itemsOf("Line");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(PagedReport::topMm(lines[0]), 30);
    EXPECT_DOUBLE_EQ(PagedReport::topMm(lines[2]), 70);
    EXPECT_DOUBLE_EQ(lines[0]->rect.left(), 100);
    // The footer sits on the bottom margin.
    EXPECT_DOUBLE_EQ(PagedReport::topMm(page.itemsOf("Footer")[0]), 297 - 10 - 10);
}

// 277 − 30 = 247 mm: the 13th line would need 260 mm, so each page takes 12 lines and 25 records
// give 12, 12 and 1. Both headers and the footer repeat, and the page number label shows each
// page's number.
TEST(Pages, OverflowStartsNewPageWithHeadersAndNumbers)
{
    PagedReport r;
    r.records = 25; // 247 mm of body hold 12 lines of 20 mm
    ASSERT_TRUE(r.report.prepare());
    const auto &pages = r.report.pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].itemsOf("Line").size(), 12u);
    EXPECT_EQ(pages[1].itemsOf("Line").size(), 12u);
    EXPECT_EQ(pages[2].itemsOf("Line").size(), 1u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i].number, i + 1);
        EXPECT_EQ(pages[i].itemsOf("PageNo")[0]->text, QString::number(i + 1));
        EXPECT_EQ(pages[i].itemsOf("Columns").size(), 1u);
        EXPECT_EQ(pages[i].itemsOf("Footer").size(), 1u);
    }
    EXPECT_EQ(pages[1].itemsOf("Line")[0]->text, "line 13");
    EXPECT_DOUBLE_EQ(PagedReport::topMm(pages[1].itemsOf("Line")[0]), 30);
}

// Without the first header, page 1's column header moves up to 10 mm and its body grows to 257 mm.
// That still holds only 12 lines (a 13th needs 260), so record 13 goes to page 2, and that last
// page gets no footer.
TEST(Pages, FirstHeaderAndLastFooterOptions)
{
    PagedReport r;
    r.records = 13;
    r.report.setFirstPageHeader(false);
    r.report.setLastPageFooter(false);
    ASSERT_TRUE(r.report.prepare());
    const auto &pages = r.report.pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].itemsOf("PageNo").empty());
    EXPECT_DOUBLE_EQ(PagedReport::topMm(pages[0].itemsOf("Columns")[0]), 10);
    EXPECT_EQ(pages[1].itemsOf("PageNo").size(), 1u);
    EXPECT_EQ(pages[0].itemsOf("Footer").size(), 1u);
    EXPECT_TRUE(pages[1].itemsOf("Footer").empty());
}

TEST(Pages, HeightChangedInBeforePrintMovesWhatFollows)
{
    PagedReport r;
    r.detail->setBeforePrint([&](Band &band, bool &) { band.setHeight(r.record == 1 ? 5 : 20); });
    ASSERT_TRUE(r.report.prepare());
    auto lines = r.report.pages()[0].itemsOf("Line");
    EXPECT_DOUBLE_EQ(PagedReport::topMm(lines[1]), 35);
    EXPECT_DOUBLE_EQ(PagedReport::topMm(lines[2]), 55);
}

TEST(Pages, RefusedBandLeavesNoGap)
{
    PagedReport r;
    r.detail->setBeforePrint([&](Band &, bool &print) { print = r.record != 2; });
    ASSERT_TRUE(r.report.prepare());
    auto lines = r.report.pages()[0].itemsOf("Line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->text, "line 3");
    EXPECT_DOUBLE_EQ(PagedReport::topMm(lines[1]), 50);
}

// A forced new page is not taken when the page holds only headers, so three records give three
// pages rather than four.
TEST(Pages, ForcedNewPageSkipsAFreshPage)
{
    PagedReport r;
    r.detail->setForceNewPage(true);
    ASSERT_TRUE(r.report.prepare());
    // The first line lands on page 1 (nothing but headers there yet), the others each on their own.
    ASSERT_EQ(r.report.pages().size(), 3u);
    for (const Page &page : r.report.pages())
        EXPECT_EQ(page.itemsOf("Line").size(), 1u);
}

// Calling newPage() from beforePrint closes page 1 with its footer and places record 2's band at
// the top of page 2.
TEST(Pages, NewPageFromBeforePrintPutsTheBandOnTheNextPage)
{
    PagedReport r;
    r.detail->setBeforePrint([&](Band &band, bool &) {
        if (r.record == 2)
            band.report()->newPage();
    });
    ASSERT_TRUE(r.report.prepare());
    const auto &pages = r.report.pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].itemsOf("Line").size(), 1u);
    EXPECT_EQ(pages[1].itemsOf("Line")[0]->text, "line 2");
    EXPECT_EQ(pages[0].itemsOf("Footer").size(), 1u);
}

// The page header is 10 mm, sub-detail rows 30 mm, two groups on the sub-detail 10 mm each, and a
// 250 mm summary; there is no footer. Of 277 mm, page 1 takes the title, both groups and 8 rows
// (290 would be needed for 9). Pages 2 and 3 repeat only the reprinting group. 8 + 8 + 4 = 20
// rows, and the summary needs a fourth page.
TEST(Pages, ReprintingGroupRepeatsOnEveryPageOfItsSubDetail)
{
    Report report;
    auto *header = new Band(BandType::PageHeader, &report);
    header->setHeight(10);
    label(header, "Title", "Title");
    auto *detail = new SubDetail(&report);
    detail->setMaster(&report);
    detail->setHeight(30);
    label(detail, "Row", "row");
    int rows = 0;
    detail->setNeedData([&](SubDetail &, bool &more) { more = ++rows <= 20; });
    auto *repeated = new GroupBand(&report);
    repeated->setMaster(detail);
    repeated->setReprintOnNewPage(true);
    repeated->setHeight(10);
    label(repeated, "Caps", "captions");
    auto *once = new GroupBand(&report);
    once->setMaster(detail);
    once->setHeight(10);
    label(once, "Once", "once");
    auto *after = new Band(BandType::Summary, &report);
    after->setHeight(250);
    label(after, "Summary", "summary");
    ASSERT_TRUE(report.prepare());
    const auto &pages = report.pages();
    // 257 mm under the title: 8 rows after both groups on page 1, 8 after the repeated one, 4 more.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].itemsOf("Row").size(), 8u);
    EXPECT_EQ(pages[1].itemsOf("Row").size(), 8u);
    EXPECT_EQ(pages[2].itemsOf("Row").size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i].itemsOf("Caps").size(), 1u) << "page " << i + 1;
        EXPECT_EQ(pages[i].itemsOf("Title").size(), 1u);
    }
    EXPECT_EQ(pages[0].itemsOf("Once").size(), 1u);
    EXPECT_TRUE(pages[1].itemsOf("Once").empty());
    // Once the sub-detail is done its group no longer repeats.
    EXPECT_TRUE(pages[3].itemsOf("Caps").empty());
    EXPECT_EQ(pages[3].itemsOf("Summary").size(), 1u);
}

TEST(Pages, ChildBandFollowsItsPrintedParent)
{
    PagedReport r;
    auto *child = new ChildBand(&r.report);
    child->setParentBand(r.detail);
    child->setHeight(5);
    label(child, "Child", "child");
    r.detail->setBeforePrint([&](Band &, bool &print) { print = r.record != 2; });
    ASSERT_TRUE(r.report.prepare());
    const Page &page = r.report.pages()[0];
    ASSERT_EQ(page.itemsOf("Child").size(), 2u);
    EXPECT_DOUBLE_EQ(PagedReport::topMm(page.itemsOf("Child")[0]), 50);
}

// A disabled control yields no display item at all, not an empty one.
TEST(Pages, DisabledControlsDoNotPrint)
{
    PagedReport r;
    r.line->setEnabled(false);
    ASSERT_TRUE(r.report.prepare());
    EXPECT_TRUE(r.report.pages()[0].itemsOf("Line").empty());
}

// Every detail is refused, so no page ever fills and only the record limit can end the endless
// data. The run must stop with a message naming the limit and must not be left in the generating
// state.
TEST(Pages, EndlessNeedDataStopsAtTheRecordLimit)
{
    PagedReport r;
    r.records = 1 << 30;
    r.detail->setBeforePrint([](Band &, bool &print) { print = false; });
    r.report.limits().maxRecords = 1000;
    auto result = r.report.prepare();
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.contains("1000 records")) << result.error().toString().toStdString();
    EXPECT_FALSE(r.report.isGenerating());
}

// The pages made before the limit stopped the run stay available: exactly five.
TEST(Pages, EndlessNeedDataStopsAtThePageLimit)
{
    PagedReport r;
    r.records = 1 << 30;
    r.report.limits().maxPages = 5;
    auto result = r.report.prepare();
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.contains("5 pages"));
    EXPECT_EQ(r.report.pages().size(), 5u);
}

// With no records the report still gives one page by default. With printIfEmpty off it gives none.
// record is reset so the second run starts the same way the first did.
TEST(Pages, EmptyReportWithoutPrintIfEmptyMakesNoPages)
{
    PagedReport r;
    r.records = 0;
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.report.pages().size(), 1u);
    r.record = 0;
    r.report.setPrintIfEmpty(false);
    ASSERT_TRUE(r.report.prepare());
    EXPECT_TRUE(r.report.pages().empty());
}
