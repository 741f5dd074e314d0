// Dates, times and reals of the reports under the locales of the product's users.
#include "report/reports/localetexts.h"
#include "report/reports/ottimizzasummary.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// One row per locale: the locale that SetUp makes the default, and the exact texts expected for a
// fixed date, time, percent and real; name also becomes the test's suffix.
struct LocaleCase {
    const char *name;
    QLocale::Language language;
    QLocale::Territory territory;
    const char *date;     ///< 5 March 2024
    const char *time;     ///< 14:07:09
    const char *percent;  ///< 10.25
    const char *price;    ///< 1.235
};

class LocaleTexts : public testing::TestWithParam<LocaleCase> {
protected:
    // QLocale::setDefault changes process-wide state, so the row's locale holds for all four
    // formatters called in the test body.
    void SetUp() override { QLocale::setDefault(QLocale(GetParam().language, GetParam().territory)); }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    // Built before SetUp runs, so it holds the default in effect before the row's locale; TearDown
    // puts it back so no locale leaks into later tests.
    QLocale m_saved;
};

TEST_P(LocaleTexts, FourDigitYearsNoTimeZoneAndTheLocalesSeparator)
{
    EXPECT_EQ(optreport::shortDateText(QDate(2024, 3, 5)), QString::fromUtf8(GetParam().date));
    EXPECT_EQ(optreport::longTimeText(QTime(14, 7, 9)), QString::fromUtf8(GetParam().time));
    // 12.5 - 2.25 is 10.25 exactly in binary, so the expected text checks two decimals and the
    // separator without rounding noise.
    EXPECT_EQ(optreport::percentText(12.5 - 2.25), QString::fromUtf8(GetParam().percent));
    EXPECT_EQ(optreport::floatText(1.235), QString::fromUtf8(GetParam().price));
    // No thousands groups, as the platform's own formatter writes them.
    EXPECT_EQ(optreport::percentText(12345.678).size(), 8);
}

// British shares English's decimal point but not its date order or 12-hour clock, so the four rows
// separate separator from date and time layout.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTexts,
    testing::Values(LocaleCase{"English", QLocale::English, QLocale::UnitedStates, "3/5/2024", "2:07:09 PM", "10.25", "1.235"},
                    LocaleCase{"Italian", QLocale::Italian, QLocale::Italy, "05/03/2024", "14:07:09", "10,25", "1,235"},
                    LocaleCase{"German", QLocale::German, QLocale::Germany, "05.03.2024", "14:07:09", "10,25", "1,235"},
                    LocaleCase{"British", QLocale::English, QLocale::UnitedKingdom, "05/03/2024", "14:07:09", "10.25",
                               "1.235"}),
    [](const testing::TestParamInfo<LocaleCase> &row) { return std::string(row.param.name); });

} // namespace
