// Bands and controls created by name, as form texts and layout files create them.
#include "platform/components/classregistry.h"
#include "platform/components/component.h"
#include "platform/reporting/band.h"
#include "platform/reporting/reportclasses.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"

#include <gtest/gtest.h>

#include <QVariant>

using namespace reporting;

// registerReportClasses has to run before createComponent so that "Band" and "Label" resolve to
// classes; the report is passed as owner and the band or report as parent.
TEST(ReportClasses, CreatedControlsSitInTheirBandAndBelongToTheReport)
{
    registerReportClasses();
    Report report;
    auto *band = qobject_cast<Band *>(components::createComponent("Band", &report, &report));
    ASSERT_NE(band, nullptr);
    // Properties are set by name through QObject, the way a form text sets them.
    band->setProperty("Name", "DetailBand");
    band->setProperty("BandType", int(BandType::Detail));
    band->setProperty("Height", 12.0);
    auto *label = qobject_cast<Label *>(components::createComponent("Label", &report, band));
    ASSERT_NE(label, nullptr);
    label->setProperty("Name", "Title");
    label->setProperty("Caption", "From a form text");
    // A label created with the band as parent reports that band as its own.
    EXPECT_EQ(label->band(), band);
    // The label is found under "title" although it is named "Title".
    EXPECT_EQ(components::findComponent(&report, "title"), label);
    EXPECT_EQ(report.band(BandType::Detail), band);
    // With no NeedData handler a single pass prints the detail band once, so the first page holds
    // only the caption.
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(report.pages()[0].texts(), QStringList{"From a form text"});
}
