/*
 * Exercises the creation and behaviour of language forms through TAccessTestForm. The fixture
 * writes a settings file whose language path is a temporary folder, writes an English language
 * file there and loads that language. It also saves the global GenSys bits that several tests
 * change and restores them afterwards. Forms come from CreateForm, or from Initialize when a
 * security manager must be set first; SpyManager takes that manager's place and records each call.
 * ScriptedPrompts objects collect message boxes and text prompts so that tests can check what was
 * shown and asked.
 */
#include "accesstestform.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/system/commandline.h"
#include "report/base/controlstates.h"
#include "report/base/messages.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"
#include "report/base/xcomponents.h"
#include "testsupport/scriptedprompts.h"
#include "testsupport/testfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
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
        // Components are registered before any form text is read. The language path written into
        // the settings file is the temporary folder, so English.ini is found there.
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
        // GenSys is global and the Enter tests flip its bits, so it is saved here and put back in
        // TearDown.
        m_savedGenSys = gIniSetup.GenSys;
    }
    void TearDown() override
    {
        gIniSetup.GenSys = m_savedGenSys;
        FreeLanguage();
    }
    QString settingsFile(const QString &name) const { return GetProgramFilePath(name); }

    // Returns nullptr on failure after reporting the error text, which is why callers ASSERT_TRUE
    // on the result.
    FormPtr<TAccessTestForm> create()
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
    // The label text is taken at the moment rights are applied, so a test can tell whether the
    // customisation was already in place.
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
    // Every extension is dropped regardless of case: run.exe.exe gives run, and a name without a
    // dot is kept whole, hyphen included.
    EXPECT_EQ(ProgramNameOf("/opt/velmora/OPTIMA.EXE"), "OPTIMA");
    EXPECT_EQ(ProgramNameOf("C:/x/run.exe.exe"), "run");
    EXPECT_EQ(ProgramNameOf("/usr/bin/pranzel-host"), "pranzel-host");
}

TEST(FormNames, ReplaceFormValueChangesOnlyAssignedValues)
{
    TXForm form;
    QByteArray out;
    // Only the two occurrences that follow a spaced equals sign change; the one written straight
    // after Hint= stays 'a'.
    form.ReplaceFormValue("Text = 'a'\nHint='a' = 'a'", "'a'", out, "'b'");
    EXPECT_EQ(out, QByteArray("Text = 'b'\nHint='a' = 'b'"));
    // Replacing a value with itself leaves the text as it was.
    form.ReplaceFormValue("Text = 'a'", "'a'", out, "'a'");
    EXPECT_EQ(out, QByteArray("Text = 'a'"));
}

TEST_F(FormsTest, CreatedFromItsFormTextTranslatedAndCustomisedBeforeTheRights)
{
    // A first form dumps itself; the dump, edited, becomes the customisation file.
    {
        auto first = create();
        ASSERT_TRUE(first);
        // The inner scope destroys the first form before its dump is read.
        first->WriteFormXml();
    }
    const QByteArray dump = testsupport::readAll(settingsFile("AccessTestForm.xml"));
    ASSERT_TRUE(dump.contains("<Caption>Name</Caption>")) << dump.constData();
    // The dump must carry neither the AdminPassword property nor its value.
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
    // The manager must be set before Initialize, because rights are applied during it; that is why
    // make_unique is used here instead of CreateForm.
    form->setSecurityManager(&spy);
    ASSERT_TRUE(form->Initialize().ok());
    EXPECT_EQ(form->findChild<QLabel *>("lblName")->text(), "Full name");
    EXPECT_EQ(form->findChild<QLabel *>("lblName")->x(), 40);
    EXPECT_EQ(form->findChild<QCheckBox *>("chkOne")->text(), "First option");
    // The hooks ran in this order: customisation first, then creation done.
    EXPECT_EQ(form->steps, (QStringList{"custom", "done"}));
    ASSERT_EQ(spy.calls.size(), 1);
    // mid(1) skips the program name, which depends on the test executable.
    EXPECT_EQ(spy.calls[0].mid(1), (QStringList{"Tests", "TAccessTestForm", "*"}));
    // Seeing Full name proves the customisation was already loaded when the rights call came.
    EXPECT_EQ(spy.captionSeen, "Full name") << "rights were applied before the customisation";
    for (const auto &message : prompts.messages())
        ADD_FAILURE() << qPrintable(message.text);
}

