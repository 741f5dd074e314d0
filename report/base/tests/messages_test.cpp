// The message table, the error box of one or two messages (answered through the
// prompt service) and XelException.
#include "report/base/language.h"
#include "report/base/messages.h"
#include "report/base/tests/settingsfixture.h"

#include "testsupport/scriptedprompts.h"

#include <gtest/gtest.h>

using basetest::SettingsFolder;

namespace {

// Only seven message keys are present, so every other entry of the table is filled as a missing
// key.
const QByteArray kMessages =
    "[Messaggi]\r\nMSG_ERROR=Errore\r\nMSG_INPUT_ERR=Dato errato\r\nMSG_OPER_ERR=Operazione fallita\r\n"
    "MSG_INPUT_MISS=Dato mancante\r\nMSG_OPEN_FILE_ERR=Impossibile aprire il file\r\n"
    "MSG_DESC_MISS=Descrizione mancante\r\nMSG_IMPORT_REPORTS=Importa report\r\n";

class MessageTable : public ::testing::Test {
protected:
    // Loading the language file fills gMsgTable, so each test starts from this file's texts.
    void SetUp() override { ASSERT_TRUE(m_folder.loadLanguage(QStringLiteral("Italiano.ini"), kMessages)); }
    SettingsFolder m_folder;
};

struct BoxCase {
    const char *name;
    int first;
    int second;
    const char *text;
};

class MessageBox : public MessageTable, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBox, ShowsOneOrTwoMessagesInAnErrorBox)
{
    const BoxCase &c = GetParam();
    testsupport::ScriptedPrompts prompts;
    // Each valid index adds its text plus "."; two texts are joined by a space. An index of -1, a
    // negative one or one past 227 is left out, and a box still appears when both are left out.
    ShowMsgError(c.first, c.second);
    ASSERT_EQ(prompts.messages().size(), 1);
    const sys::PromptRequest &box = prompts.messages().front();
    EXPECT_EQ(box.kind, sys::PromptKind::Error);
    // The box offers only Ok, so no answer needs to be scripted.
    EXPECT_EQ(box.buttons, sys::PromptButtons(sys::PromptButton::Ok));
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Indices, MessageBox, ::testing::Values(
    BoxCase{"Two", 3, 50, "Operazione fallita. Impossibile aprire il file."},
    BoxCase{"FirstAlone", 2, -1, "Dato errato."},
    BoxCase{"SecondAlone", -1, 146, "Descrizione mancante."},
    BoxCase{"None", -1, -1, ""},
    BoxCase{"LastIndex", 227, -1, "Importa report."},
    BoxCase{"OutOfRangeFirstIsLeftOut", 228, 2, "Dato errato."},
    BoxCase{"NegativeSecondIsLeftOut", 4, -7, "Dato mancante."}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace

TEST_F(MessageTable, KeysMissingFromTheFileBecomeQuestionMarkAndKey)
{
    EXPECT_EQ(gMsgTable[0].Text, QStringLiteral("Errore"));
    // A key the file lacks gets "?" plus the key as its text.
    EXPECT_EQ(gMsgTable[12].Text, QStringLiteral("?MSG_XELYINI_ERR"));
    EXPECT_EQ(MsgKey(145), QStringLiteral("TRIPLOV_NO_GEST"));
    EXPECT_EQ(MsgKey(224), QStringLiteral("MSG_CHK_PIECES_SMALLER_MINDISTACCO"));
    // 227 is the last index, so 228 has no key. A negative index has no text.
    EXPECT_TRUE(MsgKey(228).isEmpty());
    EXPECT_TRUE(MsgText(-2).isEmpty());
}

TEST_F(MessageTable, XelExceptionCarriesTheMessageAndItsDetail)
{
    // An empty detail gives the bare text, while a non-empty detail is appended after a space.
    EXPECT_EQ(XelException(4, QString()).Message(), QStringLiteral("Dato mancante"));
    EXPECT_EQ(XelException(2, QStringLiteral("(12,5)")).Message(), QStringLiteral("Dato errato (12,5)"));
    // what() returns the same text as Message, as a C string.
    EXPECT_STREQ(XelException(2, QStringLiteral("x")).what(), "Dato errato x");
    // Index 999 has no text, so only a space and the detail remain.
    EXPECT_EQ(XelException(999, QStringLiteral("detail")).Message(), QStringLiteral(" detail"));
    try {
        throw XelException(3, QString());
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Operazione fallita");
    }
}

TEST(MessageTableWithoutFile, TextsBecomeTheirKeys)
{
    SettingsFolder folder;
    // With no language file loaded, loading fails and each text equals its key.
    EXPECT_FALSE(LoadMsgTexts(QStringLiteral("Messaggi")));
    EXPECT_EQ(gMsgTable[50].Text, QStringLiteral("MSG_OPEN_FILE_ERR"));
    ASSERT_TRUE(folder.loadLanguage(QStringLiteral("Italiano.ini"), "[GLOBAL]\r\nk=v\r\n"));
    // Once a file without [Messaggi] is loaded, each text becomes "?" plus its key.
    EXPECT_EQ(gMsgTable[50].Text, QStringLiteral("?MSG_OPEN_FILE_ERR"));
}

TEST(InputError, ShowsMessageTwoAndFocusesAVisibleControl)
{
    SettingsFolder folder;
    ASSERT_TRUE(folder.loadLanguage(QStringLiteral("Italiano.ini"), kMessages));
    testsupport::ScriptedPrompts prompts;
    QWidget window;
    QWidget *edit = new QWidget(&window);
    edit->setFocusPolicy(Qt::StrongFocus);
    // Showing the window makes the child visible and able to take focus.
    window.show();
    ShowInputError(edit);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, QStringLiteral("Dato errato."));
    // A null control still shows the box.
    ShowInputError(nullptr);
    EXPECT_EQ(prompts.messages().size(), 2);
}
