// Unit-of-measure texts over the support library.
#include "report/base/umlib.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(UnitTexts, LengthsAreTrimmedAndLinearLengthsPadded)
{
    QString text;
    // Unit 0 gives millimetres with one decimal.
    FormatLengthUM(0, text, 1500);
    EXPECT_EQ(text, QStringLiteral("1500.0 mm"));
    // 69.85 mm is 2.75 inches, written as a fraction by unit 3.
    FormatLengthUM(3, text, 25.4 * 2.75);
    EXPECT_EQ(text, QStringLiteral("2 3/4 in"));
    CnvDimFromSysUM(1, 1, 0, text, 1250);
    EXPECT_EQ(text, QStringLiteral("1.250"));
    // 1,200,000 mm is 1200 m, padded with a leading space.
    FormatLinearUM(0, text, 1200000);
    EXPECT_EQ(text, QStringLiteral(" 1200.00 m"));
    // 304800 mm ÷ 304.8 gives 1000 feet.
    CnvLinearFromSysUM(1, 2, 0, text, 304800);
    EXPECT_EQ(text, QStringLiteral(" 1000.00")) << "feet";
    text = QStringLiteral("untouched");
    // When the unit has no length factor, the text is left as it was.
    CnvLinearFromSysUM(1, 42, 1, text, 1000);
    EXPECT_EQ(text, QStringLiteral("untouched")) << "a unit without length factor";
}

TEST(UnitTexts, AreasAndWeightsFollowTheLocale)
{
    QString text;
    FormatAreaUM(0, text, 1.5);
    EXPECT_EQ(text, QStringLiteral("1.500 m²"));
    // 1 ft² is 0.09290304 m², so 0.9290304 m² gives 10 ft².
    FormatAreaUM(2, text, 0.09290304 * 10);
    EXPECT_EQ(text, QStringLiteral("10.00 ft²"));
    CnvAreaFromSysUM2(1, 0, 2, text, 2);
    EXPECT_EQ(text, QStringLiteral("2.000"));
    FormatWeightUM(0, text, 25);
    EXPECT_EQ(text, QStringLiteral("25.00 kg"));

    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    FormatAreaUM(0, text, 1.5);
    EXPECT_EQ(text, QStringLiteral("1,500 m²"));
    FormatLinearUM(0, text, 1234560);
    EXPECT_EQ(text, QStringLiteral(" 1234,56 m"));
    // 0.45359237 kg is exactly 1 lb.
    FormatWeightUM(3, text, 0.45359237);
    EXPECT_EQ(text, QStringLiteral("1,00 lb"));
    QLocale::setDefault(before);
}

TEST(UnitTexts, AreaFormatsFromOutsideMustHoldOneRealConversion)
{
    struct Case { const char *format; const char *expected; };
    // One real conversion with flags, width or precision is accepted, and "%%" counts as a
    // literal. "%-6.1g" rounds 1.5 to "2" and pads it to six columns.
    const Case cases[] = {
        {"%.3f", "1.500"}, {"%8.2f", "    1.50"}, {"%e", "1.500000e+00"},
        {"%.1f %%", "1.5 %"}, {"area %-6.1g!", "area 2     !"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatOneReal(QString::fromLatin1(c.format), 1.5).value_or(QStringLiteral("<refused>")),
                  QString::fromLatin1(c.expected)) << c.format;
    // Refused: non-real conversions, two conversions or none, %n, the l modifier, an oversized
    // width, a "*" width and a lone "%".
    for (const char *bad : {"%s", "%d", "%.2f %.2f", "no conversion", "%n", "%.2lf", "%1000f", "%*f", "%"})
        EXPECT_FALSE(FormatOneReal(QString::fromLatin1(bad), 1.5).has_value()) << bad;
}

TEST(UnitTexts, SmallHelpers)
{
    EXPECT_EQ(UMBaseCode(3), 3);
    // 100 is stripped from codes above it: 103 gives 3, while 99 is kept.
    EXPECT_EQ(UMBaseCode(103), 3);
    EXPECT_EQ(UMBaseCode(99), 99);
    EXPECT_EQ(RemoveLastWord(QStringLiteral("12.5 mm")), QStringLiteral("12.5"));
    EXPECT_EQ(RemoveLastWord(QStringLiteral("12.5")), QStringLiteral("12.5"));
    // Only the first "lf" is stripped, as the second "%lf" shows.
    EXPECT_EQ(StripLongFormat(QStringLiteral("%.2lf %lf")), QStringLiteral("%.2f %lf"));
    EXPECT_EQ(StripLongFormat(QStringLiteral("%.2f")), QStringLiteral("%.2f"));
    // Unit 42 has no area factor, so the result is 0.
    EXPECT_DOUBLE_EQ(AreaFromSysUM(42, 5), 0);
    // 10 ft² × 0.09290304 gives 0.9290304 m².
    EXPECT_DOUBLE_EQ(AreaToSysUM(2, 10), 0.9290304);
    EXPECT_EQ(UMIndexOf(QStringLiteral("frac")), 3);
    EXPECT_EQ(UMLinearTextOfIndex(2), QStringLiteral("in"));
    EXPECT_TRUE(UMLinearTextOfIndex(17).isEmpty());
    EXPECT_EQ(GetUMDecFracText(3), QStringLiteral("F"));
    EXPECT_EQ(GetUMWeightText(2), QStringLiteral("lb"));
    EXPECT_EQ(GetUMLengthText(0), QStringLiteral("m"));
    double v = 0;
    int unit = 0;
    // "3 1/2 in" is 3.5 × 25.4 = 88.9 mm, and the unit found is 3, the fractional inch.
    CnvDimToSysUM(QStringLiteral("3 1/2 in"), v, unit);
    EXPECT_EQ(unit, 3);
    EXPECT_DOUBLE_EQ(v, 88.9);
    // Text that cannot be read sets the unit to -1.
    CnvWeightToSysUM(QStringLiteral("heavy"), v, unit);
    EXPECT_EQ(unit, -1);
}
