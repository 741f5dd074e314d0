// Texts by number in each language, with the fall-backs.
#include "importer/core/texttable.h"
#include "gridwelltest.h"

namespace gridwell {
namespace {

// A program folder with "Lang.ini" and language files in the product's layout.
void writeLanguages(const test::Environment &env, bool withEnglish = true)
{
    // Lang.ini lists one path with a backslash and one with a forward slash, and a MISSING entry
    // whose file is never written. GetLanguageFile must return the backslash path as listed,
    // joined to the program folder.
    QByteArray list = "[LANGUAGES]\r\nITALIANO=lang\\it.lng\r\nESPANOL=lang/es.lng\r\nMISSING=none.lng\r\n";
    // With withEnglish false there is no ENGLISH entry, so falling back to English finds no file
    // and only built-in texts remain.
    if (withEnglish)
        list += "ENGLISH=lang/en.lng\r\n";
    env.write(QStringLiteral("Lang.ini"), list);
    // M_1007 is absent and M_1009 is empty, so both must fall back to the built-in English text.
    // M_1008 holds one non-ASCII byte that must come back as the accented letter of the expected
    // text.
    env.write(QStringLiteral("lang/it.lng"), "[ITALIANO]\r\nM_6=Esci\r\nM_1008=Impossibile continuare \xE8 l'importazione!\r\nM_1009=\r\n");
    // This file also holds an [ENGLISH] section. English rows still expect "Quit" from en.lng, so
    // only the section named after the chosen language is read.
    env.write(QStringLiteral("lang/es.lng"), "[ESPANOL]\r\nM_6=Salir\r\n[ENGLISH]\r\nM_6=not this file\r\n");
    env.write(QStringLiteral("lang/en.lng"), "[ENGLISH]\r\nM_6=Quit\r\n");
}

// Each row gives the locale, the name passed in, the name SetLanguage must report, and one text
// number with its expected text. An empty chosen name lets the locale decide.
struct LanguageRow {
    const char *name;
    bool italianLocale;
    const char *chosen; // passed to SetLanguage
    const char *language;
    qint32 id;
    const char *text;
};

class LanguageTexts : public ::testing::TestWithParam<LanguageRow> {};

TEST_P(LanguageTexts, ComeFromTheLanguageFileOrTheBuiltInEnglish)
{
    const LanguageRow &r = GetParam();
    test::Environment env(r.italianLocale ? test::italian() : test::english());
    writeLanguages(env);
    EXPECT_EQ(SetLanguage(QString::fromUtf8(r.chosen)), QString::fromUtf8(r.language));
    EXPECT_EQ(GetUIText(r.id), QString::fromUtf8(r.text));
}

// These rows fix the outcomes. A name not in Lang.ini turns ENGLISH and reads en.lng. A listed
// name with no file keeps its name and gets the built-in "Exit" rather than en.lng's "Quit". A
// number with no text anywhere comes back as " < 96 ? > ".
INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageTexts,
    ::testing::Values(
        LanguageRow{"ItalianLocaleDecides", true, "", "ITALIANO", 6, "Esci"},
        LanguageRow{"EnglishLocaleDecides", false, "", "ENGLISH", 6, "Quit"},
        LanguageRow{"ItalianChosen", false, "ITALIANO", "ITALIANO", 1008, "Impossibile continuare è l'importazione!"},
        LanguageRow{"SpanishChosen", true, "ESPANOL", "ESPANOL", 6, "Salir"},
        LanguageRow{"MissingTextFallsBack", true, "ITALIANO", "ITALIANO", 1007,
                    "COMPULSORY fields NOT associated to any Excel column and/or WITHOUT fixed value:"},
        LanguageRow{"EmptyTextFallsBack", true, "ITALIANO", "ITALIANO", 1009, "Import stopped!"},
        LanguageRow{"UnlistedLanguageTurnsEnglish", true, "DEU", "ENGLISH", 6, "Quit"},
        LanguageRow{"MissingLanguageFileBuiltIn", false, "MISSING", "MISSING", 6, "Exit"},
        LanguageRow{"NumberWithoutText", false, "ENGLISH", "ENGLISH", 96, " < 96 ? > "}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(Languages, LocaleAbbreviationAndOtherLocales)
{
    test::Environment env(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GetUserLanguageAbbreviation().left(2), QStringLiteral("DE"));
    // With no Lang.ini nothing can be checked, so the locale's abbreviation is kept as the
    // language name.
    EXPECT_EQ(SetLanguage(QString()), QStringLiteral("DEU")) << "without Lang.ini the name stays";
}

TEST(Languages, GermanSystemWithLangIniTurnsEnglishAndMarkerKeepsTheChoice)
{
    test::Environment env(QLocale(QLocale::German, QLocale::Germany));
    writeLanguages(env);
    EXPECT_EQ(SetLanguage(QString()), QStringLiteral("ENGLISH"));
    EXPECT_EQ(SetLanguage(QStringLiteral("ITALIANO")), QStringLiteral("ITALIANO"));
    // kNoChangeMarker only reads the current choice, so the Italian choice made just before
    // survives.
    EXPECT_EQ(SetLanguage(kNoChangeMarker), QStringLiteral("ITALIANO"));
    QString name;
    EXPECT_EQ(GetLanguageFile(name), env.path(QStringLiteral("lang\\it.lng")));
    EXPECT_EQ(name, QStringLiteral("ITALIANO"));
}

TEST(Languages, LocaleWithoutALanguageTurnsEnglish)
{
    // The C locale names no language, so the choice falls to ENGLISH.
    test::Environment env(QLocale::c());
    writeLanguages(env);
    EXPECT_EQ(SetLanguage(QString()), QStringLiteral("ENGLISH"));
    EXPECT_EQ(GetUIText(6), QStringLiteral("Quit"));
}

TEST(Languages, WithoutLangIniEveryTextIsBuiltIn)
{
    test::Environment env(test::italian());
    EXPECT_EQ(SetLanguage(QString()), QStringLiteral("ITALIANO"));
    QString name;
    // Without Lang.ini no language file exists, so every text comes from the built-in table.
    EXPECT_EQ(GetLanguageFile(name), QString());
    EXPECT_EQ(GetUIText(1018), QStringLiteral("<no one>"));
}

TEST(Languages, NoEntryAndNoEnglishMeansNoFile)
{
    test::Environment env;
    writeLanguages(env, false);
    // FRANCAIS is not listed and there is no ENGLISH entry. SetLanguage still reports ENGLISH, but
    // there is no file, so texts are the built-in ones.
    EXPECT_EQ(SetLanguage(QStringLiteral("FRANCAIS")), QStringLiteral("ENGLISH"));
    EXPECT_EQ(GetUIText(6), QStringLiteral("Exit"));
}

TEST(Languages, EditedFileTakesEffectAtOnce)
{
    test::Environment env;
    writeLanguages(env);
    SetLanguage(QStringLiteral("ESPANOL"));
    EXPECT_EQ(GetUIText(6), QStringLiteral("Salir"));
    env.write(QStringLiteral("lang/es.lng"), "[ESPANOL]\r\nM_6=Terminar\r\n");
    // The rewritten file is read without another SetLanguage call, so a text read earlier is not
    // kept once the file has changed.
    EXPECT_EQ(GetUIText(6), QStringLiteral("Terminar"));
}

} // namespace
} // namespace gridwell
