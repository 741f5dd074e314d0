/*
 * Drives the print dialog of the optimisation report through its public calls and through
 * simulated mouse and keyboard input. The fixture writes a settings file and a sparse English
 * language file into a temporary folder, points the setup, ini and language paths there and loads
 * the language. dialog() then creates a form whose page range runs from 1 to the given layout
 * count, over a small test job the fixture holds. Prompts normally go to the fixture's scripted
 * service, which records messages and answers file requests; two helpers below replace it, one to
 * read real message boxes and one to note which report exists when a prompt comes. Modal runs are
 * driven from timers started before Execute, because the code after Execute runs only once the
 * dialog has closed.
 */
#include "report/reports/printottimizzanodbform.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/testing/testjobs.h"
#include "platform/reporting/printercatalogue.h"
#include "report/base/controlstates.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"
#include "report/reports/ottimizzaqr.h"
#include "testsupport/scriptedprompts.h"
#include "testsupport/testfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The seven section boxes, by object name. tick() sets all of them, so a list given to it is the
// whole set of ticked boxes.
const QStringList kBoxes = {"StRiepIniChk", "StLasUsedChk", "StRiepPzChk", "StRiepCutPlanChk",
                            "StLasChk", "StSFPiecesChk", "StSheetFullChk"};

class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString folder = m_dir.path() + QLatin1Char('/');
        // Both files use CRLF line ends; the language file holds a YES entry and an empty message
        // section.
        testsupport::writeAll(folder + "velmora.ini", "[GenGen]\r\nLingua=English\r\n");
        testsupport::writeAll(folder + "English.ini", "[GLOBAL]\r\nYES=YES\r\n[Messaggi]\r\n");
        // The folder path keeps its trailing slash because file names are appended to it directly.
        // The ini, language and setup paths are all set before the language is loaded.
        SetIniPathSETUP(folder.toUtf8().constData());
        SetLangFile("English.ini");
        SetSetupPath(folder);
        LoadLanguage(QStringLiteral("English.ini"), true);
    }
    // Frees whatever language is loaded, whether from SetUp or from useExampleLanguage, so the
    // next test starts anew.
    void TearDown() override { FreeLanguage(); }

    FormPtr<TPrintOttimizzaNoDBForm> dialog(int layouts = 2)
    {
        auto created = CreateForm<TPrintOttimizzaNoDBForm>();
        // EXPECT is used rather than ASSERT because gtest's ASSERT works only in functions
        // returning void. On failure, null is returned and the callers' ASSERT_TRUE stops the
        // test.
        EXPECT_TRUE(created.ok()) << (created.ok() ? "" : qPrintable(created.error().toString()));
        if (!created.ok())
            return nullptr;
        auto form = std::move(*created);
        // The page limit is set first, then From and To get 1 and the layout count, so a fresh
        // dialog's range covers every layout.
        form->setMaxPage(layouts);
        form->findChild<QLineEdit *>("FromEdit")->setText("1");
        form->findChild<QLineEdit *>("ToEdit")->setText(QString::number(layouts));
        return form;
    }
    static void tick(QWidget *form, const QStringList &boxes)
    {
        // Every box is set, so a box not in the list is unticked whatever its state was.
        for (const QString &name : kBoxes)
            form->findChild<QAbstractButton *>(name)->setChecked(boxes.contains(name));
    }

    // Declared first so it is destroyed last, after the prompts and the job.
    QTemporaryDir m_dir;
    testsupport::ScriptedPrompts m_prompts;
    corlith::testjobs::ScopedJob m_job{corlith::testjobs::smallJob()};
};

} // namespace

