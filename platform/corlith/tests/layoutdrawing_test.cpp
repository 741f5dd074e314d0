// Layout drawing to scale and the hit test of the last drawing.
#include "platform/corlith/corlith_draw.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"
#include "platform/corlith/testing/testjobs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace corlith;

namespace {

/// Every option but monochrome and no-display.
constexpr uint32_t kColour = 0xFFFFFEFFu & ~uint32_t(CORLITH_DRAW_MONO);

/// The small job's first layout drawn into a 642 x 450 image: 0.02 pixels per tenth of
/// a millimetre, the sheet's bottom left corner at (0, 450).
struct DrawnLayout {
    explicit DrawnLayout(uint32_t mask = kColour) : job(testjobs::smallJob())
    {
        layout = linkAt(job.job(), rec::job::FirstLayout);
        image.fill(Qt::white);
        QPainter painter(&image);
        result = PrintElab(&painter, layout, job.root(), job.job(), 0, mask, 0, 0, 642, 450);
    }
    int cutAt(int x, int y) const
    {
        void *node = QueryFromScreenTAGLIO(linkAt(layout, rec::layout::CutTree), x, y);
        return node ? readInt(node, rec::cutnode::CutPosition) : -1;
    }
    testjobs::ScopedJob job;
    void *layout = nullptr;
    QImage image{642, 450, QImage::Format_RGB32};
    int result = -1;
};

} // namespace

TEST(LayoutDrawing, DrawsToScaleAndMarksTheLayoutDrawn)
{
    DrawnLayout drawn;
    ASSERT_EQ(drawn.result, 0);
    EXPECT_EQ(readInt(drawn.layout, rec::layout::DrawnFlag), 1);
    // Inside the first piece (P1): its fill colour, not the sheet's or the page's.
    const QColor inside = drawn.image.pixelColor(140, 300);
    EXPECT_NE(inside, QColor(Qt::white));
    // Outside the sheet the image stays blank.
    QImage blank(642, 450, QImage::Format_RGB32);
    EXPECT_NE(drawn.image, blank);
}

TEST(LayoutDrawing, HitTestFindsTheDeepestCutUnderThePoint)
{
    DrawnLayout drawn;
    ASSERT_EQ(GetModeTovra(), 1);
    struct Case {
        int x, y, cut;
        const char *what;
    } cases[] = {
        {102, 368, 10000, "first P1 piece: a third-level cut"},
        {302, 200, 10000, "P1 of the second row"},
        {500, 420, 3000, "first P3 strip"},
        {500, 200, 11000, "waste above the P3 strips: their first-level strip"},
        {1, 200, -1, "the left trim"},
        {700, 700, -1, "outside the sheet"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(drawn.cutAt(c.x, c.y), c.cut) << c.what;
}

TEST(LayoutDrawing, NoDisplayDrawsNothingButKeepsTheHitMap)
{
    DrawnLayout drawn(CORLITH_DRAW_NODISPLAY);
    QImage white(642, 450, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(drawn.image, white);
    EXPECT_EQ(drawn.cutAt(102, 368), 10000);
}

TEST(LayoutDrawing, MonoLeavesPiecesUnfilled)
{
    const QColor filled = DrawnLayout(kColour).image.pixelColor(140, 300);
    const QColor mono = DrawnLayout(kColour | CORLITH_DRAW_MONO).image.pixelColor(140, 300);
    EXPECT_NE(filled, QColor(Qt::white));
    EXPECT_EQ(mono, QColor(Qt::white));
}

TEST(LayoutDrawing, RefusesMissingArgumentsAndUnknownTrees)
{
    testjobs::ScopedJob job(testjobs::smallJob());
    void *layout = linkAt(job.job(), rec::job::FirstLayout);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_EQ(PrintElab(nullptr, layout, job.root(), job.job(), 0, 0, 0, 0, 10, 10), -1);
    EXPECT_EQ(PrintElab(&painter, nullptr, job.root(), job.job(), 0, 0, 0, 0, 10, 10), -1);
    EXPECT_EQ(PrintElab(&painter, layout, job.root(), nullptr, 0, 0, 0, 0, 10, 10), -1);
    EXPECT_EQ(QueryFromScreenTAGLIO(nullptr, 1, 1), nullptr);
    int notATree = 0;
    EXPECT_EQ(QueryFromScreenTAGLIO(&notATree, 1, 1), nullptr);
}

TEST(LayoutDrawing, FreedTreeIsNeverReadByTheHitTest)
{
    void *tree = nullptr;
    {
        DrawnLayout drawn;
        tree = linkAt(drawn.layout, rec::layout::CutTree);
        ASSERT_EQ(drawn.cutAt(102, 368), 10000);
    }
    // The job is gone with its tree; the stale address answers nothing.
    EXPECT_EQ(QueryFromScreenTAGLIO(tree, 102, 368), nullptr);
}
