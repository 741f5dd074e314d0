// The host's command line and the version strings beside a program file.
#include "platform/system/commandline.h"
#include "platform/system/versioninfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// "-caption" sits at indexes 1 and 3, so ParamIndex gives 3 from its top-down scan; "-noini"
// differs from "-Noini" in case and gives -1, while index 0, the program path, is found.
TEST(CommandLine, SwitchesMatchExactlyAndTheLastOneCounts)
{
    SetHostCommandLine({QStringLiteral("/opt/host"), QStringLiteral("-caption"), QStringLiteral("job.opt"),
                        QStringLiteral("-caption"), QStringLiteral("-Noini")});
    EXPECT_EQ(GetParamCount(), 4);
    EXPECT_EQ(GetParamStr(0), QStringLiteral("/opt/host"));
    EXPECT_EQ(GetParamStr(2), QStringLiteral("job.opt"));
    // Index 9 lies past the four parameters and reads as empty.
    EXPECT_TRUE(GetParamStr(9).isEmpty());
    EXPECT_EQ(ParamIndex(QStringLiteral("-caption")), 3);
    EXPECT_EQ(ParamIndex(QStringLiteral("-noini")), -1);
    EXPECT_EQ(ParamIndex(QStringLiteral("/opt/host")), 0);
    // An empty list drops the replacement, so reads go back to /proc/self/cmdline.
    SetHostCommandLine({});
    EXPECT_FALSE(GetParamStr(0).isEmpty()) << "the process's own command line";
}

// The version file holds a repeated ProductName, a line without '=', and a 300-character
// CompanyName: the first ProductName wins, the noise line is skipped, and CompanyName is cut to
// 255.
TEST(VersionInfo, StringsComeFromTheVersionFileBesideTheProgram)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("prog.version")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("FileVersion=1.2.3\nProductName=Pranzel\nProductName=ignored\nnoise\nCompanyName=" + QByteArray(300, 'c')
               + "\n");
    file.close();
    const QString prog = folder.filePath(QStringLiteral("prog"));
    // The stale entry must vanish, since GetVersionInfo clears the list and then fills all eight
    // positions; the absent FileDescription stays empty at position 1.
    QStringList list{QStringLiteral("stale")};
    GetVersionInfo(prog, list);
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list[2], QStringLiteral("1.2.3"));
    EXPECT_EQ(list[6], QStringLiteral("Pranzel"));
    EXPECT_EQ(list[0].size(), 255);
    EXPECT_TRUE(list[1].isEmpty());
    EXPECT_EQ(GetVersionInfoItem(prog, 2), QStringLiteral("1.2.3"));
    EXPECT_TRUE(GetVersionInfoItem(prog, 8).isEmpty());
    // With no "none.version" file, the list is left empty.
    GetVersionInfo(folder.filePath(QStringLiteral("none")), list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(BuildVersion().isEmpty());
    EXPECT_FALSE(GetComputerNameStr().isEmpty());
}
