// Job chains linked back into themselves through the C interface: every walk of the
// reports ends, takes each record once and logs the loop once.
#include "report/reports/machinesdm.h"
#include "report/reports/ottimizzaqr.h"

#include "reportfixture.h"

#include "platform/corlith/corlith_job.h"
#include "platform/corlith/testing/testjobs.h"
#include "report/base/records.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// What a C caller does: the target's reference written into the link field.
void linkByRef(const RecordView &record, int offset, const RecordView &target)
{
    // memcpy writes the reference byte by byte, so the field at offset need not be aligned for a
    // uint32_t.
    const uint32_t ref = CorlithRefOf(target.address());
    std::memcpy(static_cast<char *>(record.address()) + offset, &ref, sizeof ref);
}

// Byte offsets of the link fields inside a record: the next-record link, and a cut node's
// first-child link.
constexpr int kNext = 4;
constexpr int kFirstChild = 12;

template <class Rec>
Rec lastOf(Rec head)
{
    // Follows NextMEM until it returns null, so it must run before the loop is made or it would
    // never end.
    while (Rec(NextMEM(head.address())))
        head = Rec(NextMEM(head.address()));
    return head;
}

QStringList &logged()
{
    // A function-local static, so the free handler collect can append without any capture; SetUp
    // clears it.
    static QStringList messages;
    return messages;
}

void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Only critical messages are kept, and the loop reports are checked among them.
    if (type == QtCriticalMsg)
        logged() << message;
}

struct LoopCase {
    const char *name;
    std::function<void(const JobRec &)> loop; ///< links the loop into the known job
    std::int32_t options;
    const char *walk;   ///< the walk that must log the loop, once
    const char *line;   ///< a text the section prints once per record
    int lines;          ///< how often it prints, the loop taken once
};

class ReportChainLoops : public testing::TestWithParam<LoopCase> {
protected:
    void SetUp() override
    {
        logged().clear();
        // The previous handler is saved here and restored in TearDown, so other tests keep the
        // normal output.
        m_previous = qInstallMessageHandler(collect);
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }
    reporttest::SettingsFolder settings{QStringLiteral("MM"), QStringLiteral("English")};
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST_P(ReportChainLoops, SectionEndsAndTheLoopIsLoggedOnce)
{
    const LoopCase &c = GetParam();
    QStringList texts;
    {
        // The block ends before the checks, so by then the job and the report are gone and every
        // log line is in.
        corlith::testjobs::ScopedJob scoped(reporttest::knownJob(), QStringLiteral("/jobs/LOOP.json"));
        c.loop(mainRec().currentJob());
        TOttimizzaQR report;
        // With in-memory use the report reads the records just linked.
        report.Optimization->SetUseInMemory(true);
        report.SetOptions(c.options);
        // The layout case expects its line three times, once for each of layouts 1 to 3, with the
        // loop back to the head taken once.
        report.SetFirstLayout(1);
        report.SetLastLayout(3);
        ASSERT_TRUE(report.prepare().ok());
        for (const reporting::Page &page : report.pages())
            texts << page.texts();
        // Freeing the looped job logs too; count only what the run logged.
        logged() = logged().filter(QLatin1String(c.walk));
    }
    EXPECT_EQ(logged().size(), 1) << logged().join(QLatin1Char('\n')).toStdString();
    if (!logged().isEmpty()) {
        // The walk's name must begin the message, and the message must contain the word loops.
        EXPECT_TRUE(logged().first().startsWith(QLatin1String(c.walk))) << logged().first().toStdString();
        EXPECT_TRUE(logged().first().contains(QLatin1String("loops")));
    }
    EXPECT_EQ(texts.count(QLatin1String(c.line)), c.lines) << texts.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    CInterface, ReportChainLoops,
    testing::Values(
        LoopCase{"SheetChainOnItself",
                 [](const JobRec &job) { linkByRef(job.firstSheet(), kNext, job.firstSheet()); },
                 TOttimizzaQR::optSummary, "sheet formats section", "Float 4 mm", 1},
        LoopCase{"PieceChainBackToItsHead",
                 [](const JobRec &job) { linkByRef(lastOf(job.firstPiece()), kNext, job.firstPiece()); },
                 TOttimizzaQR::optPieces, "CalcSoldArea", "ORD-1", 1},
        LoopCase{"LayoutChainBackToItsHead",
                 [](const JobRec &job) { linkByRef(lastOf(job.firstLayout()), kNext, job.firstLayout()); },
                 TOttimizzaQR::optPlans, "plans section", "3000.0 mm", 3},
        LoopCase{"CutNodeItsOwnChild",
                 [](const JobRec &job) {
                     const CutNodeRec root = job.firstLayout().cutTree();
                     // The root's first child becomes its own first child, a loop one level down
                     // the cut tree.
                     linkByRef(root.firstChild(), kFirstChild, root.firstChild());
                 },
                 TOttimizzaQR::optLayouts | TOttimizzaQR::optCutTable, "cut sequence", "600.0 mm", 1}),
    [](const testing::TestParamInfo<LoopCase> &row) { return std::string(row.param.name); });

TEST(ReportChainLoopsDirect, SumsTakeEachLayoutOnce)
{
    corlith::testjobs::ScopedJob scoped(reporttest::knownJob());
    const JobRec job = mainRec().currentJob();
    // The known job's layouts repeat 2, 1 and 3 times.
    ASSERT_EQ(SumLayoutRepeats(job), 2 + 1 + 3);
    linkByRef(lastOf(job.firstLayout()), kNext, job.firstLayout());
    // After the last layout is linked back to the first, the sum is still 6, so each layout is
    // counted once.
    EXPECT_EQ(SumLayoutRepeats(job), 2 + 1 + 3);
    EXPECT_TRUE(RecountUsedSheets(job));
    // Recounting sets the sheet's used count to the same 6.
    EXPECT_EQ(job.firstSheet().used(), 6);
}
