// Record chains that loop, linked as a C caller links them (a reference written into the
// link field): every walk ends, each record is taken once and the loop is logged.
#include "platform/corlith/corlith_counters.h"
#include "platform/corlith/corlith_draw.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/ownedchain.h"
#include "platform/corlith/recordstore.h"
#include "platform/corlith/testing/testjobs.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace corlith;

namespace {

// What a C caller does: the target's reference into the link field.
void linkByRef(void *record, int offset, const void *target)
{
    // Writes the 32-bit reference, not a pointer, straight into the link bytes at the given
    // offset. The library then meets the loop exactly as a C caller would leave it.
    const uint32_t ref = CorlithRefOf(target);
    std::memcpy(static_cast<char *>(record) + offset, &ref, sizeof ref);
}

void *lastOf(void *head)
{
    // NumEndMEM answers the index of the last element, so this is the tail record.
    return GetElmMEM(head, NumEndMEM(head));
}

QStringList &logged()
{
    // Static, so that the plain-function handler can reach it. SetUp clears it so each case sees
    // only its own messages.
    static QStringList messages;
    return messages;
}

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only critical messages of the library's category are kept, and nothing is passed on to the
    // previous handler.
    if (type == QtCriticalMsg && context.category && std::strcmp(context.category, "pranzel.corlith") == 0)
        logged() << message;
}

struct LoopCase {
    const char *name;
    // Links the loop into the small job and walks it; answers what the walk found.
    std::function<int(void *job)> loopAndWalk;
    int expected;
    const char *walk; ///< named in the logged error
};

class ChainLoops : public testing::TestWithParam<LoopCase> {
protected:
    void SetUp() override
    {
        logged().clear();
        // The previous handler is kept so that TearDown can restore it for later tests.
        m_previous = qInstallMessageHandler(collect);
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }
    QtMessageHandler m_previous = nullptr;
};

int drawLayout(void *job)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    // Draws the first layout onto an offscreen 320 × 240 image. The drawing cases expect PrintElab
    // to answer 0 despite the loop.
    return PrintElab(&painter, linkAt(job, rec::job::FirstLayout), GetLMain(), job, 0, 0xFFFFFEFFu, 0, 0, 320, 240);
}

} // namespace

TEST_P(ChainLoops, WalkEndsOnceAndLogsTheLoop)
{
    const LoopCase &c = GetParam();
    testjobs::ScopedJob scoped(testjobs::smallJob());
    EXPECT_EQ(c.loopAndWalk(scoped.job()), c.expected);
    ASSERT_FALSE(logged().isEmpty());
    // The first logged error must begin with the name of the walk that met the loop.
    EXPECT_TRUE(logged().first().startsWith(QString::fromLatin1(c.walk))) << logged().first().toStdString();
    EXPECT_TRUE(logged().first().contains(QStringLiteral("loops")));
}

INSTANTIATE_TEST_SUITE_P(
    CInterface, ChainLoops,
    testing::Values(
        // Small job: layout 0 cuts 2 x 2 P1 and 1 x 2 P3 once, layout 1 cuts 3 x 1 P2 twice.
        LoopCase{"LayoutChainBackToItsHead",
                 [](void *job) {
                     void *first = linkAt(job, rec::job::FirstLayout);
                     linkByRef(lastOf(first), rec::header::Next, first);
                     // The last layout now links back to layout 0. The expected 12 is layout 0's 4
                     // P1 and 2 P3 once, plus layout 1's 3 P2 twice: each layout is counted once.
                     ClearNrUsato(linkAt(job, rec::job::FirstPiece));
                     return NumTotPZUsed(job);
                 },
                 4 + 2 + 6, "NumTotPZUsed"},
        LoopCase{"PlacementChainOnItself",
                 [](void *job) {
                     void *layout = linkAt(job, rec::job::FirstLayout);
                     void *placement = linkAt(layout, rec::layout::FirstPlacement);
                     // The self-link replaces the link to the second placement, so P3's two drop
                     // out and 4 + 6 remain.
                     linkByRef(placement, rec::header::Next, placement);
                     return NumTotPZUsed(job);
                 },
                 4 + 6, "NumTotPZUsed"},
        LoopCase{"PieceChainBackToItsHead",
                 [](void *job) {
                     void *first = linkAt(job, rec::job::FirstPiece);
                     linkByRef(lastOf(first), rec::header::Next, first);
                     // OwnedChain frees the list that OrdXPrintPZ returns. An end index of 2 means
                     // three entries, one per piece.
                     const OwnedChain list(OrdXPrintPZ(job));
                     return NumEndMEM(list.get());
                 },
                 2, "OrdXPrintPZ"},
        LoopCase{"PlacementCopiesOfALoopedLayout",
                 [](void *job) {
                     void *layout = linkAt(job, rec::job::FirstLayout);
                     void *first = linkAt(layout, rec::layout::FirstPlacement);
                     linkByRef(lastOf(first), rec::header::Next, first);
                     // An end index of 1 means layout 0's two placements, each copied once.
                     const OwnedChain list(OrdXPrintVOL(layout));
                     return NumEndMEM(list.get());
                 },
                 1, "OrdXPrintVOL"},
        LoopCase{"CutNodeItsOwnChild",
                 [](void *job) {
                     void *root = linkAt(linkAt(job, rec::job::FirstLayout), rec::layout::CutTree);
                     // The root cut node becomes its own first child, so a naive descent would
                     // never end.
                     linkByRef(root, rec::cutnode::FirstChild, root);
                     return drawLayout(job);
                 },
                 0, "PrintElab"},
        LoopCase{"CutSiblingsInARing",
                 [](void *job) {
                     void *root = linkAt(linkAt(job, rec::job::FirstLayout), rec::layout::CutTree);
                     void *child = linkAt(root, rec::cutnode::FirstChild);
                     // The first strip's last child links back to its first sibling.
                     linkByRef(lastOf(child), rec::header::Next, child);
                     return drawLayout(job);
                 },
                 0, "PrintElab"},
        LoopCase{"CountAndAppendOnALoopedChain",
                 [](void *job) {
                     void *first = linkAt(job, rec::job::FirstSheet);
                     // The single sheet links to itself. NumEndMEM must answer 0 (one record) and
                     // NewEndMEM must refuse, giving 0 × 10 + 1 = 1.
                     linkByRef(first, rec::header::Next, first);
                     void *head = first;
                     // A chain without an end has nowhere to append.
                     return NumEndMEM(first) * 10 + (NewEndMEM(&head, rec::KindSheet) == nullptr ? 1 : 0);
                 },
                 1, "NumEndMEM"}),
    [](const testing::TestParamInfo<LoopCase> &row) { return std::string(row.param.name); });
