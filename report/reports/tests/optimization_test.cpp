// The optimisation data cursor: links, stepping, drawing a grid, hit test, options.
#include "report/reports/optimization.h"
#include "report/reports/tests/layoutjob.h"

#include "platform/corlith/corlith_job.h"
#include "platform/corlith/testing/testjobs.h"
#include "platform/reporting/recordingpainter.h"
#include "testsupport/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

/// Writes every event it receives into a shared trace.
class TraceLink : public TXMemDataLink {
public:
    // Holds a reference to the caller's list, which must outlive the link.
    TraceLink(QString name, QStringList &trace) : m_name(std::move(name)), m_trace(trace) {}
    TXCustomMemProviderEvent ProviderEvent(TXCustomMemProviderEvent event, std::intptr_t info) override
    {
        // Each entry reads name:event:hasInfo, e.g. "A:2:1" for event 2 with non-zero info.
        m_trace << QStringLiteral("%1:%2:%3").arg(m_name).arg(int(event)).arg(info != 0);
        return event;
    }

private:
    QString m_name;
    QStringList &m_trace;
};

/// A cursor bound to a job of six layouts held in memory.
struct ActiveCursor {
    // job is declared before cursor, so it is built first and exists when the cursor activates,
    // and it is destroyed after the cursor.
    ActiveCursor() : job(layoutJob(6), QStringLiteral("six.json"))
    {
        cursor.SetUseInMemory(true);
        cursor.SetActive(true);
    }
    corlith::testjobs::ScopedJob job;
    TOptimization cursor;
};

} // namespace

TEST(Optimization, LinksHearEventsInOrderAndOnlyTheRelayedOnes)
{
    QStringList trace;
    TOptimization cursor;
    TraceLink a("A", trace), b("B", trace);
    // A second Link to the same provider returns false and adds no duplicate.
    EXPECT_TRUE(a.Link(&cursor));
    EXPECT_FALSE(a.Link(&cursor));
    // SetProvider also registers b, so both links receive the notification.
    b.SetProvider(&cursor);
    cursor.NotifyLinks(mpChangedElaborato, 7);
    cursor.NotifyLinks(mpSelect, 7);
    cursor.NotifyLinks(TXCustomMemProviderEvent(9), 7);
    // Of the three notifications only mpChangedElaborato, event 2, reaches the links, and in
    // registration order A then B.
    EXPECT_EQ(trace, (QStringList{"A:2:1", "B:2:1"}));
    EXPECT_FALSE(cursor.AddLink(nullptr));
}

TEST(Optimization, LinkAndProviderForgetEachOther)
{
    QStringList trace;
    auto first = std::make_unique<TOptimization>();
    TOptimization second;
    TraceLink link("A", trace);
    ASSERT_TRUE(link.Link(first.get()));
    // Linking elsewhere leaves the first provider's list.
    ASSERT_TRUE(link.Link(&second));
    // Linking to the second provider removes the link from the first one's list.
    EXPECT_TRUE(first->Links().isEmpty());
    link.SetProvider(first.get());
    first.reset();
    // Destroying the provider clears the link's pointer, so Unlink has nothing to undo and returns
    // false.
    EXPECT_EQ(link.Provider(), nullptr);
    EXPECT_FALSE(link.Unlink());
    {
        TraceLink shortLived("B", trace);
        shortLived.SetProvider(&second);
    }
    // A link destroyed while registered removes itself from its provider's list.
    EXPECT_TRUE(second.Links().isEmpty());
}

TEST(Optimization, ActivatesOnTheJobInMemory)
{
    QStringList trace;
    corlith::testjobs::ScopedJob job(layoutJob(6), QStringLiteral("six.json"));
    TOptimization cursor;
    TraceLink link("A", trace);
    link.SetProvider(&cursor);
    cursor.SetUseInMemory(true);
    // Cleared after SetUseInMemory so the trace holds only what activation sends: event 0 with
    // non-zero info.
    trace.clear();
    cursor.SetActive(true);
    EXPECT_TRUE(cursor.Active());
    EXPECT_EQ(cursor.Item(), 0);
    // Six layouts give indices 0 to 5, and activation starts on the first.
    EXPECT_EQ(cursor.LastIndex(), 5);
    EXPECT_EQ(cursor.FileName(), "six.json");
    EXPECT_EQ(cursor.Element().address(), cursor.Job().firstLayout().address());
    EXPECT_EQ(trace, QStringList{"A:0:1"});
}

