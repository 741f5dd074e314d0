// The report library's exports as a host sees them: loaded with dlopen, called in order.
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/testing/testjobs.h"
#include "platform/host/hostwindow.h"
#include "platform/host/pranzellibrary.h"
#include "testsupport/scriptedprompts.h"
#include "testsupport/testfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

host::PranzelLibrary &library()
{
    static host::PranzelLibrary lib;
    if (!lib.isLoaded()) {
        const bool loaded = lib.load(QStringLiteral(PRANZEL_LIBRARY_PATH));
        EXPECT_TRUE(loaded) << qPrintable(lib.errorString());
    }
    return lib;
}

// Answers the library's modal windows as a user would, and records what it saw.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget *)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            seen << (qobject_cast<QMessageBox *>(modal) ? qobject_cast<QMessageBox *>(modal)->text()
                                                         : modal->objectName());
            m_answer(modal);
        });
        m_timer.start();
    }
    QStringList seen;

private:
    std::function<void(QWidget *)> m_answer;
    QTimer m_timer;
    QPointer<QWidget> m_last; // a new dialog may reuse a freed one's address
};

void pressCancel(QWidget *modal)
{
    if (auto *cancel = modal->findChild<QAbstractButton *>(QStringLiteral("CancBtn")))
        QMetaObject::invokeMethod(cancel, &QAbstractButton::click, Qt::QueuedConnection);
    else if (auto *dialog = qobject_cast<QDialog *>(modal))
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}

class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.isValid());
        m_folder = m_settings.path() + QLatin1Char('/');
        testsupport::writeAll(m_folder + "velmora.ini", "[GenGen]\r\nLingua=English\r\n");
        SetIniPathSETUP(m_folder.toUtf8().constData());
        ASSERT_TRUE(library().isLoaded());
    }
    QTemporaryDir m_settings;
    QString m_folder;
};

} // namespace

TEST_F(ExportsTest, TheHostsCallingOrderWithAJobInMemory)
{
    ModalAnswerer answerer(pressCancel);
    ASSERT_EQ(library().InizializzaReport(0), 0);
    {
        // The job in memory is reported, whatever file the argument names.
        corlith::testjobs::ScopedJob job(corlith::testjobs::smallJob());
        EXPECT_EQ(library().LanciaReportOttimiz("/nonexistent/other.json", m_folder), host::ResultCancel);
        EXPECT_EQ(library().LanciaReportOttimizzazione("memory-job.json"), host::ResultCancel);
    }
    EXPECT_EQ(answerer.seen, (QStringList{"PrintOttimizzaNoDBForm", "PrintOttimizzaNoDBForm"}));
    EXPECT_EQ(library().ChiudiReport(), 0);
    EXPECT_EQ(library().ChiudiReport(), 0) << "a second close frees nothing and still answers 0";
}

TEST_F(ExportsTest, AJobThatCannotBeReadGivesMinusOneAndNoDialog)
{
    ModalAnswerer answerer(pressCancel);
    ASSERT_EQ(library().InizializzaReport(0), 0);
    testsupport::writeAll(m_folder + "broken.json", "{ not a job");
    EXPECT_EQ(library().LanciaReportOttimiz(m_folder + "broken.json", m_folder), host::ResultNoJob);
    EXPECT_EQ(library().LanciaReportOttimiz(m_folder + "missing.json", m_folder), host::ResultNoJob);
    EXPECT_EQ(library().LanciaReportOttimizzazione("anything.json"), host::ResultNoJob) << "no job in memory";
    EXPECT_TRUE(answerer.seen.isEmpty()) << qPrintable(answerer.seen.join(", "));
    EXPECT_EQ(library().ChiudiReport(), 0);
}

TEST_F(ExportsTest, AJobReadFromItsFileOpensTheDialog)
{
    ModalAnswerer answerer(pressCancel);
    ASSERT_EQ(library().InizializzaReport(0), 0);
    const QString job = testsupport::sourcePath(QStringLiteral("examples/jobs/small.json"));
    EXPECT_EQ(library().LanciaReportOttimiz(job, m_folder), host::ResultCancel);
    EXPECT_EQ(answerer.seen, QStringList{"PrintOttimizzaNoDBForm"});
    {
        // Replaces the loaded job and frees it at the end, leaving no job for the next test.
        corlith::testjobs::ScopedJob cleanup(corlith::testjobs::smallJob());
    }
    EXPECT_EQ(library().ChiudiReport(), 0);
}

TEST_F(ExportsTest, AJobOpenedInTheWindowIsTheJobItsReportShows)
{
    // The print dialog's last layout is the number of layouts of the job it reports.
    QStringList lastLayouts;
    ModalAnswerer answerer([&](QWidget *modal) {
        if (auto *to = modal->findChild<QLineEdit *>(QStringLiteral("ToEdit")))
            lastLayouts << to->text();
        pressCancel(modal);
    });
    ASSERT_EQ(library().InizializzaReport(0), 0);
    testsupport::ScriptedPrompts prompts;
    host::HostOptions options;
    options.job = testsupport::sourcePath(QStringLiteral("examples/jobs/realistic.json"));
    options.settingsFolder = m_folder;
    host::HostWindow window(library(), options);
    window.show();
    // Each key to the window once it is active again, as a user sees it after a dialog.
    auto press = [&](Qt::Key key) {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        QTest::keyClick(&window, key, Qt::ControlModifier);
    };
    press(Qt::Key_P);
    // File > Open job, then File > Print report: the job just opened.
    prompts.answerFile(testsupport::sourcePath(QStringLiteral("examples/jobs/small.json")));
    press(Qt::Key_O);
    press(Qt::Key_P);
    // A file that is no job is refused with a message; the job opened before stays.
    testsupport::writeAll(m_folder + "broken.json", "{ not a job");
    prompts.answerFile(m_folder + "broken.json");
    press(Qt::Key_O);
    press(Qt::Key_P);
    EXPECT_EQ(lastLayouts.join(',').toStdString(), "12,2,2");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].text.contains("broken.json")) << qPrintable(prompts.messages()[0].text);
    EXPECT_EQ(window.options().job, testsupport::sourcePath(QStringLiteral("examples/jobs/small.json")));
    {
        corlith::testjobs::ScopedJob cleanup(corlith::testjobs::smallJob());
    }
    EXPECT_EQ(library().ChiudiReport(), 0);
}

TEST_F(ExportsTest, ARecordSizeMismatchAnsweredAbortIsTheStartUpResult)
{
    constexpr int32_t kLayoutKind = 4;
    CorlithSetReportedSize(kLayoutKind, 999);
    ModalAnswerer answerer([](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_TRUE(box);
        QAbstractButton *button = box->button(QMessageBox::Abort) ? box->button(QMessageBox::Abort)
                                                                  : box->button(QMessageBox::Ok);
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    });
    const int32_t result = library().InizializzaReport(0);
    CorlithSetReportedSize(kLayoutKind, -1);
    EXPECT_EQ(result, kLayoutKind * 100);
    ASSERT_EQ(answerer.seen.size(), 2) << qPrintable(answerer.seen.join(" | "));
    EXPECT_TRUE(answerer.seen[1].startsWith("INTERNAL MEMORY ERROR:")) << qPrintable(answerer.seen[1]);
    // Nothing else was started: with the sizes back, start-up goes through quietly.
    ModalAnswerer quiet(pressCancel);
    EXPECT_EQ(library().InizializzaReport(0), 0);
    EXPECT_TRUE(quiet.seen.isEmpty());
    EXPECT_EQ(library().ChiudiReport(), 0);
}