TEST_F(PrintDialogTest, OptionWordsOfTheSectionBoxes)
{
    auto form = dialog();
    ASSERT_TRUE(form);
    struct Case { QStringList boxes; uint32_t word; };
    // The words add up: 8200 for the first pair plus 369 for the other five gives 8569 for all
    // seven. The 96 for StLasChk with StSFPiecesChk fits the 1 | 32 that
    // BoxesComeBackOnTheNextShow expects for StRiepPzChk with StLasChk, which puts StLasChk at 32
    // and StRiepPzChk at 1.
    const Case cases[] = {
        {{}, 0},
        {{"StRiepIniChk", "StLasUsedChk"}, 8200},
        {kBoxes, 8569},
        {{"StLasChk", "StSFPiecesChk"}, 96},
    };
    for (const Case &c : cases) {
        tick(form.get(), c.boxes);
        EXPECT_EQ(form->CheckedOptions(), c.word) << qPrintable(c.boxes.join('+'));
    }
}

TEST_F(PrintDialogTest, LayoutRangeRules)
{
    constexpr int kAll = std::numeric_limits<int>::max();
    struct Case { const char *name; bool layouts; QString from, to; int result, first, last; };
    // Without StLasChk the edits are not read, and the range is 1 to the largest int. With it,
    // empty edits still mean all layouts, while a reversed range, letters or a 0 return -1.
    const Case cases[] = {
        {"no layouts box ignores letters", false, "abc", "x", 0, 1, kAll},
        {"both empty", true, "", "", 0, 1, kAll},
        {"a range", true, "2", "3", 0, 2, 3},
        {"to before from", true, "3", "2", -1, 0, 0},
        {"letters", true, "x", "2", -1, 0, 0},
        {"zero", true, "0", "2", -1, 0, 0},
    };
    for (const Case &c : cases) {
        // A fresh dialog for each case, so one case's texts and ticks do not carry into the next.
        auto form = dialog();
        ASSERT_TRUE(form);
        tick(form.get(), c.layouts ? QStringList{"StLasChk"} : QStringList{});
        form->findChild<QLineEdit *>("FromEdit")->setText(c.from);
        form->findChild<QLineEdit *>("ToEdit")->setText(c.to);
        const qsizetype before = m_prompts.messages().size();
        // ApplyReportOptions is called only after PrepareReports returned 0, and the range is then
        // read from the report that ottimizzaQR gives.
        ASSERT_EQ(form->PrepareReports(), 0) << c.name;
        EXPECT_EQ(form->ApplyReportOptions(), c.result) << c.name;
        // Counted from the size before the call: a rejected case adds exactly one message and an
        // accepted one adds none.
        EXPECT_EQ(m_prompts.messages().size() - before, c.result == 0 ? 0 : 1) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(form->ottimizzaQR()->FirstLayout(), c.first) << c.name;
            EXPECT_EQ(form->ottimizzaQR()->LastLayout(), c.last) << c.name;
        }
    }
}

namespace {

// Answers the real message boxes as a user reading them would, noting each one once.
class MessageBoxReader {
public:
    // The prompt service in place is swapped out and kept in m_previous, and the destructor puts
    // it back.
    MessageBoxReader() : m_previous(sys::setPromptService(nullptr))
    {
        m_timer.setInterval(10);
        // Polled every 10 ms: while a modal box runs its own event loop, the timer still fires
        // from there.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // m_last holds the box already read. Accept is queued, so the same box can still be
            // the active modal widget at the next tick; the QPointer turns null once that box is
            // deleted.
            if (!box || box == m_last)
                return;
            m_last = box;
            texts << box->text();
            // Queued, so the box closes from the event loop after this slot returns rather than
            // inside it.
            QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
        });
        m_timer.start();
    }
    ~MessageBoxReader() { sys::setPromptService(std::move(m_previous)); }
    QStringList texts;

private:
    std::unique_ptr<sys::PromptService> m_previous;
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};