TEST_F(FormsTest, ABrokenCustomisationFileIsReportedAndLeavesTheForm)
{
    // The unterminated tag makes the file unreadable: one message naming custom.xml is shown, and
    // the label keeps its translated caption.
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
    // The placeholder 'replace-me' in the stored form text is swapped for 'replaced' before the
    // form is built, and edtSecond then shows that text.
    auto form = CreateCustomReplacing<TAccessTestForm>(nullptr, "'replace-me'", "'replaced'");
    ASSERT_TRUE(form.ok()) << qPrintable(form.error().toString());
    EXPECT_EQ((*form)->findChild<QLineEdit *>("edtSecond")->text(), "replaced");
}

TEST_F(FormsTest, EnterMovesTheFocusOnlyWhenTheSettingsAskForIt)
{
    auto form = create();
    ASSERT_TRUE(form);
    form->show();
    // The form is made the active window so that focus changes and key events reach its widgets
    // under QTest.
    QApplication::setActiveWindow(form.get());
    auto *first = form->findChild<QLineEdit *>("edtFirst");
    auto *second = form->findChild<QLineEdit *>("edtSecond");
    for (bool enterAsTab : {true, false}) {
        // Only the Enter bit is toggled. Return then moves focus to edtSecond when the bit is set,
        // and leaves it on edtFirst when it is not.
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
    // A plain click must not open the prompt. The Ctrl click asks for the control named lblName,
    // and the answer goes both to the label and to English.ini.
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
    // The dump is removed first, so its appearance can only come from the key press.
    QFile::remove(settingsFile("AccessTestForm.xml"));
    form->show();
    auto *edit = form->findChild<QLineEdit *>("edtFirst");
    edit->setFocus();
    // With Shift added, the shortcut does nothing.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(QFile::exists(settingsFile("AccessTestForm.xml")));
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(QFile::exists(settingsFile("AccessTestForm.xml")));

    // Esc closes the form only when it is shown modally.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    form->hide();
    // The Escape is posted with a zero timer so that it arrives once exec runs its modal loop;
    // exec then returns mrCancel.
    QTimer::singleShot(0, [&] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_Escape); });
    EXPECT_EQ(form->exec(), components::mrCancel);
}


TEST_F(FormsTest, ADumpThatCannotBeWrittenIsShownAndTheFormStaysUsable)
{
    auto form = create();
    ASSERT_TRUE(form);
    // A folder where the dump file belongs: the save fails.
    ASSERT_TRUE(QDir().mkpath(settingsFile("AccessTestForm.xml")));
    form->show();
    QApplication::setActiveWindow(form.get());
    auto *edit = form->findChild<QLineEdit *>("edtFirst");
    edit->setFocus();
    testsupport::ScriptedPrompts prompts;
    // One Error prompt mentioning Cannot write is expected, and the form stays shown.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].kind, sys::PromptKind::Error);
    EXPECT_TRUE(prompts.messages()[0].text.contains("Cannot write")) << qPrintable(prompts.messages()[0].text);
    EXPECT_TRUE(form->isVisible());

    // Still usable: the same keys write the dump once the folder is gone.
    ASSERT_TRUE(QDir(settingsFile("AccessTestForm.xml")).removeRecursively());
    // Once the folder is gone, the same keys write a file and add no second message.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(QFileInfo(settingsFile("AccessTestForm.xml")).isFile());
    EXPECT_EQ(prompts.messages().size(), 1);
}

TEST_F(FormsTest, AfterDestroyOfADescendantRunsBeforeDestruction)
{
    // The list is static and shared by all forms, so it is emptied before the check.
    TAccessTestForm::destroyed().clear();
    auto form = create();
    ASSERT_TRUE(form);
    // reset destroys the form; by then AfterDestroy has recorded its object name.
    form.reset();
    EXPECT_EQ(TAccessTestForm::destroyed(), QStringList{"AccessTestForm"});
}

