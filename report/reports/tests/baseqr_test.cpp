// The base report: header texts, controls by tag, listed records only, layout file.
#include "report/reports/baseqr.h"

#include "platform/data/field.h"
#include "platform/data/memtable.h"
#include "platform/reporting/reportcontrols.h"
#include "report/base/inisetup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

/// Five records "R1".."R5" in a memory table.
struct Records {
    // Each record is appended, filled and posted, and its bookmark is kept in order, so marks[i]
    // points at R(i+1); the table is left on R1.
    Records()
    {
        table.addFieldDef("Code", data::FieldType::ftString, 10);
        table.createDataSet();
        for (int i = 1; i <= 5; ++i) {
            table.append();
            table.fieldByName("Code").setAsString(QStringLiteral("R%1").arg(i));
            table.post();
            marks << table.bookmark();
        }
        table.first();
    }
    data::MemTable table;
    QList<data::Bookmark> marks;
};

/// A base report listing the field Code in its detail band.
struct CodeReport {
    explicit CodeReport(data::DataSet *dataSet) : source(dataSet)
    {
        report.SetDataSet(dataSet);
        code = new reporting::DataText(report.DetailBand);
        // printed() finds this control on each page by the object name Code.
        code->setObjectName("Code");
        code->setDataSet(&source);
        code->setDataField("Code");
    }
    QStringList printed()
    {
        // Collects the Code texts page by page, so the list shows both which records printed and
        // their order.
        QStringList out;
        for (const auto &page : report.pages())
            for (const auto *item : page.itemsOf("Code"))
                out << item->text;
        return out;
    }
    reporting::DataSetSource source;
    TBaseQR report;
    reporting::DataText *code = nullptr;
};

/// Makes a temporary folder the settings folder (where "custom.xml" is looked for) for one test.
struct InTemporaryFolder {
    // The destructor restores the previous path, so later tests see the original settings folder
    // even after a failed assertion.
    InTemporaryFolder() : previous(GetSetupPath()) { SetSetupPath(dir.path()); }
    ~InTemporaryFolder() { SetSetupPath(previous); }
    QTemporaryDir dir;
    QString previous;
};

} // namespace

TEST(BaseQR, HeaderOnPageThreeEndsWithThePageNumber)
{
    InTemporaryFolder folder;
    // A fixed clock makes the header predictable; it is reset right after prepare so it does not
    // reach other tests.
    TBaseQR::setClock([] { return QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)); });
    Records records;
    CodeReport r(&records.table);
    // One record per page gives five pages, so index 2 is page three and index 4 holds the
    // summary.
    r.report.SetOptions(TBaseQR::kOptNewPagePerRecord);
    ASSERT_TRUE(r.report.prepare());
    TBaseQR::setClock(nullptr);
    ASSERT_EQ(r.report.pages().size(), 5u);
    // Four-digit year and no time zone, as the product prints them; two blanks after the date.
    const QString header = r.report.pages()[2].itemsOf("HeaderLab")[0]->text;
    EXPECT_EQ(header, "Data/Ora: 3/14/2024  9:05:07 AM - Pag. 3");
    EXPECT_EQ(r.report.pages()[2].itemsOf("TitleLab")[0]->text, "Report XXX");
    // The summary counts what the detail band printed.
    EXPECT_EQ(r.report.pages()[4].itemsOf("RecordCountEdit")[0]->text, "Totale: 5");
}

TEST(BaseQR, EnableControlsByTagMatchesTheTagExactly)
{
    TBaseQR report;
    QMap<int, reporting::Label *> byTag;
    // Tags 9 and 970 share digits with 97 and must stay enabled, which shows that matching is by
    // equality rather than by prefix or substring.
    for (int tag : {9, 97, 98, 99, 970}) {
        auto *control = new reporting::Label(report.DetailBand);
        control->setTag(tag);
        byTag[tag] = control;
    }
    report.EnableControlsByTag(97, false);
    report.EnableControlsByTag(99, false);
    // 98 is disabled by hand first, so the later call with true shows that it re-enables.
    byTag[98]->setEnabled(false);
    report.EnableControlsByTag(98, true);
    EXPECT_FALSE(byTag[97]->isEnabled());
    EXPECT_FALSE(byTag[99]->isEnabled());
    EXPECT_TRUE(byTag[98]->isEnabled());
    EXPECT_TRUE(byTag[9]->isEnabled());
    EXPECT_TRUE(byTag[970]->isEnabled());
}