void typeInto(QLineEdit *edit, const QString &text)
{
    // The click gives the edit the focus, and Ctrl+A selects its text so the typed text replaces
    // it instead of being added to it.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// The example settings' language file in place of the fixture's.
bool useExampleLanguage(const char *language)
{
    // QFile::copy does not overwrite an existing file, hence the remove first. The copy keeps the
    // fixture's file name, so SetLangFile and the reload need no other name.
    QFile::remove(GetSetupPath() + "English.ini");
    if (!QFile::copy(testsupport::sourcePath(QStringLiteral("examples/settings/Lingue/") + language),
                     GetSetupPath() + "English.ini"))
        return false;
    // The loaded language is freed before the same name is loaded again.
    FreeLanguage();
    SetLangFile("English.ini");
    return LoadLanguage(QStringLiteral("English.ini"), true);
}

bool showAndWait(QWidget *form)
{
    form->show();
    form->activateWindow();
    // Returns false when the window does not become active within QTest's default wait. The
    // keyboard tests need an active window for the focus to move.
    return QTest::qWaitForWindowActive(form);
}

} // namespace

TEST_F(PrintDialogTest, APageBeyondTheLayoutsShowsOneMessageAndTheFocusStaysThere)
{
    auto form = dialog(2);
    ASSERT_TRUE(form);
    ASSERT_TRUE(showAndWait(form.get()));
    MessageBoxReader boxes;
    auto *to = form->findChild<QLineEdit *>("ToEdit");
    // 9 lies past the two layouts set by dialog(2).
    typeInto(to, "9");
    QTest::keyClick(to, Qt::Key_Tab);
    // The short wait lets the queued accept close the box and the focus return.
    QTest::qWait(50);
    // The box takes the focus and gives it back: that is no second leaving of an edit.
    EXPECT_EQ(boxes.texts, QStringList{"?MSG_INPUT_ERR."});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == to; })) << "the focus went back to ToEdit";
    // A click on Print is a leaving too: the message again, and nothing printed.
    QTest::mouseClick(form->findChild<QAbstractButton *>("PrintBtn"), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(form->isVisible());
    // No file name was asked for, so printing never began.
    EXPECT_TRUE(m_prompts.fileRequests().isEmpty());
    // Mended, the next Tab moves on without a word.
    typeInto(to, "2");
    QTest::keyClick(to, Qt::Key_Tab);
    QTest::qWait(50);
    EXPECT_EQ(boxes.texts.size(), 2);
    // SetupBtn follows ToEdit in the tab order, as the walk in the next test also shows.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "SetupBtn");
}

