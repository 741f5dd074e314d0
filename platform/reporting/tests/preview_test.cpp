// The modal preview: pages, navigation, zoom and the Print button a report may switch off.
#include "platform/reporting/band.h"
#include "platform/reporting/previewdialog.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace reporting;

// The preview is modal, so report.preview() blocks until the dialog closes; the zero-delay timer
// queued first fires inside the dialog's event loop, inspects the dialog there and closes it, and
// the checks after preview() read what it recorded.
TEST(Preview, ShowsThePagesAndHonoursADisabledPrintButton)
{
    Report report;
    auto *detail = new Band(BandType::Detail, &report);
    detail->setHeight(100);
    // Forcing a new page for each detail pass gives one page per record, so the three records
    // below give three pages.
    detail->setForceNewPage(true);
    int records = 0;
    // The handler sets more from ++records <= 3: calls 1 to 3 give true and the fourth gives
    // false, so exactly three records are served.
    report.setNeedData([&](Report &, bool &more) { more = ++records <= 3; });
    // The Print button is switched off only when the run is a preview, so prepare() alone leaves
    // the switch alone.
    report.setBeforePrint([](Report &sender, bool &) {
        if (sender.isPreviewing())
            sender.setPreviewPrintEnabled(false);
    });
    bool afterPreview = false;
    report.setAfterPreview([&](Report &) { afterPreview = true; });

    // Values are gathered inside the timer callback and checked only after preview() returns,
    // where a failed ASSERT can end the test.
    struct Seen {
        bool found = false, printEnabled = true, maximised = false;
        int pages = 0, lastPage = -1;
        QString label;
        double zoomBefore = 0, zoomAfter = 0;
    } seen;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<PreviewDialog *>(QApplication::activeModalWidget());
        // With no modal PreviewDialog active, found stays false and the ASSERT after preview()
        // fails instead of the callback using a null pointer.
        if (!dialog)
            return;
        seen.found = true;
        seen.printEnabled = dialog->printEnabled();
        seen.maximised = dialog->windowState() & Qt::WindowMaximized;
        seen.pages = dialog->pageCount();
        // Pages count from 0: lastPage moves to index 2, and nextPage past the end leaves it
        // there, which the check for 2 below relies on.
        dialog->findChild<QAction *>("lastPage")->trigger();
        dialog->nextPage();
        seen.lastPage = dialog->currentPage();
        // The counter label counts from 1, so index 2 of 3 pages reads "Page 3 of 3".
        seen.label = dialog->findChild<QLabel *>()->text();
        seen.zoomBefore = dialog->zoom();
        dialog->findChild<QAction *>("zoomIn")->trigger();
        seen.zoomAfter = dialog->zoom();
        // Closing through the action ends the modal loop, so preview() returns and the checks can
        // run.
        dialog->findChild<QAction *>("close")->trigger();
    });
    ASSERT_TRUE(report.preview());
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.printEnabled);
    EXPECT_TRUE(seen.maximised);
    EXPECT_EQ(seen.pages, 3);
    EXPECT_EQ(seen.lastPage, 2);
    EXPECT_EQ(seen.label, "Page 3 of 3");
    EXPECT_GT(seen.zoomAfter, seen.zoomBefore);
    EXPECT_TRUE(afterPreview);
    // The switch stays as the run left it; every run starts with printing allowed again.
    EXPECT_FALSE(report.previewPrintEnabled());
}

TEST(Preview, OpensWithThePageFittedToItsMaximisedWindowAndKeepsTheUsersZoom)
{
    Report report;
    auto *detail = new Band(BandType::Detail, &report);
    detail->setHeight(100);
    int records = 0;
    // A single record gives a single page to fit.
    report.setNeedData([&](Report &, bool &more) { more = ++records <= 1; });

    struct Seen {
        bool found = false, fitted = false, zoomKept = false, fittedAgain = false;
    } seen;
    // The page fills the room of the window in one direction, with no more than a margin left.
    auto fits = [](QScrollArea *scroll) {
        // Example: a viewport of 800 by 600 and a page of 424 by 600 fit, since the page is no
        // larger either way and the height has 0 to spare.
        const QSize room = scroll->viewport()->size();
        const QSize page = scroll->widget()->size();
        return page.width() <= room.width() && page.height() <= room.height()
            && (room.width() - page.width() <= 12 || room.height() - page.height() <= 12);
    };
    // Clicking the toolbar button widget goes through the same path as a user's mouse, not only
    // QAction::trigger.
    auto click = [](QToolBar *tools, const char *action) {
        QTest::mouseClick(tools->widgetForAction(tools->findChild<QAction *>(QLatin1String(action))), Qt::LeftButton);
    };
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<PreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.found = true;
        auto *scroll = dialog->findChild<QScrollArea *>();
        auto *tools = dialog->findChild<QToolBar *>();
        // Maximising may finish asynchronously, so the test waits up to 500 ms for it, then
        // processes pending events so the fit for the new size has been applied before measuring.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isMaximized(); }, 500));
        QApplication::processEvents();
        seen.fitted = fits(scroll);
        click(tools, "zoomIn");
        const double zoom = dialog->zoom();
        // After a manual zoom, restoring and shrinking the window to 400 by 300 must leave the
        // zoom exactly as it was.
        dialog->showNormal();
        dialog->resize(400, 300);
        QApplication::processEvents();
        seen.zoomKept = dialog->zoom() == zoom;
        // Fit to page is asked for again explicitly, and the page must then fit the smaller
        // window.
        click(tools, "fitToPage");
        seen.fittedAgain = fits(scroll);
        click(tools, "close");
    });
    ASSERT_TRUE(report.preview());
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.fitted) << "the page is fitted to the maximised window, not to its first size";
    EXPECT_TRUE(seen.zoomKept) << "a zoom the user chose stays when the window changes size";
    EXPECT_TRUE(seen.fittedAgain);
}
