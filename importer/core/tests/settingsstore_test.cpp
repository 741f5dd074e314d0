// The settings store: no-change marker, defaults from the locale, the switch.
#include "importer/core/settingsstore.h"
#include "gridwelltest.h"

namespace gridwell {
namespace {

// The parameter true runs a test under the Italian locale and false under the English one.
class LocaleDefaults : public ::testing::TestWithParam<bool> {};

TEST_P(LocaleDefaults, EmptyTextSelectsTheLocaleCharacters)
{
    const bool it = GetParam();
    test::Environment env(it ? test::italian() : test::english());
    SettingsStore &s = settingsStore();
    const QString decimal = it ? QStringLiteral(",") : QStringLiteral(".");
    const QString grouping = it ? QStringLiteral(".") : QStringLiteral(",");
    EXPECT_EQ(s.LocaleDecimalSeparator(), decimal);
    EXPECT_EQ(s.LocaleThousandSeparator(), grouping);
    // An empty text selects the locale's character. Italian uses a comma for decimals and a dot
    // for grouping; English uses the reverse.
    EXPECT_EQ(s.OutputDecimalSeparator(QString()), decimal);
    EXPECT_EQ(s.OutputThousandSeparator(QString()), grouping);
    EXPECT_EQ(s.ValuesDecimalSeparator(QString()), decimal);
    EXPECT_EQ(s.ValuesThousandSeparator(QString()), grouping);
}

// Names each instance Italian or English instead of by its parameter index.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleDefaults, ::testing::Bool(),
                         [](const auto &row) { return std::string(row.param ? "Italian" : "English"); });

TEST(SettingsStore, MarkerOnlyReadsAndEveryOtherTextIsStored)
{
    test::Environment env;
    SettingsStore &s = settingsStore();
    // An empty text selects each setting's default: "|" for the data separator, "+" for the length
    // separator and no text for the sentinel key.
    s.DataSeparator(QString());
    // kNoChangeMarker only reads the current value; every other text is stored and then returned.
    EXPECT_EQ(s.DataSeparator(kNoChangeMarker), QStringLiteral("|"));
    EXPECT_EQ(s.DataSeparator(QStringLiteral(";")), QStringLiteral(";"));
    EXPECT_EQ(s.DataSeparator(kNoChangeMarker), QStringLiteral(";"));
    // Spaces around the text are kept, and doubled characters are not reduced.
    EXPECT_EQ(s.DataSeparator(QStringLiteral(" ;; ")), QStringLiteral(" ;; ")) << "stored as given";
    EXPECT_EQ(s.LengthSeparator(QString()), QStringLiteral("+"));
    EXPECT_EQ(s.LastSentinelKey(QString()), QString());
    EXPECT_EQ(s.LastSentinelKey(QStringLiteral("END")), QStringLiteral("END"));
    EXPECT_EQ(s.LastSentinelKey(kNoChangeMarker), QStringLiteral("END"));
}

TEST(SettingsStore, UniqueKeySwitchIsTrueOnlyForExactYesOrEmpty)
{
    test::Environment env;
    SettingsStore &s = settingsStore();
    // Only the exact upper-case YES, or an empty text for the default, turns the switch on.
    EXPECT_TRUE(s.UnivocalKeySwitch(QStringLiteral("YES")));
    EXPECT_FALSE(s.UnivocalKeySwitch(QStringLiteral("Yes")));
    // The marker reads back the false that "Yes" stored just before.
    EXPECT_FALSE(s.UnivocalKeySwitch(kNoChangeMarker));
    EXPECT_TRUE(s.UnivocalKeySwitch(QString()));
    EXPECT_FALSE(s.UnivocalKeySwitch(QStringLiteral("NO")));
}

TEST(SettingsStore, NewStoreReadsEmptyUntilReset)
{
    // settingsStore() hands back one shared store, so it is emptied at the start and emptied again
    // at the end.
    settingsStore().clear();
    // A cleared store holds no values: the marker reads empty text and a switch that is off.
    EXPECT_EQ(settingsStore().DataSeparator(kNoChangeMarker), QString());
    EXPECT_FALSE(settingsStore().UnivocalKeySwitch(kNoChangeMarker));
    ResetSettingsToDefaults();
    EXPECT_EQ(settingsStore().DataSeparator(kNoChangeMarker), QStringLiteral("|"));
    EXPECT_TRUE(settingsStore().UnivocalKeySwitch(kNoChangeMarker));
    settingsStore().clear();
}

TEST(SettingsStore, ShortDateFormatsKeepTheCentury)
{
    // Two-digit years become four digits, and everything else is left alone. Existing yyyy, a lone
    // y and the quoted 'yy' literal are unchanged, and time parts stay as they are.
    const std::pair<const char *, const char *> formats[] = {
        {"dd/MM/yy", "dd/MM/yyyy"},          {"M/d/yy h:mm AP", "M/d/yyyy h:mm AP"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},        {"d.M.y", "d.M.y"},
        {"d 'yy' yy", "d 'yy' yyyy"},        {"dd/MM/yy HH:mm", "dd/MM/yyyy HH:mm"},
    };
    for (const auto &[format, widened] : formats)
        EXPECT_EQ(FourDigitYears(QString::fromUtf8(format)), QString::fromUtf8(widened)) << format;
    test::Environment env(test::italian());
    // The short date format follows the store's locale and is widened: Italian gives dd/MM/yyyy,
    // and after setLocale, English gives M/d/yyyy.
    EXPECT_EQ(settingsStore().shortDateFormat(), QStringLiteral("dd/MM/yyyy"));
    settingsStore().setLocale(test::english());
    EXPECT_EQ(settingsStore().shortDateFormat(), QStringLiteral("M/d/yyyy"));
}

} // namespace
} // namespace gridwell