TEST_F(PrintDialogTest, TheKeyboardWalksTheDialogTopDownAndEnterOnPrintPrints)
{
    auto form = dialog(2);
    ASSERT_TRUE(form);
    // The PDF printer is made current so that printing writes a file, whose name the scripted
    // prompts answer with keys.pdf.
    reporting::PrinterCatalogue::instance().setCurrentIndex(
        reporting::PrinterCatalogue::instance().indexOf(reporting::PrinterCatalogue::pdfPrinterName()));
    const QString pdf = m_dir.filePath("keys.pdf");
    m_prompts.answerFile(pdf);
    QStringList walked;
    // A zero delay makes this run inside the modal loop of Execute below. An ASSERT in it only
    // leaves the lambda.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        walked << QApplication::focusWidget()->objectName();
        // Space ticks the first box; Enter in a box moves on, as the settings ask.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // StRiepIniChk never enters the list: Tab reaches it, Space ticks it and Return moves on,
        // and only then is the focus noted.
        walked << QApplication::focusWidget()->objectName();
        // The walk stops at 16 steps in case the tab order never reaches PrintBtn.
        while (walked.size() < 16 && walked.last() != "PrintBtn") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // The Enter bit is set only around Execute and cleared afterwards, because gIniSetup is shared
    // by every test in the process.
    gIniSetup.GenSys |= IniBits::Enter;
    const int result = form->Execute(nullptr, nullptr);
    gIniSetup.GenSys &= ~IniBits::Enter;
    EXPECT_EQ(walked.join(',').toStdString(),
              "PrinterList,StLasUsedChk,StRiepPzChk,StRiepCutPlanChk,StLasChk,StSFPiecesChk,StSheetFullChk,FromEdit,"
              "ToEdit,SetupBtn,PrintBtn");
    // mrOk together with a PDF on disk shows that Enter on PrintBtn printed and ended Execute.
    EXPECT_EQ(result, components::mrOk);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(PrintDialogTest, TheBoxesAreWrittenToVelmoraIniAndTheOtherLinesKeptByteForByte)
{
    // The existing file has a comment line, a blank line and a value with blanks around it, so a
    // save that rewrote such lines would change the bytes.
    const QByteArray before = "; settings\r\n[GenGen]\r\nLingua=English\r\n\r\n[Other]\r\n  Key = odd value \r\n";
    testsupport::writeAll(GetSetupPath() + "velmora.ini", before);
    SetIniPathSETUP(GetSetupPath().toUtf8().constData()); // read the file anew
    // run() opens a dialog, optionally records the boxes ticked on opening, clicks the listed
    // boxes and leaves with Escape. The form lives only for the call, and the recording comes
    // before the clicks.
    auto run = [&](const QStringList &clicks, QStringList *checked) {
        auto form = dialog(2);
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            for (const QString &name : kBoxes) {
                if (checked && form->findChild<QAbstractButton *>(name)->isChecked())
                    *checked << name;
            }
            for (const QString &name : clicks) {
                auto *box = form->findChild<QAbstractButton *>(name);
                // Each box is clicked 8 px from its left edge, at half its height.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        return form->Execute(nullptr, nullptr);
    };
    EXPECT_EQ(run({"StRiepPzChk", "StLasChk"}, nullptr), components::mrCancel);
    const QByteArray saved = testsupport::readAll(GetSetupPath() + "velmora.ini");
    // Escape cancels, yet the states are still saved. The new section is appended after the old
    // text, whose bytes stay as they were, with TRUE for the two clicked boxes and FALSE for the
    // rest.
    EXPECT_EQ(saved.toStdString(),
              (before + "[PrintOttimizzaNoDBForm]\r\nSelRowsRB=TRUE\r\nAllRowsRB=FALSE\r\nSplitCB=FALSE\r\n"
                        "StRiepIniChk=FALSE\r\nStLasUsedChk=FALSE\r\nStRiepPzChk=TRUE\r\nStRiepCutPlanChk=FALSE\r\n"
                        "StLasChk=TRUE\r\nStSFPiecesChk=FALSE\r\nStSheetFullChk=FALSE\r\n")
                  .toStdString());
    // The next run shows them ticked; closed unchanged, it leaves the file as it was.
    QStringList checked;
    EXPECT_EQ(run({}, &checked), components::mrCancel);
    EXPECT_EQ(checked, (QStringList{"StRiepPzChk", "StLasChk"}));
    EXPECT_EQ(testsupport::readAll(GetSetupPath() + "velmora.ini"), saved);
}

namespace {

// What a user sees of a shown dialog: the visible controls that show a text or take input.
QList<QWidget *> visibleControls(QWidget *form)
{
    // Only buttons, labels, line edits and combo boxes count, and only the visible ones.
    QList<QWidget *> shown;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w)
            || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w);
        // Widgets whose parent is a combo box are left out, so a combo's own inner parts are not
        // counted beside it.
        if (control && w->isVisible() && !qobject_cast<QComboBox *>(w->parentWidget()))
            shown << w;
    }
    return shown;
}

} // namespace