TEST(BaseQR, PrintsOnlyListedRecordsAndGivesTheDataSetBack)
{
    InTemporaryFolder folder;
    Records records;
    // The table is moved to R3 before the report is built, so the last check can see that the
    // cursor was put back.
    records.table.gotoBookmark(records.marks[2]);
    CodeReport r(&records.table);
    // The list is R4 then R2, and the output follows the list's order, not the table's.
    const QList<data::Bookmark> listed{records.marks[3], records.marks[1]};
    r.report.SetBookmarkList(&listed);
    r.report.SetOptions(TBaseQR::kOptBookmarksOnly);
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.printed(), (QStringList{"R4", "R2"}));
    EXPECT_EQ(r.report.RecordCount(), 2);
    EXPECT_EQ(r.report.DataSet(), &records.table);
    EXPECT_EQ(records.table.fieldByName("Code").asString(), "R3");
}

TEST(BaseQR, BookmarkBitWithoutAListPrintsTheDataSet)
{
    InTemporaryFolder folder;
    Records records;
    CodeReport r(&records.table);
    r.report.SetOptions(TBaseQR::kOptBookmarksOnly);
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.printed().size(), 5);
}

// An empty list differs from no list: with no list all five records print, and with an empty one
// nothing prints and the count is zero.
TEST(BaseQR, EmptyBookmarkListPrintsNoRecord)
{
    InTemporaryFolder folder;
    Records records;
    CodeReport r(&records.table);
    const QList<data::Bookmark> none;
    r.report.SetBookmarkList(&none);
    r.report.SetOptions(TBaseQR::kOptBookmarksOnly);
    ASSERT_TRUE(r.report.prepare());
    EXPECT_TRUE(r.printed().isEmpty());
    EXPECT_EQ(r.report.RecordCount(), 0);
}

TEST(BaseQR, LangLabelsTranslateTheirCaption)
{
    TBaseQR report;
    reporting::Label label;
    label.setCaption("Totale pezzi");
    QString value;
    // A caption with no translation passes through unchanged; the footer wraps the page number in
    // dashes, which is 0 on a report never prepared.
    report.LangLabelPrint(&label, value);
    EXPECT_EQ(value, "Totale pezzi");
    report.FooterLabPrint(&label, value);
    EXPECT_EQ(value, "- 0 -");
}

TEST(BaseQR, LayoutFileChangesTheReport)
{
    InTemporaryFolder folder;
    // prepare reads custom.xml from the settings folder; this layout names the existing TitleLab
    // and sets only its Caption.
    QFile file(QDir(folder.dir.path()).filePath("custom.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<XML><BaseQR ID=\"1\"><ClassName>TBaseQR</ClassName><TitleLab ID=\"2\"><Inherited/><ClassName>Label</ClassName>"
               "<Caption>Custom title</Caption></TitleLab></BaseQR></XML>");
    file.close();
    TBaseQR report;
    auto result = report.prepare();
    ASSERT_TRUE(result) << result.error().toString().toStdString();
    EXPECT_EQ(report.TitleLab->caption(), "Custom title");
}

TEST(BaseQR, BrokenLayoutFileEndsTheRun)
{
    InTemporaryFolder folder;
    QFile file(QDir(folder.dir.path()).filePath("custom.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Unclosed markup makes prepare fail with an error naming the file, and no pages are produced.
    file.write("<BaseQR><unclosed>");
    file.close();
    TBaseQR report;
    auto result = report.prepare();
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.contains("custom.xml")) << result.error().toString().toStdString();
    EXPECT_TRUE(report.pages().empty());
}
