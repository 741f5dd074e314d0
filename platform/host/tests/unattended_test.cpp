// pranzel-host run unattended as make demo runs it: a separate process per run, with
// the example settings copied into a folder of its own and a home of its own.
#include "testsupport/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class Unattended : public testing::Test {
protected:
    void SetUp() override
    {
        // Copies the example settings and their Lingue folder into a fresh temporary folder, files
        // only and one level deep each, so runs can write settings without touching the sources.
        ASSERT_TRUE(m_dir.isValid());
        const QDir source(testsupport::sourcePath(QStringLiteral("examples/settings")));
        const QString settings = m_dir.filePath(QStringLiteral("settings"));
        QDir().mkpath(settings + QStringLiteral("/Lingue"));
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), settings + QLatin1Char('/') + name);
        for (const QString &name : QDir(source.filePath(QStringLiteral("Lingue"))).entryList(QDir::Files))
            QFile::copy(source.filePath(QStringLiteral("Lingue/") + name), settings + QStringLiteral("/Lingue/") + name);
        // This home, set as HOME in run(), keeps whatever Qt or the library writes for the user
        // inside the temporary folder, where strayFiles() looks for it.
        QDir().mkpath(m_dir.filePath(QStringLiteral("home")));
    }

    // exitCode stays -1 for a crashed or killed process; finished is false only when the 60 s wait
    // ran out.
    struct Outcome {
        int exitCode = -1;
        bool finished = false;
        QString errors;
    };

    // One run of the host, under the system's locale or the one named; a run that waits on
    // anything is killed after 60 s.
    Outcome run(const QStringList &extra, const QString &locale = QString())
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing the LC_ variables and LANGUAGE lets LANG alone set the locale of numbers and
        // dates; with no locale named, the run keeps the test's own environment.
        if (!locale.isEmpty()) {
            for (const char *name : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANGUAGE"})
                env.remove(QString::fromLatin1(name));
            env.insert(QStringLiteral("LANG"), locale);
        }
        // The offscreen platform lets the host create its windows with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home/.config")));
        host.setProcessEnvironment(env);
        host.setWorkingDirectory(m_dir.path());
        host.start(QStringLiteral(PRANZEL_HOST_PATH),
                   QStringList{QStringLiteral("--job"), testsupport::sourcePath(QStringLiteral("examples/jobs/small.json")),
                               QStringLiteral("--settings"), m_dir.filePath(QStringLiteral("settings")),
                               QStringLiteral("--pdf"), pdf()} +
                       extra);
        Outcome outcome;
        // After a kill a second wait follows, so the exit status and stderr are read from a
        // process that has ended.
        outcome.finished = host.waitForFinished(60000);
        if (!outcome.finished)
            host.kill();
        host.waitForFinished();
        // A crash gives CrashExit, whose exit code means nothing, so it becomes -1 like a run that
        // never finished.
        outcome.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
        outcome.errors = QString::fromLocal8Bit(host.readAllStandardError());
        return outcome;
    }
    QString pdf() const { return m_dir.filePath(QStringLiteral("out/report.pdf")); }
    // Every file the runs left outside the settings and output folders.
    QStringList strayFiles() const
    {
        QStringList found;
        // The empty name is the temporary folder itself, the working directory; QDir::Files lists
        // no folders, so settings, out and home are not descended into here.
        for (const QString &folder : {QStringLiteral("home"), QString()}) {
            const QDir dir(m_dir.filePath(folder));
            for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden))
                found << info.fileName();
        }
        // .config is listed on its own because XDG_CONFIG_HOME points there, which is where Qt
        // writes its own configuration files.
        QDir home(m_dir.filePath(QStringLiteral("home/.config")));
        for (const QFileInfo &info : home.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            found << info.fileName();
        return found;
    }

    QTemporaryDir m_dir;
};

} // namespace

