// The builder's resource library, named in the settings.
#include "report/base/resourcemanager.h"
#include "report/base/tests/settingsfixture.h"

#include "testsupport/scriptedprompts.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(ResourceLibraries, ANameWithAFolderInItIsRefused)
{
    // Each name has a separator, a root or "..". A fresh folder per name keeps the cases apart.
    for (const char *name : {"../evil.so", "sub/evil.so", "..\\evil.so", "/tmp/evil.so", ".."}) {
        basetest::SettingsFolder folder;
        // The file the name would reach exists: only the name's form refuses it.
        QDir().mkpath(folder.path(QStringLiteral("ResCostr/sub")));
        folder.write(QStringLiteral("evil.so"), "not a library");
        folder.write(QStringLiteral("ResCostr/sub/evil.so"), "not a library");
        folder.writeSettings(QByteArray("[GenGen]\r\nResCostrFile=") + name + "\r\n");
        testsupport::ScriptedPrompts prompts;
        // One prompt appears, and the manager exists but has no names loaded.
        EXPECT_FALSE(LoadResourceDLL()) << name;
        ASSERT_EQ(prompts.messages().size(), 1) << name;
        EXPECT_TRUE(prompts.messages().front().text.contains(QStringLiteral("not a plain file name"))) << name;
        ASSERT_TRUE(gResourceManager);
        EXPECT_TRUE(gResourceManager->Names.isEmpty()) << name;
        // Freed each time, so the next name starts with no manager.
        FreeResourceManager();
    }
}

TEST(ResourceLibraries, AMissingFileIsReportedAndNothingIsCurrent)
{
    basetest::SettingsFolder folder;
    testsupport::ScriptedPrompts prompts;
    // No ResCostrFile setting, so the default name "libResCostr.so" is looked for and not found.
    EXPECT_FALSE(LoadResourceDLL());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, QStringLiteral("Error: Resource file \"libResCostr.so\" not found."));
    ASSERT_TRUE(gResourceManager);
    EXPECT_EQ(gResourceManager->CurrentModule(), nullptr);
    // Loading a missing file fails, and the current module stays null.
    EXPECT_FALSE(gResourceManager->LoadModule(QStringLiteral("nothing.so"), folder.path(QString())));
    FreeResourceManager();
    // After freeing, the global pointer is null.
    EXPECT_FALSE(gResourceManager);
}