TEST_F(PrintDialogTest, EveryTextFitsAndNoControlCoversAnotherInBothLanguages)
{
    for (const char *language : {"English.ini", "Italiano.ini"}) {
        ASSERT_TRUE(useExampleLanguage(language));
        auto form = dialog(2);
        ASSERT_TRUE(form);
        ASSERT_TRUE(showAndWait(form.get()));
        const QRect area = form->screen()->availableGeometry();
        // The dialog must open centred on its screen's available area, within 10 pixels measured
        // as a Manhattan distance.
        EXPECT_LE((form->geometry().center() - area.center()).manhattanLength(), 10) << language;
        const QList<QWidget *> shown = visibleControls(form.get());
        // At least 15 controls, so a form that shows almost nothing cannot pass the checks below.
        ASSERT_GE(shown.size(), 15) << language;
        for (QWidget *w : shown) {
            // Each rectangle is mapped to form coordinates so that controls under different
            // parents compare on one grid.
            const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(form->rect().contains(r)) << language << " " << qPrintable(w->objectName());
            // A push button's own size hint has a minimum width; its text is what must fit.
            auto *push = qobject_cast<QPushButton *>(w);
            const int needed = push ? push->fontMetrics().horizontalAdvance(push->text()) + 8
                                    : w->sizeHint().width();
            // Edits and combos take no part in the width check; every other control must be at
            // least as wide as its text needs.
            if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w)) {
                EXPECT_LE(needed, w->width()) << language << " text cut: " << qPrintable(w->objectName());
            }
            for (QWidget *other : shown) {
                const QRect o(other->mapTo(form.get(), QPoint(0, 0)), other->size());
                // A control may contain another, so ancestors and descendants are not counted as
                // covering each other.
                if (other != w && !w->isAncestorOf(other) && !other->isAncestorOf(w)) {
                    EXPECT_FALSE(r.intersects(o)) << language << " " << qPrintable(w->objectName()) << " covers "
                                                  << qPrintable(other->objectName());
                }
            }
        }
    }
}

TEST_F(PrintDialogTest, PrinterChoiceSavedThenCurrentThenSystem)
{
    auto &catalogue = reporting::PrinterCatalogue::instance();
    const QString pdf = reporting::PrinterCatalogue::pdfPrinterName();
    // A saved name is found ignoring case and as a part of a longer name.
    testsupport::writeAll(GetSetupPath() + "velmora.ini",
                          "[GenGen]\r\nLingua=English\r\n[PrintOttimizzaNoDBForm]\r\nPrinter=pdf\r\n");
    auto form = dialog();
    ASSERT_TRUE(form);
    form->InitPrinterList();
    auto *list = form->findChild<QComboBox *>("PrinterList");
    // The saved "pdf" selects the PDF printer both in the list and in the catalogue.
    EXPECT_EQ(list->currentText(), pdf);
    EXPECT_EQ(catalogue.entry(-1)->name, pdf);
    // Nothing saved and no current printer: the system's current printer stays selected.
    testsupport::writeAll(GetSetupPath() + "velmora.ini", "[GenGen]\r\nLingua=English\r\n");
    auto other = dialog();
    other->InitPrinterList();
    // With no saved name, the list keeps the catalogue's current index. The second form is used
    // without a null check.
    EXPECT_EQ(other->findChild<QComboBox *>("PrinterList")->currentIndex(), catalogue.currentIndex());
}

TEST_F(PrintDialogTest, HidingWithoutASettingsFolderShowsTheErrorAndDoesNotThrow)
{
    auto form = dialog();
    ASSERT_TRUE(form);
    form->show();
    // A folder that does not exist, so the save made when hiding cannot write velmora.ini.
    const QString missing = m_dir.filePath("missing/");
    SetIniPathSETUP(missing.toUtf8().constData());
    SetSetupPath(missing);
    const qsizetype before = m_prompts.messages().size();
    // The failure comes out as one message naming the file, not as an exception.
    EXPECT_NO_THROW(form->hide());
    ASSERT_EQ(m_prompts.messages().size(), before + 1);
    EXPECT_TRUE(m_prompts.messages().last().text.contains("velmora.ini")) << qPrintable(m_prompts.messages().last().text);
    // The paths are put back so TearDown and the form's destruction use the real folder.
    SetIniPathSETUP((m_dir.path() + QLatin1Char('/')).toUtf8().constData());
    SetSetupPath(m_dir.path() + QLatin1Char('/'));
}