// Fifty runs in one folder catch failures that come only now and then; the file is removed before
// runs 0, 2, 4 and so on, so runs 1, 3, 5 each find the previous PDF already there.
TEST_F(Unattended, FiftyRunsInARowEachWriteTheNamedFile)
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("out")));
    QDateTime last;
    for (int i = 0; i < 50; ++i) {
        // Every second run finds the file of the one before: it is replaced, never asked about.
        if (i % 2 == 0)
            QFile::remove(pdf());
        // "all" ticks every section box, the largest report the job gives.
        const Outcome outcome = run({QStringLiteral("--sections"), QStringLiteral("all")});
        ASSERT_TRUE(outcome.finished) << "run " << i << " waited: " << outcome.errors.toStdString();
        ASSERT_EQ(outcome.exitCode, 0) << "run " << i << ": " << outcome.errors.toStdString();
        const QFileInfo written(pdf());
        ASSERT_TRUE(written.isFile()) << "run " << i;
        ASSERT_TRUE(testsupport::readAll(pdf()).startsWith("%PDF")) << "run " << i;
        // Modification times must never go backwards; >= rather than > because two runs can end
        // within the file system's time resolution.
        EXPECT_TRUE(!last.isValid() || written.lastModified() >= last) << "run " << i;
        last = written.lastModified();
    }
    // No dialog was shown, so Qt kept no dialog state in the user's configuration.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("home/.config/QtProject.conf"))));
    EXPECT_TRUE(strayFiles().isEmpty()) << strayFiles().join(QLatin1Char(' ')).toStdString();
}

class UnattendedSections : public Unattended, public testing::WithParamInterface<const char *> {};

TEST_P(UnattendedSections, EverySectionWordWritesThePdfFile)
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("out")));
    QStringList args{QStringLiteral("--sections"), QString::fromLatin1(GetParam())};
    // Only the layouts word gets a range, --from 1 --to 1, one layout; the other words run without
    // one.
    if (QLatin1String(GetParam()) == QLatin1String("layouts"))
        args << QStringLiteral("--from") << QStringLiteral("1") << QStringLiteral("--to") << QStringLiteral("1");
    for (int i = 0; i < 2; ++i) {
        // The second run finds the first one's file.
        const Outcome outcome = run(args);
        ASSERT_TRUE(outcome.finished) << outcome.errors.toStdString();
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
        EXPECT_TRUE(testsupport::readAll(pdf()).startsWith("%PDF"));
    }
    // Neither the settings folder nor the working directory may get a PDF under a default name:
    // the output goes only to the --pdf path.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("settings/Report Ottimizzazione.pdf"))));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("Report Ottimizzazione.pdf"))));
}

// Each word is its own test, so SetUp gives each a fresh temporary folder and settings.
INSTANTIATE_TEST_SUITE_P(Words, UnattendedSections,
                         testing::Values("summary", "sheets", "pieces", "plans", "layouts", "layoutpieces",
                                         "twoperpage", "all"));

TEST_F(Unattended, ABadLayoutRangeEndsTheRunAtOnceAndLeavesTheEarlierFile)
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("out")));
    ASSERT_TRUE(testsupport::writeAll(pdf(), "earlier"));
    // The first range ends before it starts and the second is not a number; both must fail at once
    // with "message" on stderr and leave the file written before still reading "earlier".
    for (const QStringList &range : {QStringList{"--from", "3", "--to", "2"}, QStringList{"--from", "x", "--to", "1"}}) {
        const Outcome outcome = run(QStringList{QStringLiteral("--sections"), QStringLiteral("layouts")} + range);
        ASSERT_TRUE(outcome.finished) << outcome.errors.toStdString();
        EXPECT_NE(outcome.exitCode, 0);
        EXPECT_TRUE(outcome.errors.contains(QStringLiteral("message"))) << outcome.errors.toStdString();
        EXPECT_EQ(testsupport::readAll(pdf()), QByteArray("earlier"));
    }
}

