// The example settings folder: a complete "velmora.ini" and language files that hold
// every message and enumeration text.
#include "report/base/enumtexts.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"
#include "report/base/messages.h"
#include "report/base/tests/settingsfixture.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"

#include "testsupport/testfiles.h"

#include <gtest/gtest.h>

namespace {

// Each test runs once per language file name. SetUp points both the ini path and the setup path at
// the example folder, then reads the "velmora.ini" options. TearDown frees the loaded language and
// clears the language file and the ini path, so the next test starts with no language.
class ExampleSettings : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        const QString folder = testsupport::sourcePath(QStringLiteral("examples/settings"));
        // The ini path takes a narrow string and the setup path a QString. Both get the same
        // folder, so the file name read below resolves inside it.
        SetIniPathSETUP(folder.toUtf8().constData());
        SetSetupPath(folder);
        // The file is named without a folder, so this read has to come after both paths are set.
        ReadOpzioniSETUP("velmora.ini");
    }
    void TearDown() override
    {
        // The language is freed before its file name is cleared, which is the same order the
        // standalone accent test uses at its end.
        FreeLanguage();
        SetLangFile("");
        SetIniPathSETUP("");
    }
};

TEST_P(ExampleSettings, ReadCompletelyWithEveryTextTranslated)
{
    IniSetupRec record;
    // ReadIniSetup returns true when it stops early, so false here means the example file holds
    // all the keys the reader needs.
    EXPECT_FALSE(ReadIniSetup(GetSetupPath() + QStringLiteral("velmora.ini"), record)) << "nothing stops the read";
    EXPECT_EQ(record.Utente, QStringLiteral("Operatore"));
    // The path read for LinguaPath comes back with a trailing separator.
    EXPECT_TRUE(record.LinguaPath.endsWith(QStringLiteral("/Lingue/")));

    // The language file is set before it is loaded. The parameter is the bare file name, such as
    // "Italiano.ini".
    SetLangFile(GetParam());
    ASSERT_TRUE(LoadLanguage(QString::fromLatin1(GetParam()), true));
    // The test treats a text that starts with '?' as an entry the language file did not supply.
    for (int i = 0; i < kMsgCount; ++i)
        EXPECT_FALSE(gMsgTable[size_t(i)].Text.startsWith(u'?')) << MsgKey(i).toStdString();
    // The lists are built first and then translated. Each list's Texts are checked afterwards.
    CreateEnumLists();
    TranslateEnumLists();
    for (const EnumList *list : {&gMatTypeList, &gRotationList, &gGlassTypeList, &gOrderStateList, &gJobStateList,
                                 &gDocStateList, &gMachineTypeList, &gShipStateList, &gProgressStateList, &gRackStateList}) {
        for (const QString &text : list->Texts)
            EXPECT_FALSE(text.startsWith(u'?')) << text.toStdString();
    }
    EXPECT_FALSE(Translate(QStringLiteral("Report"), QStringLiteral("ELENCO PIANI DI TAGLIO")).startsWith(u'?'));
    // The find dialog's captions, hints and messages.
    for (const char *key : {"RicercaCaption", "FieldValueLabel", "FieldValueHint", "SearchTypeLabel", "CaseSensitiveLabel",
                            "CaseSensitiveHint", "MatchExactLabel", "MatchStartLabel", "MatchAnyLabel", "MatchExactHint",
                            "MatchStartHint", "MatchAnyHint", "OriginGrp", "FromCursorBtn", "EntireScopeBtn", "PreserveChk",
                            "CloseOnMatchChk", "FieldsLabel", "FieldNameHint", "SearchAction", "CancelAction",
                            "LocateNoMatches", "LocateNoMoreMatches"})
        EXPECT_FALSE(Translate(QStringLiteral("IPDialogs"), QString::fromLatin1(key)).startsWith(u'?')) << key;
}

// The test name is the parameter up to its first dot: "Italiano.ini" becomes "Italiano" and
// "English.ini" becomes "English".
INSTANTIATE_TEST_SUITE_P(Languages, ExampleSettings, ::testing::Values("Italiano.ini", "English.ini"),
                         [](const auto &row) { return std::string(row.param).substr(0, std::string(row.param).find('.')); });

} // namespace

// This test does not use the fixture. It sets only the ini path, not the setup path, and undoes
// its own settings at the end in the same order as TearDown.
TEST(ExampleSettingsTexts, ItalianTextsKeepTheirAccents)
{
    const QString folder = testsupport::sourcePath(QStringLiteral("examples/settings"));
    SetIniPathSETUP(folder.toUtf8().constData());
    ReadOpzioniSETUP("velmora.ini");
    SetLangFile("Italiano.ini");
    ASSERT_TRUE(LoadLanguage(QStringLiteral("Italiano.ini"), true));
    // An accented character must survive the read: the GLOBAL "Yes" entry in Italian is "Sì".
    EXPECT_EQ(Translate(QStringLiteral("GLOBAL"), QStringLiteral("Yes")), QStringLiteral("Sì"));
    EXPECT_EQ(gMsgTable[5].Text, QStringLiteral("Materiale già esistente"));
    FreeLanguage();
    SetLangFile("");
    SetIniPathSETUP("");
}