TEST_F(PrintDialogTest, BoxesComeBackOnTheNextShow)
{
    {
        auto form = dialog();
        ASSERT_TRUE(form);
        tick(form.get(), {"StRiepPzChk", "StLasChk"});
        // FormHide saves the ticks, and the form is destroyed at the end of the block, so the next
        // one starts anew.
        form->FormHide(form.get());
    }
    auto form = dialog();
    // The boxes are cleared first, so only LoadControlStates can tick them again; 1 | 32 are
    // StRiepPzChk and StLasChk.
    tick(form.get(), {});
    LoadControlStates(form.get(), form->objectName());
    EXPECT_EQ(form->CheckedOptions(), 1u | 32u);
}

namespace {

// Answers every prompt and notes the report of the click in progress at that moment.
class WatchingPrompts : public sys::PromptService {
public:
    WatchingPrompts(TPrintOttimizzaNoDBForm &form, QString file) : m_form(form), m_file(std::move(file)) {}
    sys::PromptButton message(const sys::PromptRequest &request) override
    {
        // Notes the report that exists when each message comes; the QPointer turns null once that
        // report is deleted.
        seen = m_form.ottimizzaQR();
        messages << request.text;
        return sys::PromptButton::Ok;
    }
    QString openFileName(const sys::FileRequest &) override { return {}; }
    QString saveFileName(const sys::FileRequest &) override
    {
        // Being asked for a file while a report exists shows the question comes during printing,
        // not before the report is built.
        seen = m_form.ottimizzaQR();
        askedWithAReport = seen;
        return m_file;
    }
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override { return {}; }

    QPointer<TOttimizzaQR> seen;
    bool askedWithAReport = false;
    QStringList messages;

private:
    TPrintOttimizzaNoDBForm &m_form;
    QString m_file;
};

} // namespace

TEST_F(PrintDialogTest, BothReportsAreFreedAfterPrintPreviewAndARejectedRange)
{
    auto form = dialog();
    ASSERT_TRUE(form);
    form->show();
    reporting::PrinterCatalogue::instance().setCurrentIndex(
        reporting::PrinterCatalogue::instance().indexOf(reporting::PrinterCatalogue::pdfPrinterName()));
    const QString pdf = m_dir.filePath("out.pdf");
    auto owned = std::make_unique<WatchingPrompts>(*form, pdf);
    WatchingPrompts &prompts = *owned;
    // The old service is kept and put back at the end of the test.
    auto previous = sys::setPromptService(std::move(owned));
    tick(form.get(), {"StRiepIniChk"});

    auto *print = form->findChild<QAbstractButton *>("PrintBtn");
    QTest::mouseClick(print, Qt::LeftButton);
    // The click prints to the PDF at once: the file exists as soon as the click returns.
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(prompts.askedWithAReport) << "the file was not asked for while the report printed";
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    // seen was set during printing, so its being null now means the report object was deleted, not
    // just cleared from the form.
    EXPECT_TRUE(prompts.seen.isNull()) << "the report outlived the click";
    EXPECT_TRUE(print->isEnabled());

    // The preview runs modally; close it as a user would, noting the report it shows.
    QPointer<TOttimizzaQR> previewed;
    bool shown = false;
    QTimer closer;
    // Polled every 20 ms. The first modal widget seen is the preview, and the report it shows is
    // noted before the preview is closed.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            previewed = form->ottimizzaQR();
            shown = previewed;
            modal->close();
        }
    });
    closer.start(20);
    QTest::mouseClick(form->findChild<QAbstractButton *>("PreviewBtn"), Qt::LeftButton);
    closer.stop();
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    EXPECT_TRUE(previewed.isNull());

    tick(form.get(), {"StLasChk"});
    form->findChild<QLineEdit *>("FromEdit")->setText("3");
    form->findChild<QLineEdit *>("ToEdit")->setText("2");
    prompts.messages.clear();
    QTest::mouseClick(print, Qt::LeftButton);
    // A range of 3 to 2 with StLasChk ticked is rejected with one message.
    ASSERT_EQ(prompts.messages.size(), 1) << "a rejected range says so";
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    EXPECT_TRUE(prompts.seen.isNull()) << "a rejected range prints nothing and frees the reports";
    sys::setPromptService(std::move(previous));
}