TEST_F(Unattended, TheVersionLabelNamesTheHostsVersion)
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("out")));
    const Outcome outcome = run({QStringLiteral("--sections"), QStringLiteral("summary")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    // With "-" pdftotext writes the text to stdout; an empty result is taken to mean the tool is
    // missing, and the test is skipped instead of failing.
    const QString text = testsupport::runTool(QStringLiteral("pdftotext"), {pdf(), QStringLiteral("-")});
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Matches "v." followed by two numbers joined by a dot, such as "v. 1.4".
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("v\\. \\d+\\.\\d+")))) << text.left(400).toStdString();
}

// The small example job printed with every box of the dialog, read back as a user reads it:
// the summary's figures as worked out by hand from the job file, no caption cut off, and
// the locale's separators and four-digit years.
struct ReadCase {
    // name labels the instantiation; expected holds regular expressions that must all match the
    // PDF's text.
    const char *name;
    const char *locale;
    std::vector<const char *> expected;
};

class UnattendedReading : public Unattended, public testing::WithParamInterface<ReadCase> {};

TEST_P(UnattendedReading, TheSmallJobReadsAsWorkedOutByHand)
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("out")));
    const Outcome outcome = run({QStringLiteral("--sections"), QStringLiteral("all")}, QString::fromLatin1(GetParam().locale));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    // -layout keeps each row's caption and figures on one line, so the patterns can join them with
    // " +".
    const QString text = testsupport::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Each pattern is searched anywhere in the text; the same date reads "11/3/2025" under en_US
    // and "03/11/2025" under it_IT, so a wrong locale fails here.
    for (const char *expected : GetParam().expected)
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(expected)))) << expected << "\n" << text.toStdString();
    // U+2026 is the ellipsis a caption gets when its text does not fit.
    EXPECT_FALSE(text.contains(QChar(0x2026))) << "a text is cut off:\n" << text.toStdString();
    // The printed times must carry no UTC marker.
    EXPECT_FALSE(text.contains(QStringLiteral("UTC"))) << text.left(300).toStdString();
}

// 3 sheets of 19.26 m2 used; sold area with ArrotMisure 40: 6 x 1200 x 800 + 4 x 920 x 600 +
// 2 x 2000 x 1520 + 3 x 720 x 720 = 15.603 m2; 6 mm glass of 2.5: 866.70 kg real, final waste
// 42.39 - 11 = 31.39 m2, 73.36 - 19.04 = 54.32 %, 470.85 kg.
INSTANTIATE_TEST_SUITE_P(
    Locales, UnattendedReading,
    testing::Values(
        ReadCase{"English", "en_US.UTF-8",
                 {"Codice commessa +small\\.json", "Codice materiale +FLOAT6", "Data +11/3/2025",
                  "Area reale +57\\.780 m² +100\\.00 +866\\.70 kg", "Scarto finale +31\\.390 m² +54\\.32 +470\\.85 kg",
                  "Area lastre usate +57\\.780 m²", "Pezzi venduti +15\\.603 m²", "Numero pezzi usati +15\\b",
                  "Totale lastre +3\\b", "Lunghezza di taglio lineare +163\\.09 m", "73\\.36 +% +3 +5 +57\\.780 m²",
                  "\\d{1,2}/\\d{1,2}/\\d{4} +\\d{1,2}:\\d\\d:\\d\\d [AP]M - Pag\\. 1\\s"}},
        ReadCase{"Italian", "it_IT.UTF-8",
                 {"Data +03/11/2025", "Area reale +57,780 m² +100,00 +866,70 kg", "Scarto finale +31,390 m² +54,32 +470,85 kg",
                  "30,60 +% +1 ", "\\d\\d/\\d\\d/\\d{4} +\\d\\d:\\d\\d:\\d\\d - Pag\\. 1\\s"}}),
    [](const testing::TestParamInfo<ReadCase> &row) { return std::string(row.param.name); });
