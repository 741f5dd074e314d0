// The host's command line, version strings and resource libraries.
#include "report/base/commandline.h"
#include "report/base/resourcemanager.h"
#include "report/base/tests/settingsfixture.h"
#include "report/base/versioninfo.h"

#include "testsupport/scriptedprompts.h"

#include <gtest/gtest.h>

// Five entries give a count of 4, so the program path at index 0 is not counted, yet ParamIndex
// still finds it at 0. An index past the end gives empty text. "-caption" sits at 1 and 3 and
// ParamIndex reports 3, the last one. "-noini" does not match "-Noini", so matching is
// case-sensitive.
TEST(CommandLine, SwitchesMatchExactlyAndTheLastOneCounts)
{
    SetHostCommandLine({QStringLiteral("/opt/host"), QStringLiteral("-caption"), QStringLiteral("job.opt"),
                        QStringLiteral("-caption"), QStringLiteral("-Noini")});
    EXPECT_EQ(GetParamCount(), 4);
    EXPECT_EQ(GetParamStr(0), QStringLiteral("/opt/host"));
    EXPECT_EQ(GetParamStr(2), QStringLiteral("job.opt"));
    EXPECT_TRUE(GetParamStr(9).isEmpty());
    EXPECT_EQ(ParamIndex(QStringLiteral("-caption")), 3);
    EXPECT_EQ(ParamIndex(QStringLiteral("-noini")), -1);
    EXPECT_EQ(ParamIndex(QStringLiteral("/opt/host")), 0);
    // An empty list falls back to the process's own command line.
    SetHostCommandLine({});
    EXPECT_FALSE(GetParamStr(0).isEmpty()) << "the process's own command line";
}

TEST(VersionInfo, StringsComeFromTheVersionFileBesideTheProgram)
{
    basetest::SettingsFolder folder;
    // The file has a duplicate ProductName (the first is kept), a line without "=", and a
    // 300-character CompanyName that comes back cut to 255 at index 0.
    folder.write(QStringLiteral("prog.version"),
                 "FileVersion=1.2.3\nProductName=Pranzel\nProductName=ignored\nnoise\nCompanyName=" +
                     QByteArray(300, 'c') + "\n");
    const QString prog = folder.path(QStringLiteral("prog"));
    // The stale entry shows that the list is replaced, not appended to.
    QStringList list{QStringLiteral("stale")};
    GetVersionInfo(prog, list);
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list[2], QStringLiteral("1.2.3"));
    EXPECT_EQ(list[6], QStringLiteral("Pranzel"));
    EXPECT_EQ(list[0].size(), 255);
    EXPECT_TRUE(list[1].isEmpty());
    EXPECT_EQ(GetVersionInfoItem(prog, 2), QStringLiteral("1.2.3"));
    // Index 8 is past the eight items and gives empty text.
    EXPECT_TRUE(GetVersionInfoItem(prog, 8).isEmpty());
    // With no version file the list is emptied.
    GetVersionInfo(folder.path(QStringLiteral("none")), list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(BuildVersion().isEmpty());
    EXPECT_FALSE(GetComputerNameStr().isEmpty());
}

TEST(ResourceLibraries, AMissingFileIsReportedAndNothingIsCurrent)
{
    basetest::SettingsFolder folder;
    testsupport::ScriptedPrompts prompts;
    // The settings folder holds no library, so the default name is reported exactly once.
    EXPECT_FALSE(LoadResourceDLL());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, QStringLiteral("Error: Resource file \"libResCostr.so\" not found."));
    // The manager still exists after the failure, with nothing current.
    ASSERT_TRUE(gResourceManager);
    EXPECT_EQ(gResourceManager->CurrentModule(), nullptr);
    EXPECT_FALSE(gResourceManager->LoadModule(QStringLiteral("nothing.so"), folder.path(QString())));
    FreeResourceManager();
    EXPECT_FALSE(gResourceManager);
}
