// The language lookup: section, "GLOBAL", the default as key, "??" redirections to a
// depth of 8, the switches "-itaini", "-noini" and "-caption", and what is written back.
#include "report/base/language.h"
#include "report/base/messages.h"
#include "report/base/tests/settingsfixture.h"

#include <QDir>

#include <gtest/gtest.h>

using basetest::SettingsFolder;

namespace {

const QByteArray kLanguage =
    "[GLOBAL]\r\n"
    "OnlyGlobal=Globale\r\n"
    "Target=Testo globale\r\n"
    "[Form]\r\n"
    "Caption=Titolo\r\n"
    "Redir=??Caption\r\n"
    "RedirGlobal=??OnlyGlobal\r\n"
    "Empty=??\r\n"
    "Dangling=??NoSuchKey\r\n"
    "DefKey=Dal default\r\n"
    "C0=??C1\r\nC1=??C2\r\nC2=??C3\r\nC3=??C4\r\nC4=??C5\r\nC5=??C6\r\nC6=??C7\r\nC7=??C8\r\nC8=??C9\r\n"
    "C9=fine\r\n";

// One lookup row: the command-line switches to set, the arguments passed to LangLookup, the text
// expected back, and what the raw entry holds afterwards.
struct LookupCase {
    const char *name;
    QStringList switches;
    const char *section;
    const char *key;
    const char *def;
    const char *expected;       // "<sentinel>" for the not-found text
    const char *entryAfter;     // the (section, key) entry afterwards; null: absent
};

class LanguageLookup : public ::testing::TestWithParam<LookupCase> {};

// Runs one row. It loads kLanguage, sets the switches, looks up once, then rereads the stored
// entry to see what the lookup wrote back into the language object.
TEST_P(LanguageLookup, FindsFallsBackRedirectsAndWritesBack)
{
    const LookupCase &c = GetParam();
    SettingsFolder folder;
    ASSERT_TRUE(folder.loadLanguage(QStringLiteral("Italiano.ini"), kLanguage));
    basetest::setSwitches(c.switches);
    const QString section = QString::fromUtf8(c.section), key = QString::fromUtf8(c.key);
    QString result;
    // LangLookup fills result by reference rather than returning it.
    LangLookup(section, key, QString::fromUtf8(c.def), result, 0);
    // The not-found text is only known at run time, so rows name it with "<sentinel>" and it is
    // swapped in here.
    const QString expected = QByteArray(c.expected) == "<sentinel>" ? GetLangDefaultStr() : QString::fromUtf8(c.expected);
    EXPECT_EQ(result, expected);
    // Reading with the not-found text as default tells an absent entry apart from any text the
    // lookup stored, including an empty one.
    const QString entry = gLangIniFile->ReadLangString(section, key, GetLangDefaultStr());
    if (c.entryAfter) {
        EXPECT_EQ(entry, QString::fromUtf8(c.entryAfter));
    } else {
        EXPECT_EQ(entry, GetLangDefaultStr()) << "nothing written back";
    }
}

// Empty switches: the command line holds only the program path.
const QStringList kNone;
const QStringList kCaption{QStringLiteral("-caption")};
const QStringList kNoIni{QStringLiteral("-noini")};

INSTANTIATE_TEST_SUITE_P(Chain, LanguageLookup, ::testing::Values(
    LookupCase{"SectionKey", kNone, "Form", "Caption", "d", "Titolo", "Titolo"},
    LookupCase{"SectionMatchesIgnoringCase", kNone, "form", "caption", "d", "Titolo", "Titolo"},
    LookupCase{"GlobalFallback", kNone, "Form", "OnlyGlobal", "d", "Globale", nullptr},
    LookupCase{"DefaultAsKeyOfSection", kNone, "Form", "NoKey", "DefKey", "Dal default", nullptr},
    LookupCase{"DefaultAsKeyOfGlobal", kNone, "Form", "NoKey", "Target", "Testo globale", nullptr},
    LookupCase{"MissingGivesQuestionMarkAndDefault", kNone, "Form", "NoKey", "Some text", "?Some text", nullptr},
    LookupCase{"RedirectIsResolvedAndKept", kNone, "Form", "Redir", "d", "Titolo", "Titolo"},
    LookupCase{"RedirectFallsBackToGlobal", kNone, "Form", "RedirGlobal", "d", "Globale", "Globale"},
    LookupCase{"TwoQuestionMarksGiveEmpty", kNone, "Form", "Empty", "d", "", "??"},
    LookupCase{"UnresolvedRedirectKeepsItsEntry", kNone, "Form", "Dangling", "d", "?d", "??NoSuchKey"},
    LookupCase{"EightRedirectionsResolve", kNone, "Form", "C1", "d", "fine", "fine"},
    LookupCase{"NinthRedirectionIsNotFollowed", kNone, "Form", "C0", "d", "??C9", "??C1"},
    LookupCase{"CaptionSwitchGivesKeyAndWritesIt", kCaption, "Form", "NoKey", "d", "?NoKey", "?NoKey"},
    LookupCase{"NoIniSwitchGivesDefaultAndWritesIt", kNoIni, "Form", "NoKey", "d", "?d", "?d"},
    LookupCase{"CaptionSwitchInGlobalGivesSentinel", kCaption, "GLOBAL", "NoKey", "d", "<sentinel>", nullptr},
    LookupCase{"NoIniSwitchInGlobalGivesSentinel", kNoIni, "GLOBAL", "NoKey", "d", "<sentinel>", nullptr},
    LookupCase{"SwitchesAreCaseSensitive", QStringList{QStringLiteral("-Caption")}, "Form", "NoKey", "d", "?d", nullptr}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace

TEST(Language, WithoutALanguageFileTheDefaultOrTheKeyComesBack)
{
    SettingsFolder folder;
    // The fixture frees any language, and this test loads none.
    ASSERT_FALSE(LanguageLoaded());
    EXPECT_EQ(TranslateDef(QStringLiteral("Form"), QStringLiteral("K"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(TranslateDef(QStringLiteral("Form"), QString(), QStringLiteral("def")), QStringLiteral("def"));
    // With -caption and no language file, the key comes back in place of the default. Translate,
    // which takes no default, also gives the key.
    basetest::setSwitches({QStringLiteral("-caption")});
    EXPECT_EQ(TranslateDef(QStringLiteral("Form"), QStringLiteral("K"), QStringLiteral("def")), QStringLiteral("K"));
    EXPECT_EQ(Translate(QStringLiteral("Form"), QStringLiteral("K")), QStringLiteral("K"));
}

TEST(Language, ItaIniCollectsMissingCaptionsInTheSettingsFolder)
{
    SettingsFolder folder;
    ASSERT_TRUE(folder.loadLanguage(QStringLiteral("Italiano.ini"), kLanguage));
    // With -itaini every missed key is appended to "captions.ini" in the settings folder itself,
    // not in "Lingue". The lookup result is still "?" plus the default.
    basetest::setSwitches({QStringLiteral("-itaini")});
    EXPECT_EQ(TranslateDef(QStringLiteral("Form"), QStringLiteral("NewLabel"), QStringLiteral("New label")),
              QStringLiteral("?New label"));
    // A key found in the file is not collected.
    TranslateDef(QStringLiteral("Form"), QStringLiteral("Caption"), QStringLiteral("found, not collected"));
    EXPECT_EQ(folder.read(QStringLiteral("captions.ini")), QByteArray("[Form]\r\nNewLabel=New label\r\n"));

    // Sections and keys in the order they were missed, a key missed again rewritten in
    // its place, texts in the code page, a caption over two lines on one line.
    TranslateDef(QStringLiteral("Other"), QStringLiteral("lblA"), QStringLiteral("Perch\u00e9 = \"s\u00ec\""));
    // The CR LF becomes two spaces, so "[Evil]" stays part of the value and cannot open a section.
    TranslateDef(QStringLiteral("Form"), QStringLiteral("Two"), QStringLiteral("first line\r\n[Evil]"));
    // The [Form] section keeps its place ahead of [Other], because Form was missed first.
    TranslateDef(QStringLiteral("Form"), QStringLiteral("NewLabel"), QStringLiteral("New text"));
    // An empty default is written as an empty value, "lblB=".
    TranslateDef(QStringLiteral("Other"), QStringLiteral("lblB"), QString());
    EXPECT_EQ(folder.read(QStringLiteral("captions.ini")),
              QByteArray("[Form]\r\nNewLabel=New text\r\nTwo=first line  [Evil]\r\n"
                         "[Other]\r\nlblA=Perch\xe9 = \"s\xec\"\r\nlblB=\r\n"));
}

TEST(Language, ItaIniRaisesWhenCaptionsIniCannotBeWritten)
{
    SettingsFolder folder;
    ASSERT_TRUE(folder.loadLanguage(QStringLiteral("Italiano.ini"), kLanguage));
    // A folder named "captions.ini" makes writing the collected captions fail.
    QDir(folder.path(QString())).mkdir(QStringLiteral("captions.ini"));
    basetest::setSwitches({QStringLiteral("-itaini")});
    EXPECT_THROW(TranslateDef(QStringLiteral("Form"), QStringLiteral("NewLabel"), QStringLiteral("x")), std::runtime_error);
    // The collection file is written only on a miss, so a found key still translates after the
    // failure.
    EXPECT_EQ(Translate(QStringLiteral("Form"), QStringLiteral("Caption")), QStringLiteral("Titolo")) << "found keys write nothing";
}

TEST(Language, WriteLangTextSavesWithTheTextsWrittenBackBefore)
{
    SettingsFolder folder;
    ASSERT_TRUE(folder.loadLanguage(QStringLiteral("Italiano.ini"), "[Form]\r\nRedir=??Caption\r\nCaption=Titolo\r\n"));
    // Resolving Redir stores "Titolo" in memory. The save by WriteLangText must therefore carry it
    // along with the new Caption.
    Translate(QStringLiteral("Form"), QStringLiteral("Redir"));
    EXPECT_EQ(WriteLangText(QStringLiteral("Form"), QStringLiteral("Caption"), QStringLiteral("Nuovo")), QStringLiteral("Nuovo"));
    EXPECT_EQ(folder.read(QStringLiteral("Lingue/Italiano.ini")), QByteArray("[Form]\r\nRedir=Titolo\r\nCaption=Nuovo\r\n"));
}

TEST(Language, LoadLanguageReplacesTheObjectAndRefusesAnEmptyFile)
{
    SettingsFolder folder;
    ASSERT_TRUE(folder.loadLanguage(QStringLiteral("Italiano.ini"), "[Messaggi]\r\nMSG_ERROR=Errore\r\n"));
    const TXelLangIniFile *first = gLangIniFile.get();
    // Called with the full path. The object keeps only the file name, and the message table is
    // refilled from [Messaggi].
    EXPECT_TRUE(LoadLanguage(folder.path(QStringLiteral("Lingue/Italiano.ini")), true));
    EXPECT_NE(gLangIniFile.get(), first) << "a fresh object in place of the first (which is freed)";
    EXPECT_EQ(gLangIniFile->FileName(), QStringLiteral("Italiano.ini")) << "the folder is dropped";
    EXPECT_EQ(gMsgTable[0].Text, QStringLiteral("Errore"));

    // A file without any section is refused, and the message table keeps its previous texts.
    EXPECT_FALSE(folder.loadLanguage(QStringLiteral("English.ini"), "; no sections at all\r\n"));
    EXPECT_EQ(gMsgTable[0].Text, QStringLiteral("Errore")) << "the message table stays as it was";
}

TEST(Language, SameLangFileComparesTheUpperCasedFileName)
{
    SettingsFolder folder;
    ASSERT_TRUE(folder.loadLanguage(QStringLiteral("Italiano.ini"), "[GLOBAL]\r\nk=v\r\n"));
    QString remembered;
    // The first call stores the upper-cased current file name and answers false. A second call
    // with the same name answers true.
    EXPECT_FALSE(SameLangFile(remembered));
    EXPECT_EQ(remembered, QStringLiteral("ITALIANO.INI"));
    EXPECT_TRUE(SameLangFile(remembered));
}

TEST(Language, BadLanguageFilesGiveDefaultsNeverACrash)
{
    SettingsFolder folder;
    // The explicit length 15 keeps the embedded NUL and the bytes after it. It covers a header
    // without "]", four binary bytes, "=", a high byte and CR LF.
    QByteArray garbage("[Form\r\n\x00\x01\xff\xfe=\x80\r\n", 15);
    garbage += "[Form]\r\nok=" + QByteArray(100000, 'y') + "\r\n[Form]\r\nok=second\r\n";
    ASSERT_TRUE(folder.loadLanguage(QStringLiteral("Italiano.ini"), garbage));
    EXPECT_EQ(Translate(QStringLiteral("Form"), QStringLiteral("ok")).size(), 100000);
    EXPECT_EQ(Translate(QStringLiteral("Form"), QStringLiteral("missing")), QStringLiteral("?missing"));
}