TEST_F(PrintDialogTest, AJobWithoutLayoutsPrintsItsOtherSections)
{
    corlith::JobData data = corlith::testjobs::smallJob();
    data.layouts.clear();
    corlith::testjobs::ScopedJob job(data);
    // dialog(0) gives a page limit of 0 and a range of 1 to 0.
    auto form = dialog(0);
    ASSERT_TRUE(form);
    form->show();
    reporting::PrinterCatalogue::instance().setCurrentIndex(
        reporting::PrinterCatalogue::instance().indexOf(reporting::PrinterCatalogue::pdfPrinterName()));
    // Every box, the layout ones too: what a job without layouts has is printed.
    tick(form.get(), kBoxes);
    const QString pdf = m_dir.filePath("nolayouts.pdf");
    m_prompts.answerFile(pdf);
    QTest::mouseClick(form->findChild<QAbstractButton *>("PrintBtn"), Qt::LeftButton);
    EXPECT_TRUE(m_prompts.messages().isEmpty()) << qPrintable(m_prompts.messages().value(0).text);
    ASSERT_TRUE(QFile::exists(pdf));
    // When the tool gives no text, the section check is skipped and the file's existence is the
    // only proof.
    const QString text = testsupport::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.isEmpty()) {
        for (const QString &section : {QStringLiteral("ELENCO FORMATI LASTRA"), QStringLiteral("ELENCO PEZZI AL TAGLIO")})
            EXPECT_TRUE(text.contains(QLatin1Char('?') + section)) << section.toStdString();
    }
}

TEST_F(PrintDialogTest, AJobWithoutLayoutsSaysThereIsNothingToPrint)
{
    corlith::JobData data = corlith::testjobs::smallJob();
    data.layouts.clear();
    corlith::testjobs::ScopedJob job(data);
    auto form = dialog(0);
    ASSERT_TRUE(form);
    ASSERT_TRUE(showAndWait(form.get()));
    // Only the layout sections: nothing a job without layouts can print.
    tick(form.get(), {"StLasChk", "StSFPiecesChk", "StSheetFullChk"});
    QTest::mouseClick(form->findChild<QAbstractButton *>("PrintBtn"), Qt::LeftButton);
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages()[0].text.contains("nothing to print"));
    // The rejected print leaves no report behind.
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    // Both example languages have the text.
    for (const char *language : {"English.ini", "Italiano.ini"}) {
        ASSERT_TRUE(useExampleLanguage(language));
        auto translated = dialog(0);
        tick(translated.get(), {"StLasChk"});
        QTest::mouseClick(translated->findChild<QAbstractButton *>("PrintBtn"), Qt::LeftButton);
        EXPECT_FALSE(m_prompts.messages().last().text.startsWith(u'?')) << qPrintable(m_prompts.messages().last().text);
    }
    // One message from the fixture's language and one from each example language make 3.
    ASSERT_EQ(m_prompts.messages().size(), 3);
    // Leaving the edits does not trap the focus there.
    auto *from = form->findChild<QLineEdit *>("FromEdit");
    QTest::mouseClick(from, Qt::LeftButton);
    QTest::keyClick(from, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Leaving FromEdit and then ToEdit, whose range is 1 to 0, adds no message, and two Tabs reach
    // SetupBtn.
    EXPECT_EQ(m_prompts.messages().size(), 3);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "SetupBtn");
}
