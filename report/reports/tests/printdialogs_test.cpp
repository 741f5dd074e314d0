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

TEST_F(PrintDialogTest, BothReportsAreFreedAfterPrintPreviewAndARejectedRange)
{
    auto form = dialog();
    ASSERT_TRUE(form);
    reporting::PrinterCatalogue::instance().setCurrentIndex(
        reporting::PrinterCatalogue::instance().indexOf(reporting::PrinterCatalogue::pdfPrinterName()));
    QPointer<TOttimizzaQR> seen;
    form->onReportsReady = [&](TPrintOttimizzaNoDBForm &f) { seen = f.ottimizzaQR(); };
    tick(form.get(), {"StRiepIniChk"});

    const QString pdf = m_dir.filePath("out.pdf");
    m_prompts.answerFile(pdf);
    form->PrintBtnClick(form->findChild<QAbstractButton *>("PrintBtn"));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    EXPECT_TRUE(seen.isNull()) << "the report outlived the click";
    EXPECT_TRUE(form->findChild<QAbstractButton *>("PrintBtn")->isEnabled());

    // The preview runs modally; close it as a user would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);
    form->PreviewBtnClick(form->findChild<QAbstractButton *>("PreviewBtn"));
    closer.stop();
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    EXPECT_TRUE(seen.isNull());

    tick(form.get(), {"StLasChk"});
    form->findChild<QLineEdit *>("FromEdit")->setText("3");
    form->findChild<QLineEdit *>("ToEdit")->setText("2");
    seen = nullptr;
    form->PrintBtnClick(form->findChild<QAbstractButton *>("PrintBtn"));
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    EXPECT_TRUE(seen.isNull()) << "a rejected range prints nothing";
}

TEST_F(PrintDialogTest, AJobWithoutLayoutsSaysThereIsNothingToPrint)
{
    auto form = dialog(0);
    ASSERT_TRUE(form);
    form->PrintBtnClick(form->findChild<QAbstractButton *>("PrintBtn"));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages()[0].text.contains("nothing to print"));
    EXPECT_EQ(form->ottimizzaQR(), nullptr);
    // Leaving the edits does not trap the focus there.
    form->FromEditExit(form->findChild<QLineEdit *>("FromEdit"));
    EXPECT_EQ(m_prompts.messages().size(), 1);
}
