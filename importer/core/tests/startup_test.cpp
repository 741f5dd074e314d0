// Command-line switches, the start decision, the answer files and the file tests.
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "gridwelltest.h"
#include "testsupport/fulldisk.h"

#include <QProcess>
#include <QUuid>

namespace gridwell {
namespace {

// One row gives a test name, a command line, the switch literal including its "=[", and the value
// expected back.
struct SwitchRow {
    const char *name;
    const char *commandLine;
    const char *literal;
    const char *expected;
};

class SwitchValueTable : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(SwitchValueTable, FindsTheBracketedValue)
{
    const SwitchRow &r = GetParam();
    // The value runs from the literal to the first closing bracket and is trimmed. With no closing
    // bracket, a different case or an empty line, it is empty.
    EXPECT_EQ(SwitchValue(QString::fromUtf8(r.literal), QString::fromUtf8(r.commandLine)), QString::fromUtf8(r.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SwitchValueTable,
    ::testing::Values(SwitchRow{"Plain", "/INI=[C:\\cfg\\a.xni]", "/INI=[", "C:\\cfg\\a.xni"},
                      SwitchRow{"ValueTrimmed", "/EXCELSTATUS=[ status.bin ]", "/EXCELSTATUS=[", "status.bin"},
                      SwitchRow{"AnywhereAnyOrder", "x /EXCELSTATUS=[s] /INI=[a b.xni] y", "/INI=[", "a b.xni"},
                      SwitchRow{"FirstOccurrenceOnly", "/INI=[one] /INI=[two]", "/INI=[", "one"},
                      SwitchRow{"NoClosingBracket", "/INI=[C:\\cfg\\a.xni", "/INI=[", ""},
                      SwitchRow{"EmptyBrackets", "/EXCELSTATUS=[]", "/EXCELSTATUS=[", ""},
                      SwitchRow{"BlankBrackets", "/EXCELSTATUS=[  ]", "/EXCELSTATUS=[", ""},
                      SwitchRow{"CaseSensitive", "/ini=[a.xni]", "/INI=[", ""},
                      SwitchRow{"PathCutAtBracket", "/INI=[a]b.xni]", "/INI=[", "a"},
                      SwitchRow{"EmptyLine", "", "/INI=[", ""}),
    [](const auto &row) { return std::string(row.param.name); });

// A slot that holds kNoChangeMarker is not filled, even when its switch is on the line. A slot
// whose switch is missing is emptied, so status loses "old". Spaces around the line do not matter.
TEST(ParseSwitches, MarkedSlotsAreLeftAlone)
{
    test::Environment env;
    setCommandLine(QStringLiteral("  /EGOSUM=[e.bin] /INI=[a.xni]  "));
    QString ini = QStringLiteral("old");
    QString egosum = kNoChangeMarker;
    QString status = QStringLiteral("old");
    ParseSwitches(ini, egosum, status);
    EXPECT_EQ(ini, QStringLiteral("a.xni"));
    EXPECT_EQ(egosum, kNoChangeMarker);
    EXPECT_EQ(status, QString());
}

struct StartRow {
    const char *name;
    const char *commandLine;
    StartDecision decision;
    // An empty text means the folder must stay without files after the start.
    const char *answerFile; // written file, or empty
    qint32 answer;
};

class StartDecisionTable : public ::testing::TestWithParam<StartRow> {};

TEST_P(StartDecisionTable, DecidesAndWritesAtMostOneAnswer)
{
    const StartRow &r = GetParam();
    test::Environment env;
    setCommandLine(QString::fromUtf8(r.commandLine));
    EXPECT_EQ(StartRoutine(), r.decision);
    const QStringList written = QDir(env.folder()).entryList(QDir::Files);
    // The first character is tested, so an empty text takes the branch that expects no file.
    if (*r.answerFile) {
        EXPECT_EQ(written, QStringList{QString::fromUtf8(r.answerFile)});
        const QByteArray bytes = env.read(QString::fromUtf8(r.answerFile));
        // The expected four bytes are the qint32 exactly as it lies in memory on this machine.
        const QByteArray expected(reinterpret_cast<const char *>(&r.answer), 4);
        EXPECT_EQ(bytes, expected);
    } else {
        EXPECT_TRUE(written.isEmpty()) << written.join(',').toStdString();
    }
}

// /EGOSUM is answered before /EXCELSTATUS, and an empty or unclosed value counts as no request. An
// answer path that leaves the folder is refused, and the next switch is tried. A refused status
// still lets a present /INI show the window.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartDecisionTable,
    ::testing::Values(
        StartRow{"IdentityWinsOverStatus", "/EGOSUM=[answer.bin] /EXCELSTATUS=[x.bin]", StartDecision::AnswerWritten,
                 "answer.bin", kIdentityNumber},
        StartRow{"StatusIsOne", "/EXCELSTATUS=[ status.bin ]", StartDecision::AnswerWritten, "status.bin", 1},
        StartRow{"EmptyStatusIsNoRequest", "/EXCELSTATUS=[]", StartDecision::EndWithoutWindow, "", 0},
        StartRow{"ConfigurationShowsWindow", "/INI=[C:\\cfg\\a.xni]", StartDecision::ShowMainWindow, "", 0},
        StartRow{"UnclosedConfigurationEnds", "/INI=[C:\\cfg\\a.xni", StartDecision::EndWithoutWindow, "", 0},
        StartRow{"EmptyLineShowsWindow", "   ", StartDecision::ShowMainWindow, "", 0},
        StartRow{"LowerCaseSwitchEnds", "/ini=[C:\\cfg\\a.xni]", StartDecision::EndWithoutWindow, "", 0},
        StartRow{"OtherArgumentEnds", "/?", StartDecision::EndWithoutWindow, "", 0},
        StartRow{"EscapingIdentityFallsThrough", "/EGOSUM=[..\\x.bin] /EXCELSTATUS=[s.bin]",
                 StartDecision::AnswerWritten, "s.bin", 1},
        StartRow{"EscapingStatusIsRefused", "/EXCELSTATUS=[../x.bin]", StartDecision::EndWithoutWindow, "", 0},
        StartRow{"AbsoluteStatusIsRefused", "/EXCELSTATUS=[/tmp/x.bin] /INI=[a.xni]", StartDecision::ShowMainWindow,
                 "", 0}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(AnswerFiles, AFullDiskKeepsTheEarlierAnswerWhole)
{
    test::Environment env;
    // Four bytes that differ from both answers, so a partial overwrite would show.
    const QByteArray earlier("\x02\0\0\0", 4);
    for (const char *commandLine : {"/EXCELSTATUS=[status.bin]", "/EGOSUM=[status.bin]"}) {
        env.write(QStringLiteral("status.bin"), earlier);
        setCommandLine(QString::fromUtf8(commandLine));
        // The full disk is made after the earlier file is written, once for each command line.
        testsupport::FullDisk full;
        // With ||, WriteIdentityFile runs only when WriteExcelStatusFile has returned false. Both
        // must fail for the line to pass.
        EXPECT_FALSE(WriteExcelStatusFile() || WriteIdentityFile()) << commandLine;
        EXPECT_EQ(env.read(QStringLiteral("status.bin")), earlier) << commandLine;
    }
}

TEST(AnswerFilePath, StaysInsideTheProgramFolder)
{
    test::Environment env;
    // Relative names resolve inside the test folder, and backslashes count as separators, so
    // sub\..\a.bin reduces to a.bin.
    EXPECT_EQ(AnswerFilePath(QStringLiteral("a.bin")), QDir::cleanPath(env.path(QStringLiteral("a.bin"))));
    EXPECT_EQ(AnswerFilePath(QStringLiteral("sub\\..\\a.bin")), QDir::cleanPath(env.path(QStringLiteral("a.bin"))));
    // Any name that climbs out, is absolute on a drive or a root, or is just ".." or "." gives an
    // empty path.
    for (const char *bad : {"..\\x", "../x", "sub/../../x", "C:\\x", "/etc/x", "..", "."})
        EXPECT_EQ(AnswerFilePath(QString::fromUtf8(bad)), QString()) << bad;
}

// The program itself, as a calling program starts it: 4 bytes over a longer file, no window.
TEST(GridwellProgram, AnswersWithFourBytesAndEnds)
{
    // The folder comes from the build. The test skips when the program is not there.
    const QString bin = QStringLiteral(GRIDWELL_PROGRAM_DIR);
    const QString program = bin + QStringLiteral("/gridwell");
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "gridwell is not built";
    struct Case {
        const char *switchText;
        qint32 answer;
    };
    for (const Case &c : {Case{"/EGOSUM=[%1]", kIdentityNumber}, Case{"/EXCELSTATUS=[%1]", 1}}) {
        // A random file name keeps separate runs from writing to the same answer file.
        const QString name = QStringLiteral("answer-%1.bin").arg(QUuid::createUuid().toString(QUuid::Id128));
        const QString path = bin + QLatin1Char('/') + name;
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("a longer file that was there before");
        }
        QProcess process;
        // With no platform or display variables, the program has no display to open a window on
        // and must answer without one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(environment);
        process.start(program, {QString::fromUtf8(c.switchText).arg(name)});
        // Waits up to 20 seconds for the program to end.
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        QFile answer(path);
        ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
        const QByteArray bytes = answer.readAll();
        // The file is removed before the comparison, so it is gone even when the check fails.
        answer.remove();
        const QByteArray expected(reinterpret_cast<const char *>(&c.answer), 4);
        // Hex text makes a mismatch readable in the failure message.
        EXPECT_EQ(bytes.toHex(), expected.toHex()) << c.switchText;
    }
}

TEST(FileTests, FileExistsMatchesPlainFilesAndWildcards)
{
    test::Environment env;
    env.write(QStringLiteral("a.xni"), "x");
    env.write(QStringLiteral(".hidden"), "x");
    QDir().mkpath(env.path(QStringLiteral("folder")));
    EXPECT_TRUE(FileExists(env.path(QStringLiteral("a.xni"))));
    // Spaces around the asked path are trimmed, and * matches any run of characters.
    EXPECT_TRUE(FileExists(QStringLiteral("  ") + env.path(QStringLiteral("*.xni")) + QStringLiteral(" ")));
    EXPECT_TRUE(FileExists(env.path(QStringLiteral("a.?ni"))));
    EXPECT_FALSE(FileExists(env.path(QStringLiteral("b.xni"))));
    // Without AttributeDirectory a folder does not count, and without AttributeHidden a name
    // starting with a dot does not either. A blank text matches nothing.
    EXPECT_FALSE(FileExists(env.path(QStringLiteral("folder"))));
    EXPECT_TRUE(FileExists(env.path(QStringLiteral("folder")), AttributeDirectory));
    EXPECT_FALSE(FileExists(env.path(QStringLiteral(".hidden"))));
    EXPECT_FALSE(FileExists(QStringLiteral("   ")));
}

// One row gives a test name, a path relative to the test folder, the attribute flags and the
// answer expected.
struct FileExistsCase {
    const char *name;
    const char *asked;
    int attributes;
    bool exists;
};

class FileExistsTable : public ::testing::TestWithParam<FileExistsCase> {};

// The folder holds "orders [v2].xlsx", "lower.xni", "a.xni", ".hidden" and "folder/".
TEST_P(FileExistsTable, OnlyStarAndQuestionMarkAreWildcards)
{
    const FileExistsCase &c = GetParam();
    test::Environment env;
    for (const char *file : {"orders [v2].xlsx", "lower.xni", "a.xni", ".hidden"})
        env.write(QString::fromUtf8(file), "x");
    QDir().mkpath(env.path(QStringLiteral("folder")));
    EXPECT_EQ(FileExists(env.path(QString::fromUtf8(c.asked)), c.attributes), c.exists) << c.asked;
}

// Square brackets are ordinary characters, and names must match in case. * may match an empty run,
// while ? needs exactly one character. Hidden files and folders match only with their attribute.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileExistsTable,
    ::testing::Values(FileExistsCase{"BracketsAreLiteral", "orders [v2].xlsx", 0, true},
                      FileExistsCase{"BracketsAreNoCharacterClass", "orders v.xlsx", 0, false},
                      FileExistsCase{"BracketClassDoesNotMatch", "orders [v]2].xlsx", 0, false},
                      FileExistsCase{"BracketsWithStar", "orders [*].xlsx", 0, true},
                      FileExistsCase{"BracketsWithQuestionMark", "orders [v?].xlsx", 0, true},
                      FileExistsCase{"CaseMustMatch", "LOWER.XNI", 0, false},
                      FileExistsCase{"CaseMustMatchWithStar", "*.XNI", 0, false},
                      FileExistsCase{"ExactCase", "lower.xni", 0, true},
                      FileExistsCase{"StarMatchesAnyRun", "lo*.xni", 0, true},
                      FileExistsCase{"StarMatchesEmptyRun", "lower*.xni", 0, true},
                      FileExistsCase{"QuestionMarkIsOneCharacter", "a.?ni", 0, true},
                      FileExistsCase{"QuestionMarkNeedsACharacter", "a.x?ni", 0, false},
                      FileExistsCase{"HiddenNeedsItsAttribute", ".hidden", 0, false},
                      FileExistsCase{"HiddenWithItsAttribute", ".hidden", AttributeHidden, true},
                      FileExistsCase{"FolderNeedsItsAttribute", "folder", 0, false},
                      FileExistsCase{"FolderWithItsAttribute", "fold?r", AttributeDirectory, true}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(FileTests, FolderStateAnswersWhatIsThere)
{
    test::Environment env;
    env.write(QStringLiteral("plain.txt"), "x");
    QDir().mkpath(env.path(QStringLiteral("out")));
    // An existing folder gives 1, even when written with backslashes.
    EXPECT_EQ(FolderState(env.path(QStringLiteral("out"))), 1);
    EXPECT_EQ(FolderState(env.path(QStringLiteral("out")).replace(QLatin1Char('/'), QLatin1Char('\\'))), 1);
    EXPECT_EQ(FolderState(env.path(QStringLiteral("plain.txt"))), 0) << "a plain file is no folder";
    // A missing name whose parent folder exists gives 0, the same as a plain file or an empty
    // text. When the parent is missing as well, the result is -1.
    EXPECT_EQ(FolderState(env.path(QStringLiteral("missing"))), 0);
    EXPECT_EQ(FolderState(env.path(QStringLiteral("missing/deeper"))), -1);
    EXPECT_EQ(FolderState(QString()), 0);
}

} // namespace
} // namespace gridwell
