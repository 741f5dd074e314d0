// Numbers, dates and the check of a typed measurement.
#include "report/base/fileutils.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

// Both the comma and the point are read as the decimal separator under Italian and English
// defaults alike, and an empty string gives 0.
TEST(FileUtils, RealsWithEitherSeparatorInAnyLocale)
{
    // The default locale is saved here and restored before the throwing case, so the tests that
    // follow run under the original locale.
    const QLocale before;
    for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
        QLocale::setDefault(QLocale(language));
        EXPECT_DOUBLE_EQ(StrToFloatAnySep(QStringLiteral("12,5")), 12.5);
        EXPECT_DOUBLE_EQ(StrToFloatAnySep(QStringLiteral("12.5")), 12.5);
        EXPECT_DOUBLE_EQ(StrToFloatAnySep(QString()), 0);
    }
    QLocale::setDefault(before);
    // A text with two separators throws EConvertError. When an ok pointer is passed, "abc" instead
    // returns 0 and sets ok to false.
    EXPECT_THROW(StrToFloatAnySep(QStringLiteral("1.2.3")), EConvertError);
    bool ok = true;
    EXPECT_EQ(StrToFloatAnySep(QStringLiteral("abc"), &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(FileUtils, IntegersAndLeadingDigits)
{
    // n starts at 5 so the two failed conversions can be seen to leave it untouched.
    int n = 5;
    EXPECT_FALSE(StrToIntOK(QStringLiteral("   "), n));
    EXPECT_FALSE(StrToIntOK(QStringLiteral("12a"), n));
    EXPECT_EQ(n, 5);
    // Leading blanks and a minus sign are accepted.
    EXPECT_TRUE(StrToIntOK(QStringLiteral(" -42"), n));
    EXPECT_EQ(n, -42);
    // A '$' prefix reads the rest as hexadecimal: 1F is 1×16 + 15 = 31.
    EXPECT_TRUE(StrToIntOK(QStringLiteral("$1F"), n));
    EXPECT_EQ(n, 31);
    // An eleven-digit value is past the int range, so it is rejected here. LeadingInt returns 0
    // for it, just as it does when no digit comes first.
    EXPECT_FALSE(StrToIntOK(QStringLiteral("99999999999"), n));
    EXPECT_EQ(LeadingInt(QStringLiteral(" 12ab")), 12);
    EXPECT_EQ(LeadingInt(QStringLiteral("ab12")), 0);
    EXPECT_EQ(LeadingInt(QStringLiteral("99999999999")), 0);
}

TEST(FileUtils, TextHelpers)
{
    // 3725 s is 1 h (3600) + 2 min (120) + 5 s. Each field is padded to two characters with a
    // leading blank.
    EXPECT_EQ(SecondsToHMS(3725), QStringLiteral(" 1: 2: 5"));
    // Only the last extension is dropped, so "job.12.opt" gives "job.12". Backslash paths are
    // split too, and a name with no extension comes back whole.
    EXPECT_EQ(ExtractFileNameNoExt(QStringLiteral("C:\\jobs\\job.12.opt")), QStringLiteral("job.12"));
    EXPECT_EQ(ExtractFileNameNoExt(QStringLiteral("/jobs/README")), QStringLiteral("README"));
    EXPECT_EQ(BoolToTrueFalse(true), QStringLiteral("TRUE"));
    // The comparison ignores case but not blanks: "tRUe" passes and "true " fails.
    EXPECT_TRUE(IsTrueStr(QStringLiteral("tRUe")));
    EXPECT_FALSE(IsTrueStr(QStringLiteral("true ")));
    EXPECT_EQ(DashQuote(QStringLiteral("x")), QStringLiteral("-x-"));
}

TEST(FileUtils, PackedDates)
{
    // The packed layout is year−1980 from bit 9 up, month in bits 5–8 and day in the low five
    // bits. (28<<9)|(1<<5)|15 = 14336+32+15 = 14383, which is 15 January 2008.
    const int packed = ((2008 - 1980) << 9) | (1 << 5) | 15;
    EXPECT_EQ(PackedDateToDateTime(packed).date(), QDate(2008, 1, 15));
    // A packed value of 100 comes back as 100 seconds after the Unix epoch, 00:01:40 UTC on 1
    // January 1970.
    EXPECT_EQ(PackedDateToDateTime(100), QDateTime(QDate(1970, 1, 1), QTime(0, 1, 40), QTimeZone::utc()));
    // With the month field at 13 the result is an invalid QDateTime instead of a clamped date.
    EXPECT_FALSE(PackedDateToDateTime((28 << 9) | (13 << 5) | 1).isValid()) << "month 13";
    // 86400 s is exactly one day after the epoch.
    EXPECT_EQ(UnixTimeToDateTime(86400).date(), QDate(1970, 1, 2));
}

// Each case gives the measurement kind, the typed text, the field's previous text, the unit going
// in, the expected result, the text after rewriting and the unit afterwards. Results of 1 and 0
// leave rewritten text to check, and -1 marks a rejection.
struct MeasureCase {
    const char *name;
    int kind;
    const char *text;
    const char *previous;
    int unit;
    int result;
    const char *rewritten;
    int unitAfter;
};

class MeasureText : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureText, AcceptsRejectsAndRewrites)
{
    const MeasureCase &c = GetParam();
    QString text = QString::fromUtf8(c.text);
    double value = 0;
    // The unit goes in by reference, because some kinds replace it with the unit typed in the
    // text.
    int unit = c.unit;
    EXPECT_EQ(ValidateMeasureText(c.kind, text, QString::fromUtf8(c.previous), value, unit), c.result);
    // After a rejection the text and the unit are not checked.
    if (c.result != -1) {
        EXPECT_EQ(text, QString::fromUtf8(c.rewritten));
        EXPECT_EQ(unit, c.unitAfter);
    }
}

// Worked rows: kind 1 converts "1 in" into the field's unit as "25.4 mm" and keeps unit 0. Kind 2
// keeps inches and changes the unit to 2. "10 lb" becomes "4.54 kg" (10 × 0.4536 = 4.536). Text
// that matches the previous text gives 0.
INSTANTIATE_TEST_SUITE_P(Kinds, MeasureText, ::testing::Values(
    MeasureCase{"Empty", 0, "", "", 0, -1, "", 0},
    MeasureCase{"Invalid", 0, "12 yd", "", 0, -1, "", 0},
    MeasureCase{"ZeroAllowedForKind0", 0, "0", "", 0, 1, "0.0 mm", 0},
    MeasureCase{"NegativeRejectedForKind0", 0, "-3", "", 0, -1, "", 0},
    MeasureCase{"ZeroRejectedForKind2", 2, "0", "", 0, -1, "", 0},
    MeasureCase{"NegativeAcceptedForKind4", 4, "-3", "", 0, 1, "-3.0 mm", 0},
    MeasureCase{"TypedUnitTakenForKind2", 2, "1 in", "", 0, 1, "1.000 in", 2},
    MeasureCase{"UnchangedTextGivesZero", 0, "12.5", "12.5 mm", 0, 0, "12.5 mm", 0},
    MeasureCase{"FieldUnitKeptForKind1", 1, "1 in", "", 0, 1, "25.4 mm", 0},
    MeasureCase{"SecondFormExactGivesZero", 3, "2 in", "2 in", 103, 0, "2 in", 103},
    MeasureCase{"SecondFormNotExactIsRewritten", 5, "1.03 in", "", 103, 1, "1 in", 103},
    MeasureCase{"WeightInFieldUnit", 6, "10 lb", "", 0, 1, "4.54 kg", 0},
    MeasureCase{"ZeroWeightRejected", 6, "0", "", 0, -1, "", 0},
    MeasureCase{"KindAboveSixAcceptsAsIs", 7, "12", "", 0, 0, "12", 0}),
    [](const auto &row) { return std::string(row.param.name); });