struct ItemCase {
    const char *name;
    int value, item;
    bool pastEnd, element;
};

class OptimizationItem : public testing::TestWithParam<ItemCase> {};

TEST_P(OptimizationItem, ClampsTheIndex)
{
    ActiveCursor c;
    // SetItem clamps: -3 becomes 0, 9 becomes the last index 5 and sets PastEnd with no element.
    c.cursor.SetItem(GetParam().value);
    EXPECT_EQ(c.cursor.Item(), GetParam().item);
    EXPECT_EQ(c.cursor.PastEnd(), GetParam().pastEnd);
    EXPECT_EQ(bool(c.cursor.Element()), GetParam().element);
}

INSTANTIATE_TEST_SUITE_P(Items, OptimizationItem,
                         testing::Values(ItemCase{"inside", 2, 2, false, true}, ItemCase{"last", 5, 5, false, true},
                                         ItemCase{"pastEnd", 9, 5, true, false},
                                         ItemCase{"negative", -3, 0, false, true}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(Optimization, InactiveCursorIgnoresItems)
{
    TOptimization cursor;
    cursor.SetItem(3);
    // An inactive cursor ignores SetItem and keeps -1, already past the end.
    EXPECT_EQ(cursor.Item(), -1);
    EXPECT_TRUE(cursor.PastEnd());
}

TEST(Optimization, MissingFilesLeaveTheCursorInactive)
{
    testsupport::ScriptedPrompts prompts;
    QStringList trace;
    TOptimization cursor;
    TraceLink link("A", trace);
    link.SetProvider(&cursor);
    cursor.SetFileName("");
    // An empty name is ignored without a prompt.
    EXPECT_TRUE(prompts.messages().isEmpty());
    cursor.SetFileName("/no/such/job.json");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, "Error FIle [/no/such/job.json] : Not Found");
    // A missing file raises one prompt and leaves the name empty, so activation fails and the link
    // hears event 0 with zero info.
    EXPECT_TRUE(cursor.FileName().isEmpty());
    cursor.SetActive(true);
    EXPECT_FALSE(cursor.Active());
    EXPECT_EQ(trace, QStringList{"A:0:0"});
}

TEST(Optimization, ClearFreesTheJobUnlessInMemory)
{
    corlith::testjobs::ScopedJob job(layoutJob(2));
    {
        // Binding the job in memory must not free it on the way.
        TOptimization keeps;
        // AssignResult sets UseInMemory and makes this job the current one, so the Clear below and
        // the destructor leave it current.
        keeps.AssignResult(JobRec(job.job()));
        EXPECT_TRUE(keeps.UseInMemory());
        EXPECT_EQ(mainRec().currentJob().address(), job.job());
        keeps.SetActive(true);
        EXPECT_EQ(keeps.LastIndex(), 1);
        keeps.Clear();
        EXPECT_EQ(mainRec().currentJob().address(), job.job());
    }
    EXPECT_EQ(mainRec().currentJob().address(), job.job());
    TOptimization frees;
    // A cursor not in memory makes the current job null on Clear.
    frees.Clear();
    EXPECT_TRUE(mainRec().currentJob().isNull());
}

TEST(Optimization, DrawsTwoRowsOfConsecutiveLayoutsFromTheCurrentItem)
{
    ActiveCursor c;
    c.cursor.SetItem(4);
    reporting::RecordingPainter recorder(QSizeF(1000, 1000));
    // Two columns by one row from item 4 draw L4 and L5; the cursor ends on the last layout drawn,
    // 5, not past the end.
    c.cursor.Draw(&recorder.painter(), QRect(QPoint(0, 0), QPoint(1000, 1000)), 2, 1, 0);
    auto drawing = recorder.finish();
    QStringList labels;
    for (const QString &text : drawing->texts())
        if (text.startsWith('L'))
            labels << text;
    EXPECT_EQ(labels, (QStringList{"L4", "L5"}));
    EXPECT_EQ(c.cursor.Item(), 5);
    EXPECT_FALSE(c.cursor.PastEnd());
    // Each drawn layout is marked; the ones before it are not touched.
    EXPECT_EQ(LayoutRec(GetElmMEM(c.cursor.Job().firstLayout().address(), 4)).drawnFlag(), 1);
    EXPECT_EQ(LayoutRec(GetElmMEM(c.cursor.Job().firstLayout().address(), 3)).drawnFlag(), 0);
}

TEST(Optimization, GridPastTheEndLeavesCellsEmpty)
{
    ActiveCursor c;
    c.cursor.SetItem(5);
    reporting::RecordingPainter recorder(QSizeF(1000, 1000));
    // A 2 × 2 grid from the last item draws only L5, leaves the other three cells empty and moves
    // past the end.
    c.cursor.Draw(&recorder.painter(), QRect(0, 0, 1000, 1000), 2, 2, 0);
    QStringList labels = recorder.finish()->texts().filter(QRegularExpression("^L"));
    EXPECT_EQ(labels, QStringList{"L5"});
    EXPECT_TRUE(c.cursor.PastEnd());
}

TEST(Optimization, DrawOnAnInactiveCursorDrawsNothing)
{
    TOptimization cursor;
    reporting::RecordingPainter recorder(QSizeF(100, 100));
    cursor.Draw(&recorder.painter(), QRect(0, 0, 100, 100), 1, 1, 0);
    // An inactive cursor records no paint operations at all.
    EXPECT_TRUE(recorder.finish()->ops.empty());
}

TEST(Optimization, HitTestReportsTheCutUnderThePoint)
{
    ActiveCursor c;
    QStringList events;
    c.cursor.OnXelDataEvent = [&](QObject *, TXCustomMemProviderEvent event, std::intptr_t info) {
        events << QStringLiteral("%1:%2").arg(int(event)).arg(info != 0);
    };
    reporting::RecordingPainter recorder(QSizeF(200, 100));
    // One cell fills 200 × 100; the point (50, 75) falls on the 5000 cut nested under the 10000
    // cut that layoutJob gives every layout.
    c.cursor.Draw(&recorder.painter(), QRect(0, 0, 200, 100), 1, 1, 0);
    void *hit = c.cursor.HitTest(50, 75);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(CutNodeRec(hit).cutPosition(), 5000);
    // A hit sends event 3 with non-zero info once; a miss returns null and sends nothing.
    EXPECT_EQ(events, QStringList{"3:1"});
    EXPECT_EQ(c.cursor.HitTest(-5, -5), nullptr);
    EXPECT_EQ(events.size(), 1);
}

TEST(Display, MaskFollowsTheOptions)
{
    int changes = 0;
    TDisplay display([&] { ++changes; });
    // The seven options each own a bit: 1, 2, 4, 8, 16, 32 and 128.
    EXPECT_EQ(display.GetMask(), 1u | 2u | 4u | 8u | 16u | 32u | 128u);
    display.SetOffcut(true);
    // Offcut is already on, so setting it again does not call the change callback.
    EXPECT_EQ(changes, 0);
    display.SetAll(true);
    // Only bits outside the seven option bits are compared, since SetAll leaves those seven as the
    // options set them.
    EXPECT_EQ(display.GetMask() & ~(1u | 2u | 4u | 8u | 16u | 32u | 128u), 4294967039u & ~(1u | 2u | 4u | 8u | 16u | 32u | 128u));
    TDisplay onlyAll;
    for (auto setter : {&TDisplay::SetOffcut, &TDisplay::SetTraversi, &TDisplay::SetTagli, &TDisplay::SetTagliXYZVW,
                        &TDisplay::SetErrori, &TDisplay::SetShape, &TDisplay::SetMono})
        (onlyAll.*setter)(false);
    onlyAll.SetAll(true);
    // With the seven options off, SetAll alone gives 4294967039, and SetNoDisplay then sets all 32
    // bits.
    EXPECT_EQ(onlyAll.GetMask(), 4294967039u);
    onlyAll.SetNoDisplay(true);
    EXPECT_EQ(onlyAll.GetMask(), 0xFFFFFFFFu);
    // The single change is display's SetAll; onlyAll has no callback.
    EXPECT_EQ(changes, 1);
}

TEST(Optimization, ActivationRecountsTheUsedSheets)
{
    corlith::JobData data = layoutJob(3);
    data.layouts[1].repetitions = 4;
    data.sheets[0].used = 99;
    corlith::testjobs::ScopedJob job(data);
    TOptimization cursor;
    cursor.SetUseInMemory(true);
    cursor.SetActive(true);
    // Activation replaces the stale 99 with 6, the sum of the three layouts' repetitions with
    // layout 1 set to 4.
    EXPECT_EQ(cursor.Job().firstSheet().used(), 6);
}