namespace {

// A grid that counts the Enter keys it receives.
class CountingGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    int enters = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return is counted before the grid handles it, so the count shows whether the key was
        // passed on.
        if (event->key() == Qt::Key_Return)
            ++enters;
        QTableWidget::keyPressEvent(event);
    }
};

} // namespace

TEST_F(FormsTest, EnterInAGridMovesOneCellAndTheKeyGoesOnToTheGrid)
{
    // Set before creation, so the form is built with Enter acting as Tab.
    gIniSetup.GenSys |= IniBits::Enter;
    auto form = create();
    ASSERT_TRUE(form);
    auto *grid = new CountingGrid(2, 3, form.get());
    grid->setGeometry(220, 72, 70, 100);
    form->show();
    QApplication::setActiveWindow(form.get());
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    // From cell (0,1), Return moves to (0,2) and the grid still receives the key. The next Return
    // wraps from the last column to (1,0).
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_EQ(grid->enters, 1) << "the key goes on to the grid";
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 1) << "from the last column to the next row";
    EXPECT_EQ(grid->currentColumn(), 0);

    // With a cell editor open the edit is kept and the grid moves on.
    grid->setItem(1, 0, new QTableWidgetItem());
    grid->editItem(grid->item(1, 0));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, "abc");
    // The typed abc is committed to (1,0), and the current cell moves to (1,1).
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(grid->item(1, 0)->text(), "abc");

    // In the last cell the focus leaves the grid and the key stops there.
    grid->setCurrentCell(1, 2);
    grid->setFocus();
    const int before = grid->enters;
    // From the last cell (1,2), focus leaves the grid and the grid does not receive the key.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->enters, before);
}

TEST_F(FormsTest, AFailedTranslationShowsMessageTwelveAndClosesTheForm)
{
    // Lookups of texts the language file lacks go to captions.ini, which cannot be written.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("captions.ini")));
    // The -itaini switch is set only while the form is created and is cleared right after, so
    // later tests do not see it.
    SetHostCommandLine({QStringLiteral("/opt/velmora/host"), QStringLiteral("-itaini")});
    testsupport::ScriptedPrompts prompts;
    auto form = create();
    SetHostCommandLine({});
    ASSERT_TRUE(form);
    ASSERT_EQ(prompts.messages().size(), 1);
    // Exactly one message is shown, the text of error 12, and the form is left closing and hidden.
    EXPECT_EQ(prompts.messages()[0].text, MsgErrorText(12, -1));
    EXPECT_TRUE(form->closing());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormsTest, CtrlClickEditsTheCaptionOfAPlainGroupBoxOnly)
{
    auto form = create();
    ASSERT_TRUE(form);
    form->show();
    testsupport::ScriptedPrompts prompts;
    prompts.answerText(QStringLiteral("Choices"));
    auto *radioGroup = form->findChild<QWidget *>("rgKind");
    ASSERT_NE(radioGroup, nullptr);
    // The clicks land at points inside each box. The radio group yields no prompt, while the plain
    // group box prompts with its own name.
    QTest::mouseClick(radioGroup, Qt::LeftButton, Qt::ControlModifier, QPoint(190, 30));
    EXPECT_TRUE(prompts.textPrompts().isEmpty()) << "a radio group is no plain group box";
    auto *group = form->findChild<QWidget *>("grpOptions");
    QTest::mouseClick(group, Qt::LeftButton, Qt::ControlModifier, QPoint(190, 50));
    EXPECT_EQ(prompts.textPrompts(), QStringList{"grpOptions"});
}

TEST_F(FormsTest, AFormAsWideAsTheWorkAreaIsMaximisedUnlessItStaysOnTop)
{
    for (bool onTop : {false, true}) {
        auto form = create();
        ASSERT_TRUE(form);
        if (onTop)
            form->setWindowFlag(Qt::WindowStaysOnTopHint);
        const QRect area = form->screen()->availableGeometry();
        // 20 pixels wider than the available area: the form is maximised and placed at the area's
        // top-left unless it stays on top.
        form->resize(area.width() + 20, 200);
        form->show();
        EXPECT_EQ(form->isMaximized(), !onTop) << "stay on top " << onTop;
        if (!onTop) {
            EXPECT_EQ(form->pos(), area.topLeft());
        }
    }
}
