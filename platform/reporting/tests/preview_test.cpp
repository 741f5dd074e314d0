// The modal preview: pages, navigation, zoom and the Print button a report may switch off.
#include "platform/reporting/band.h"
#include "platform/reporting/previewdialog.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>

using namespace reporting;

TEST(Preview, ShowsThePagesAndHonoursADisabledPrintButton)
{
    Report report;
    auto *detail = new Band(BandType::Detail, &report);
    detail->setHeight(100);
    detail->setForceNewPage(true);
    int records = 0;
    report.setNeedData([&](Report &, bool &more) { more = ++records <= 3; });
    report.setBeforePrint([](Report &sender, bool &) {
        if (sender.isPreviewing())
            sender.setPreviewPrintEnabled(false);
    });
    bool afterPreview = false;
    report.setAfterPreview([&](Report &) { afterPreview = true; });

    struct Seen {
        bool found = false, printEnabled = true, maximised = false;
        int pages = 0, lastPage = -1;
        QString label;
        double zoomBefore = 0, zoomAfter = 0;
    } seen;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<PreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.found = true;
        seen.printEnabled = dialog->printEnabled();
        seen.maximised = dialog->windowState() & Qt::WindowMaximized;
        seen.pages = dialog->pageCount();
        dialog->findChild<QAction *>("lastPage")->trigger();
        dialog->nextPage();
        seen.lastPage = dialog->currentPage();
        seen.label = dialog->findChild<QLabel *>()->text();
        seen.zoomBefore = dialog->zoom();
        dialog->findChild<QAction *>("zoomIn")->trigger();
        seen.zoomAfter = dialog->zoom();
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
