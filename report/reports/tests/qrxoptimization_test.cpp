// The layout drawing control: following its cursor, grids on the page, resizing.
#include "report/reports/qrxoptimization.h"
#include "report/reports/tests/layoutjob.h"

#include "platform/components/classregistry.h"
#include "platform/corlith/testing/testjobs.h"
#include "platform/reporting/band.h"
#include "platform/reporting/report.h"
#include "report/base/xmlwriter.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

/// A one-band report with a drawing control bound to a cursor over six layouts.
struct DrawingReport {
    // `job` is declared first, so the six-layout job exists before the cursor, report and control
    // are built. Members are destroyed in reverse order, so the job also outlives them.
    DrawingReport() : job(layoutJob(6))
    {
        cursor.SetUseInMemory(true);
        band = new reporting::Band(reporting::BandType::Detail, &report);
        band->setHeight(200);
        // The control is created with the band as its parent, and the band with the report as its
        // parent. Neither is deleted in this struct.
        control = new TQRXOptimization(band);
        control->setObjectName("QRXOptimization2");
        control->setGeometry(QRectF(0, 0, 180, 180));
        control->SetOptimization(&cursor);
    }
    QStringList drawnLayouts() const
    {
        QStringList out;
        // Only texts that are exactly "L" plus one digit are kept, from the drawing of every item
        // the control left on the first page. A tenth layout, "L10", would not match.
        for (const auto *item : report.pages().at(0).itemsOf("QRXOptimization2"))
            if (item->drawing)
                out << item->drawing->texts().filter(QRegularExpression("^L\\d$"));
        return out;
    }
    corlith::testjobs::ScopedJob job;
    TOptimization cursor;
    reporting::Report report;
    reporting::Band *band = nullptr;
    TQRXOptimization *control = nullptr;
};

} // namespace

TEST(QRXOptimization, FollowsItsCursorsActiveState)
{
    DrawingReport r;
    r.control->SetActive(true);
    // Activating the control on its own has no effect while its cursor is inactive, because
    // Active() follows the cursor.
    EXPECT_FALSE(r.control->Active());
    r.cursor.SetActive(true);
    EXPECT_TRUE(r.control->Active());
    r.cursor.SetActive(false);
    EXPECT_FALSE(r.control->Active());
}

TEST(QRXOptimization, PrintsSixConsecutiveLayoutsRowByRow)
{
    DrawingReport r;
    r.cursor.SetActive(true);
    r.control->SetRows(3);
    r.control->SetColumns(2);
    // Three rows by two columns make six cells, so all six layouts fit on one page in row order,
    // and the cursor is left on the last one (index 5).
    ASSERT_TRUE(r.report.prepare());
    EXPECT_EQ(r.drawnLayouts(), (QStringList{"L0", "L1", "L2", "L3", "L4", "L5"}));
    EXPECT_EQ(r.cursor.Item(), 5);
    // The drawing fills the control's rectangle on the page (10 mm margins).
    const auto items = r.report.pages()[0].itemsOf("QRXOptimization2");
    ASSERT_EQ(items.size(), 2u);
    // The first item is the control's picture; the second is the drawing.
    EXPECT_EQ(items[0]->kind, reporting::ItemKind::Image);
    // Page units are tenths of a millimetre. The 10 mm margin gives an origin of 100, and the 180
    // mm geometry gives a side of 1800.
    EXPECT_EQ(items[1]->rect, QRectF(100, 100, 1800, 1800));
}

TEST(QRXOptimization, InactiveControlPrintsOnlyItsPicture)
{
    DrawingReport r;
    // The cursor is never activated here, so only the picture item is printed.
    ASSERT_TRUE(r.report.prepare());
    const auto items = r.report.pages()[0].itemsOf("QRXOptimization2");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->kind, reporting::ItemKind::Image);
}

TEST(QRXOptimization, ResizeSetsTheDrawingRectangle)
{
    TQRXOptimization control;
    // A default control draws in 100 x 100 pixels. QRect corners are inclusive, so the rectangle
    // runs from 0 to 99. After Resize(200, 150) it runs to 199 and 149.
    EXPECT_EQ(control.DrawRect(), QRect(QPoint(0, 0), QPoint(99, 99)));
    control.Resize(200, 150);
    EXPECT_EQ(control.DrawRect(), QRect(QPoint(0, 0), QPoint(199, 149)));
    EXPECT_EQ(control.picture().size(), QSize(200, 150));
}

TEST(QRXOptimization, ScreenPaintingDrawsAndOptionChangesClear)
{
    DrawingReport r;
    r.cursor.SetActive(true);
    r.control->Paint();
    const QImage drawn = r.control->picture();
    // The reference is blank white, of the same size and format as the painted picture.
    QImage white(drawn.size(), drawn.format());
    white.fill(Qt::white);
    EXPECT_NE(drawn, white);
    // Changing a display option clears the picture back to white, so the next paint redraws it.
    r.control->Display()->SetMono(false);
    EXPECT_EQ(r.control->picture(), white);
}

TEST(QRXOptimization, ClickAsksTheCursorWhatLiesUnderThePoint)
{
    DrawingReport r;
    r.cursor.SetActive(true);
    r.control->Paint();
    int selected = 0;
    // Only mpSelect events are counted; any other event the cursor raises leaves `selected`
    // unchanged.
    r.cursor.OnXelDataEvent = [&](QObject *, TXCustomMemProviderEvent event, std::intptr_t) { selected += event == mpSelect; };
    int clicks = 0;
    r.control->OnClick = [&](TQRXOptimization &) { ++clicks; };
    // The control only has something under the point once it has painted, which is why Paint is
    // called first.
    r.control->Click(QPoint(20, 60));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selected, 1);
}

TEST(QRXOptimization, CreatedByNameInsideItsBand)
{
    // Classes must be registered before they can be created by name.
    RegisterOptimizationClasses();
    reporting::Report report;
    auto *band = new reporting::Band(reporting::BandType::Detail, &report);
    QObject *control = components::createComponent("TQRXOptimization", &report, band);
    ASSERT_NE(qobject_cast<TQRXOptimization *>(control), nullptr);
    // The component is parented to the band, not to the report that is passed as the owner.
    EXPECT_EQ(control->parent(), band);
    ASSERT_TRUE(control->setProperty("Rows", 3));
    EXPECT_EQ(static_cast<TQRXOptimization *>(control)->Rows(), 3);
}

TEST(QRXOptimization, IsWrittenWithoutItsPicture)
{
    DrawingReport r;
    r.cursor.SetActive(true);
    r.control->Paint();
    r.report.setObjectName("Report");
    TXDnXmlWriter writer;
    const QString xml = writer.WriteToString(&r.report);
    EXPECT_TRUE(xml.contains("QRXOptimization2")) << xml.toStdString();
    // Rows was never set, so its default of 1 is what gets written.
    EXPECT_TRUE(xml.contains("<Rows>1</Rows>")) << xml.toStdString();
    // The painted picture is not written, even though Paint ran just before.
    EXPECT_FALSE(xml.contains("Picture")) << xml.toStdString();
}
