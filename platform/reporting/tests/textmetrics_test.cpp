// Label widths from the per-font measures, against a fresh measurement of each.
#include "platform/reporting/band.h"
#include "platform/reporting/recordingpainter.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"
#include "platform/reporting/textmetrics.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

using namespace reporting;

TEST(TextMetrics, WidthsBelongToTheirOwnFont)
{
    struct Case {
        double points;
        bool bold;
        bool italic;
    };
    const Case cases[] = {{8, false, false}, {16, false, false}, {8, true, false}, {8, false, true}, {8.5, false, false}};
    const QStringList texts = {"Value 1 / 2", "WWWW", "i", "", QString::fromUtf8("\xc3\xa8 \xe2\x82\xac 12,5")};
    // Twice over, so that the second round reads what the first one kept.
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases) {
            FontSpec spec;
            spec.points = c.points;
            spec.bold = c.bold;
            spec.italic = c.italic;
            const QFontMetricsF fresh(spec.toUnitFont(), RecordingPainter::metricsDevice());
            FontMeasure &measure = fontMeasure(spec);
            EXPECT_DOUBLE_EQ(measure.height(), fresh.height());
            for (const QString &text : texts)
                EXPECT_DOUBLE_EQ(measure.width(text), fresh.horizontalAdvance(text))
                    << text.toStdString() << " at " << c.points << (c.bold ? " bold" : "") << (c.italic ? " italic" : "");
        }
    }
}

TEST(TextMetrics, AutoSizedLabelsOfOneTextInTwoFontsGetTheirOwnWidths)
{
    Report report;
    auto *band = new Band(BandType::Detail, &report);
    band->setHeight(30);
    QFont small("Arial");
    small.setPointSizeF(8);
    QFont large("Arial");
    large.setPointSizeF(16);
    for (int i = 0; i < 2; ++i) {
        auto *label = new Label(band);
        label->setObjectName(QStringLiteral("L%1").arg(i));
        label->setCaption("Same text");
        label->setFont(i == 0 ? small : large);
        label->setGeometry(QRectF(0, i * 12, 100, 5));
    }
    ASSERT_TRUE(report.prepare());
    const Page &page = report.pages().front();
    const double narrow = page.itemsOf("L0").front()->rect.width();
    const double wide = page.itemsOf("L1").front()->rect.width();
    EXPECT_NEAR(wide / narrow, 2.0, 0.1);
}
