// Label widths from the per-font measures, against a fresh measurement of each.
#include "platform/reporting/band.h"
#include "platform/reporting/recordingpainter.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"
#include "platform/reporting/textmetrics.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

using namespace reporting;

// Each FontMeasure must give the same height and widths as a fresh QFontMetricsF on the same
// measuring device, across sizes, a fractional size, bold, italic, an empty text and non-ASCII
// text.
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
            // fontMeasure returns one object per spec, so the second round compares widths already
            // kept in that object.
            FontMeasure &measure = fontMeasure(spec);
            // Exact equality: a kept value must be the measured value itself, not an
            // approximation.
            EXPECT_DOUBLE_EQ(measure.height(), fresh.height());
            for (const QString &text : texts)
                EXPECT_DOUBLE_EQ(measure.width(text), fresh.horizontalAdvance(text))
                    << text.toStdString() << " at " << c.points << (c.bold ? " bold" : "") << (c.italic ? " italic" : "");
        }
    }
}

// Two labels with the same caption at 8 and 16 points must measure about 2 to 1 (within 0.1),
// which fails if widths were shared by text alone across fonts.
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
        // The second label sits 12 units lower, so the two do not overlap in the 30-high band.
        label->setGeometry(QRectF(0, i * 12, 100, 5));
    }
    ASSERT_TRUE(report.prepare());
    const Page &page = report.pages().front();
    // Items are found by the label's object name, and the first item for each gives the prepared
    // width.
    const double narrow = page.itemsOf("L0").front()->rect.width();
    const double wide = page.itemsOf("L1").front()->rect.width();
    EXPECT_NEAR(wide / narrow, 2.0, 0.1);
}

TEST(TextMetrics, ATextSaidToFitFitsWhenShaped)
{
    // Kerning pairs, ligatures, accents, digits: whatever the advances promise, the
    // shaped text keeps. Scripts and characters the advances cannot tell are measured.
    const QStringList texts = {"AVAVAVAV To Ty Yo", "fi fl ffi ffl", "Value 12 / 1234", QString::fromUtf8("\xc3\xa8\xc3\xa0 \xc3\x9f \xc5\x93"),
                               "WWWWWWWW", "...;;;,,,", "1111111111"};
    for (const double points : {6.0, 9.0, 14.0}) {
        for (const bool bold : {false, true}) {
            FontSpec spec;
            spec.points = points;
            spec.bold = bold;
            FontMeasure &measure = fontMeasure(spec);
            for (const QString &text : texts) {
                const double shaped = measure.width(text);
                bool saidToFit = false;
                // Widths are swept in 0.5 steps up to twice the shaped width plus 100. surelyFits
                // needs sum + sum/5 + line height <= width: with advances summing to 50 and a
                // height of 10, the first yes comes at 70, well inside the sweep.
                for (double width = 0; width < shaped * 2 + 100; width += 0.5) {
                    if (measure.surelyFits(text, width)) {
                        saidToFit = true;
                        // Any width judged to surely fit must hold the shaped text.
                        EXPECT_LE(shaped, width) << text.toStdString() << " at " << points;
                    }
                }
                EXPECT_TRUE(saidToFit) << "no room was ever enough for " << text.toStdString();
            }
            // A CJK text, a combining accent and a tab fall outside the characters surelyFits can
            // judge, so the answer is false even for 100000 units.
            for (const QString &other : {QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"), QString::fromUtf8("e\xcc\x81"), QString("a\tb")})
                EXPECT_FALSE(measure.surelyFits(other, 100000)) << other.toStdString();
        }
    }
}
