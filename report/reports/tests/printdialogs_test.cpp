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
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

const QStringList kBoxes = {"StRiepIniChk", "StLasUsedChk", "StRiepPzChk", "StRiepCutPlanChk",
                            "StLasChk", "StSFPiecesChk", "StSheetFullChk"};

class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString folder = m_dir.path() + QLatin1Char('/');
        testsupport::writeAll(folder + "velmora.ini", "[GenGen]\r\nLingua=English\r\n");
        testsupport::writeAll(folder + "English.ini", "[GLOBAL]\r\nYES=YES\r\n[Messaggi]\r\n");
        SetIniPathSETUP(folder.toUtf8().constData());
        SetLangFile("English.ini");
        SetSetupPath(folder);
        LoadLanguage(QStringLiteral("English.ini"), true);
    }
    void TearDown() override { FreeLanguage(); }

    FormPtr<TPrintOttimizzaNoDBForm> dialog(int layouts = 2)
    {
        auto created = CreateForm<TPrintOttimizzaNoDBForm>();
        EXPECT_TRUE(created.ok()) << (created.ok() ? "" : qPrintable(created.error().toString()));
        if (!created.ok())
            return nullptr;
        auto form = std::move(*created);
        form->setMaxPage(layouts);
        form->findChild<QLineEdit *>("FromEdit")->setText("1");
        form->findChild<QLineEdit *>("ToEdit")->setText(QString::number(layouts));
        return form;
    }
    static void tick(QWidget *form, const QStringList &boxes)
    {
        for (const QString &name : kBoxes)
            form->findChild<QAbstractButton *>(name)->setChecked(boxes.contains(name));
    }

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
    const Case cases[] = {
        {"no layouts box ignores letters", false, "abc", "x", 0, 1, kAll},
        {"both empty", true, "", "", 0, 1, kAll},
        {"a range", true, "2", "3", 0, 2, 3},
        {"to before from", true, "3", "2", -1, 0, 0},
        {"letters", true, "x", "2", -1, 0, 0},
        {"zero", true, "0", "2", -1, 0, 0},
    };
    for (const Case &c : cases) {
        auto form = dialog();
        ASSERT_TRUE(form);
        tick(form.get(), c.layouts ? QStringList{"StLasChk"} : QStringList{});
        form->findChild<QLineEdit *>("FromEdit")->setText(c.from);
        form->findChild<QLineEdit *>("ToEdit")->setText(c.to);
        const qsizetype before = m_prompts.messages().size();
        ASSERT_EQ(form->PrepareReports(), 0) << c.name;
        EXPECT_EQ(form->ApplyReportOptions(), c.result) << c.name;
        EXPECT_EQ(m_prompts.messages().size() - before, c.result == 0 ? 0 : 1) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(form->ottimizzaQR()->FirstLayout(), c.first) << c.name;
            EXPECT_EQ(form->ottimizzaQR()->LastLayout(), c.last) << c.name;
        }
    }
}

TEST_F(PrintDialogTest, LeavingAnEditOutsideTheLayoutsShowsTheInputError)
{
    auto form = dialog(2);
    ASSERT_TRUE(form);
    auto *to = form->findChild<QLineEdit *>("ToEdit");
    to->setText("9");
    form->FromEditExit(to);
    ASSERT_EQ(m_prompts.messages().size(), 1);
    to->setText("2");
    form->FromEditExit(to);
    EXPECT_EQ(m_prompts.messages().size(), 1) << "a good range says nothing";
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
    EXPECT_EQ(list->currentText(), pdf);
    EXPECT_EQ(catalogue.entry(-1)->name, pdf);
    // Nothing saved and no current printer: the system's current printer stays selected.
    testsupport::writeAll(GetSetupPath() + "velmora.ini", "[GenGen]\r\nLingua=English\r\n");
    auto other = dialog();
    other->InitPrinterList();
    EXPECT_EQ(other->findChild<QComboBox *>("PrinterList")->currentIndex(), catalogue.currentIndex());
}

TEST_F(PrintDialogTest, HidingWithoutASettingsFolderShowsTheErrorAndDoesNotThrow)
{
    auto form = dialog();
    ASSERT_TRUE(form);
    form->show();
    const QString missing = m_dir.filePath("missing/");
    SetIniPathSETUP(missing.toUtf8().constData());
    SetSetupPath(missing);
    const qsizetype before = m_prompts.messages().size();
    EXPECT_NO_THROW(form->hide());
    ASSERT_EQ(m_prompts.messages().size(), before + 1);
    EXPECT_TRUE(m_prompts.messages().last().text.contains("velmora.ini")) << qPrintable(m_prompts.messages().last().text);
    SetIniPathSETUP((m_dir.path() + QLatin1Char('/')).toUtf8().constData());
    SetSetupPath(m_dir.path() + QLatin1Char('/'));
}

TEST_F(PrintDialogTest, BoxesComeBackOnTheNextShow)
{
    {
        auto form = dialog();
        ASSERT_TRUE(form);
        tick(form.get(), {"StRiepPzChk", "StLasChk"});
        form->FormHide(form.get());
    }
    auto form = dialog();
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
        seen = m_form.ottimizzaQR();
        messages << request.text;
        return sys::PromptButton::Ok;
    }
    QString openFileName(const sys::FileRequest &) override { return {}; }
    QString saveFileName(const sys::FileRequest &) override
    {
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
    auto previous = sys::setPromptService(std::move(owned));
    tick(form.get(), {"StRiepIniChk"});

    auto *print = form->findChild<QAbstractButton *>("PrintBtn");
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(prompts.askedWithAReport) << "the file was not asked for while the report printed";
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    EXPECT_TRUE(prompts.seen.isNull()) << "the report outlived the click";
    EXPECT_TRUE(print->isEnabled());

    // The preview runs modally; close it as a user would, noting the report it shows.
    QPointer<TOttimizzaQR> previewed;
    bool shown = false;
    QTimer closer;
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
    // Only the layout sections: nothing a job without layouts can print.
    tick(form.get(), {"StLasChk", "StSFPiecesChk", "StSheetFullChk"});
    form->PrintBtnClick(form->findChild<QAbstractButton *>("PrintBtn"));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages()[0].text.contains("nothing to print"));
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    // Leaving the edits does not trap the focus there.
    form->FromEditExit(form->findChild<QLineEdit *>("FromEdit"));
    EXPECT_EQ(m_prompts.messages().size(), 1);
}
