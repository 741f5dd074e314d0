// The order in which a run calls the events of bands and sub-details.
#include "platform/reporting/band.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

using namespace reporting;

namespace {

/// A report whose bands write every event into a trace.
class TracedReport {
public:
    TracedReport() { report.setObjectName(QStringLiteral("R")); }

    // Each band gets height 5 and events that append "name.before" and either "name.after" or
    // "name.after(not printed)" to trace; a band whose name is in refused is told not to print.
    template <typename B>
    B *add(const QString &name, B *band)
    {
        band->setObjectName(name);
        band->setHeight(5);
        band->setBeforePrint([this, name](Band &, bool &print) {
            trace << name + QStringLiteral(".before");
            print = !refused.contains(name);
        });
        band->setAfterPrint([this, name](Band &, bool printed) {
            trace << name + (printed ? QStringLiteral(".after") : QStringLiteral(".after(not printed)"));
        });
        return band;
    }
    Band *band(const QString &name, BandType type) { return add(name, new Band(type, &report)); }
    // A negative records installs no NeedData handler. Otherwise the handler answers more while
    // served[name]++ < records: with 2, the calls see 0, 1 and 2, giving true, true, false. served
    // is not reset between master records.
    SubDetail *subDetail(const QString &name, QObject *master, int records)
    {
        auto *detail = add(name, new SubDetail(&report));
        detail->setMaster(master);
        if (records >= 0) {
            counts[name] = records;
            detail->setNeedData([this, name](SubDetail &, bool &more) {
                trace << name + QStringLiteral(".needData");
                more = served[name]++ < counts[name];
            });
        }
        return detail;
    }
    // Only served is cleared, so each sub-detail gets its full count of records again.
    void resetCounts() { served.clear(); }

    Report report;
    QStringList trace;
    QStringList refused;
    QMap<QString, int> counts;
    QMap<QString, int> served;
};

} // namespace

// Without a report NeedData handler the run makes one pass: Detail, then the sub-details whose
// master is the report in the order they were added, then Summary.
TEST(RunOrder, ReportWithoutDataMakesOnePassAndRunsSubDetailsOnceInOrder)
{
    TracedReport r;
    r.band("Detail", BandType::Detail);
    r.subDetail("A", &r.report, -1);
    r.subDetail("B", &r.report, -1);
    r.band("Summary", BandType::Summary);
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.trace, (QStringList{"Detail.before", "Detail.after", "A.before", "A.after", "B.before", "B.after",
                                    "Summary.before", "Summary.after"}));
}

// The header and the group mastered by S print once before any record. For each of S's two records
// there is needData, S and its nested N; the third needData returns false and the footer follows.
TEST(RunOrder, SubDetailRunsHeaderGroupsRecordsThenFooter)
{
    TracedReport r;
    auto *detail = r.subDetail("S", &r.report, 2);
    auto *header = r.band("Header", BandType::GroupHeader);
    auto *footer = r.band("Footer", BandType::GroupFooter);
    auto *group = r.add("Group", new GroupBand(&r.report));
    group->setMaster(detail);
    detail->setHeaderBand(header);
    detail->setFooterBand(footer);
    auto *nested = r.subDetail("N", detail, -1);
    Q_UNUSED(nested);
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.trace, (QStringList{"Header.before", "Header.after", "Group.before", "Group.after",
                                    "S.needData", "S.before", "S.after", "N.before", "N.after",
                                    "S.needData", "S.before", "S.after", "N.before", "N.after",
                                    "S.needData", "Footer.before", "Footer.after"}));
}

// With 0 records the single needData call returns false, yet the header and footer still print
// around it.
TEST(RunOrder, HeaderAndFooterRunWithoutRecords)
{
    TracedReport r;
    auto *detail = r.subDetail("S", &r.report, 0);
    detail->setHeaderBand(r.band("Header", BandType::GroupHeader));
    detail->setFooterBand(r.band("Footer", BandType::GroupFooter));
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.trace, (QStringList{"Header.before", "Header.after", "S.needData", "Footer.before", "Footer.after"}));
}

// S is refused, so its after event reports not printed, but N, nested in S, still runs for each of
// S's records.
TEST(RunOrder, RefusedBandGetsAfterPrintNotPrintedAndNestedStillRun)
{
    TracedReport r;
    auto *detail = r.subDetail("S", &r.report, 2);
    r.subDetail("N", detail, 1);
    r.refused << "S";
    ASSERT_TRUE(r.report.prepare());
    // N runs again for the second master record, whose need data finds nothing more.
    EXPECT_EQ(r.trace, (QStringList{"S.needData", "S.before", "S.after(not printed)", "N.needData", "N.before",
                                    "N.after", "N.needData", "S.needData", "S.before", "S.after(not printed)",
                                    "N.needData", "S.needData"}));
    // The page exists but holds no items.
    EXPECT_TRUE(r.report.pages().front().items.empty());
}

// A disabled band raises no events, and a disabled sub-detail is never asked for data, even with 3
// records to serve.
TEST(RunOrder, DisabledSubDetailDoesNotRunAndDisabledBandHasNoEvents)
{
    TracedReport r;
    r.band("Detail", BandType::Detail)->setEnabled(false);
    r.subDetail("S", &r.report, 3)->setEnabled(false);
    r.subDetail("T", &r.report, -1);
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.trace, (QStringList{"T.before", "T.after"}));
}

// The handler serves while served++ < 2: calls see 0, 1 and 2, so there are two records and three
// calls, and Detail and S run once per record.
TEST(RunOrder, ReportNeedDataDrivesDetailAndSubDetailsPerRecord)
{
    TracedReport r;
    r.band("Detail", BandType::Detail);
    r.subDetail("S", &r.report, -1);
    int served = 0;
    r.report.setNeedData([&](Report &, bool &more) {
        r.trace << QStringLiteral("R.needData");
        more = served++ < 2;
    });
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.trace, (QStringList{"R.needData", "Detail.before", "Detail.after", "S.before", "S.after",
                                    "R.needData", "Detail.before", "Detail.after", "S.before", "S.after",
                                    "R.needData"}));
}

// The report's before and after events frame every band event; the report is generating during its
// before event and no longer generating by its after event.
TEST(RunOrder, ReportEventsFrameTheRun)
{
    TracedReport r;
    r.band("Detail", BandType::Detail);
    bool generatingInAfter = true;
    r.report.setBeforePrint([&](Report &report, bool &) {
        r.trace << QStringLiteral("R.before");
        EXPECT_TRUE(report.isGenerating());
    });
    r.report.setAfterPrint([&](Report &report) {
        r.trace << QStringLiteral("R.after");
        generatingInAfter = report.isGenerating();
    });
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.trace, (QStringList{"R.before", "Detail.before", "Detail.after", "R.after"}));
    EXPECT_FALSE(generatingInAfter);
}

// Refusing at report level raises no band events and makes no pages, yet prepare() still returns
// true.
TEST(RunOrder, RefusingTheReportMakesNoPages)
{
    TracedReport r;
    r.band("Detail", BandType::Detail);
    r.report.setBeforePrint([](Report &, bool &print) { print = false; });
    ASSERT_TRUE(r.report.prepare());
    EXPECT_TRUE(r.report.pages().empty());
    EXPECT_TRUE(r.trace.isEmpty());
}
