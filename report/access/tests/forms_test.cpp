#include "accesstestform.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"
#include "report/base/controlstates.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"
#include "report/base/xcomponents.h"
#include "testsupport/scriptedprompts.h"
#include "testsupport/testfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A settings folder with a language file, made current for one test.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterXComponents();
        ASSERT_TRUE(m_dir.isValid());
        const QString folder = m_dir.path() + QLatin1Char('/');
        testsupport::writeAll(folder + "velmora.ini",
                              QStringLiteral("[GenGen]\r\nLingua=English\r\nLinguaPath=%1\r\n").arg(m_dir.path()).toLatin1());
        testsupport::writeAll(folder + "English.ini", "[GLOBAL]\r\nYES=YES\r\n[AccessTestForm]\r\nAccessTestForm=Access test\r\nlblName=Name\r\nchkOne=First option\r\n");
        SetIniPathSETUP(folder.toUtf8().constData());
        SetLangFile("English.ini");
        SetSetupPath(folder);
        LoadLanguage(QStringLiteral("English.ini"), true);
        m_savedGenSys = gIniSetup.GenSys;
    }
    void TearDown() override
    {
        gIniSetup.GenSys = m_savedGenSys;
        FreeLanguage();
    }
    QString settingsFile(const QString &name) const { return GetProgramFilePath(name); }

    std::unique_ptr<TAccessTestForm> create()
    {
        auto form = CreateForm<TAccessTestForm>();
        EXPECT_TRUE(form.ok()) << (form.ok() ? "" : qPrintable(form.error().toString()));
        return form.ok() ? std::move(*form) : nullptr;
    }

    QTemporaryDir m_dir;
    uint32_t m_savedGenSys = 0;
    testsupport::ScriptedPrompts m_noScreen; // no test may wait on a real message box
};

// Records what the form looked like when the rights were applied.
class SpyManager final : public IXSecurityManager {
public:
    void ApplySecurityToForm(QWidget *form, const QString &program, const QString &group,
                             const QString &formClass, const QString &actionList) override
    {
        calls << QStringList{program, group, formClass, actionList};
        captionSeen = form->findChild<QLabel *>("lblName")->text();
    }
    QList<QStringList> calls;
    QString captionSeen;
};

} // namespace

TEST(FormNames, ProgramNameDropsEveryExtensionIgnoringCase)
{
    EXPECT_EQ(ProgramNameOf("/opt/velmora/OPTIMA.EXE"), "OPTIMA");
    EXPECT_EQ(ProgramNameOf("C:/x/run.exe.exe"), "run");
    EXPECT_EQ(ProgramNameOf("/usr/bin/pranzel-host"), "pranzel-host");
}

TEST(FormNames, ReplaceFormValueChangesOnlyAssignedValues)
{
    TXForm form;
    QByteArray out;
    form.ReplaceFormValue("Text = 'a'\nHint='a' = 'a'", "'a'", out, "'b'");
    EXPECT_EQ(out, QByteArray("Text = 'b'\nHint='a' = 'b'"));
    form.ReplaceFormValue("Text = 'a'", "'a'", out, "'a'");
    EXPECT_EQ(out, QByteArray("Text = 'a'"));
}

TEST_F(FormsTest, CreatedFromItsFormTextTranslatedAndCustomisedBeforeTheRights)
{
    // A first form dumps itself; the dump, edited, becomes the customisation file.
    {
        auto first = create();
        ASSERT_TRUE(first);
        first->WriteFormXml();
    }
    const QByteArray dump = testsupport::readAll(settingsFile("AccessTestForm.xml"));
    ASSERT_TRUE(dump.contains("<Caption>Name</Caption>")) << dump.constData();
    EXPECT_FALSE(dump.contains("s3cret")) << "a secret reached the dump";
    EXPECT_FALSE(dump.contains("AdminPassword"));

    // The customisation moves and renames the label of the form.
    ASSERT_TRUE(testsupport::writeAll(settingsFile("custom.xml"),
                                      "<custom><AccessTestForm ID=\"1\"><ClassName>TAccessTestForm</ClassName>"
                                      "<lblName ID=\"2\"><Inherited/><ClassName>TXLabel</ClassName>"
                                      "<Caption>Full name</Caption><Left>40</Left></lblName>"
                                      "</AccessTestForm></custom>"));

    testsupport::ScriptedPrompts prompts;
    SpyManager spy;
    auto form = std::make_unique<TAccessTestForm>();
    form->setSecurityManager(&spy);
    ASSERT_TRUE(form->Initialize().ok());
    EXPECT_EQ(form->findChild<QLabel *>("lblName")->text(), "Full name");
    EXPECT_EQ(form->findChild<QLabel *>("lblName")->x(), 40);
    EXPECT_EQ(form->findChild<QCheckBox *>("chkOne")->text(), "First option");
    EXPECT_EQ(form->steps, (QStringList{"custom", "done"}));
    ASSERT_EQ(spy.calls.size(), 1);
    EXPECT_EQ(spy.calls[0].mid(1), (QStringList{"Tests", "TAccessTestForm", "*"}));
    EXPECT_EQ(spy.captionSeen, "Full name") << "rights were applied before the customisation";
    for (const auto &message : prompts.messages())
        ADD_FAILURE() << qPrintable(message.text);
}

TEST_F(FormsTest, ABrokenCustomisationFileIsReportedAndLeavesTheForm)
{
    ASSERT_TRUE(testsupport::writeAll(settingsFile("custom.xml"), "<AccessTestForm><lblName Caption=\"x\""));
    testsupport::ScriptedPrompts prompts;
    auto form = create();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->findChild<QLabel *>("lblName")->text(), "Name");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].text.contains("custom.xml"));
}

TEST_F(FormsTest, CustomCreationPassesTheStoredTextThroughTheReplacement)
{
    auto form = CreateCustomReplacing<TAccessTestForm>(nullptr, "'replace-me'", "'replaced'");
    ASSERT_TRUE(form.ok()) << qPrintable(form.error().toString());
    EXPECT_EQ((*form)->findChild<QLineEdit *>("edtSecond")->text(), "replaced");
}

TEST_F(FormsTest, EnterMovesTheFocusOnlyWhenTheSettingsAskForIt)
{
    auto form = create();
    ASSERT_TRUE(form);
    form->show();
    QApplication::setActiveWindow(form.get());
    auto *first = form->findChild<QLineEdit *>("edtFirst");
    auto *second = form->findChild<QLineEdit *>("edtSecond");
    for (bool enterAsTab : {true, false}) {
        gIniSetup.GenSys = enterAsTab ? (gIniSetup.GenSys | IniBits::Enter) : (gIniSetup.GenSys & ~IniBits::Enter);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), enterAsTab ? static_cast<QWidget *>(second) : first)
            << "Enter as Tab " << enterAsTab;
    }
}

TEST_F(FormsTest, CtrlClickRenamesACaptionInTheLanguageFile)
{
    auto form = create();
    ASSERT_TRUE(form);
    form->show();
    testsupport::ScriptedPrompts prompts;
    prompts.answerText(QStringLiteral("Surname"));
    auto *label = form->findChild<QLabel *>("lblName");
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(prompts.textPrompts().isEmpty()) << "a plain click must not ask";
    QTest::mouseClick(label, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(prompts.textPrompts(), QStringList{"lblName"});
    EXPECT_EQ(label->text(), "Surname");
    const QByteArray language = testsupport::readAll(m_dir.filePath("English.ini"));
    EXPECT_TRUE(language.contains("lblName=Surname")) << language.constData();
}

TEST_F(FormsTest, KeysOfTheFormEscCtrlAltXAndNotWithShift)
{
    auto form = create();
    ASSERT_TRUE(form);
    QFile::remove(settingsFile("AccessTestForm.xml"));
    form->show();
    auto *edit = form->findChild<QLineEdit *>("edtFirst");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(QFile::exists(settingsFile("AccessTestForm.xml")));
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(QFile::exists(settingsFile("AccessTestForm.xml")));

    // Esc closes the form only when it is shown modally.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    form->hide();
    QTimer::singleShot(0, [&] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_Escape); });
    EXPECT_EQ(form->exec(), QDialog::Rejected);
}

