/*
 * Tests the host's command-line parsing and its library loader. parse() puts a program name before
 * the arguments and copies any failure's message into error, so each case can check both the
 * outcome and its reason. Section words become the print dialog's check-box names, no --sections
 * ticks every box, and a --pdf file makes the run unattended.
 */
#include "platform/host/hostoptions.h"
#include "platform/host/pranzellibrary.h"

#include <gtest/gtest.h>

namespace {

sys::Result<host::HostOptions> parse(const QStringList &args, QString *error)
{
    // The leading name stands where argv holds the program, so the arguments the test gives are
    // all read as options.
    auto parsed = host::parseHostOptions(QStringList{QStringLiteral("pranzel-host")} + args);
    if (!parsed)
        *error = parsed.error().message;
    return parsed;
}

} // namespace

TEST(HostOptions, SectionsTickTheirBoxesAndAllTicksEvery)
{
    QString error;
    // "summary, pieces", with a space after the comma, still gives two box names in the order the
    // words were given.
    auto some = parse({"--job", "j.json", "--pdf", "out.pdf", "--sections", "summary, pieces"}, &error);
    ASSERT_TRUE(some) << qPrintable(error);
    EXPECT_EQ(some->sections, (QStringList{"StRiepIniChk", "StRiepPzChk"}));
    EXPECT_TRUE(some->unattended());
    EXPECT_TRUE(some->pdfFile.endsWith("/out.pdf"));

    auto all = parse({"--job", "j.json"}, &error);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->sections, host::sectionBoxes());
    EXPECT_FALSE(all->unattended());
}

TEST(HostOptions, WrongArgumentsAreRefusedWithAReason)
{
    struct Case { QStringList args; const char *reason; };
    const Case cases[] = {
        {{"--sections", "everything"}, "unknown section"},
        {{"--bogus"}, "unknown argument"},
        {{"--job"}, "needs a value"},
        {{"--pdf", "x.pdf"}, "--pdf needs --job"},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(parse(c.args, &error)) << qPrintable(c.args.join(' '));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << qPrintable(error);
    }
}

TEST(PranzelLibrary, AMissingLibraryOrExportIsReportedNotCalled)
{
    host::PranzelLibrary missing;
    EXPECT_FALSE(missing.load("/nonexistent/libpranzel.so"));
    EXPECT_TRUE(missing.errorString().contains("cannot load"));
    EXPECT_FALSE(missing.isLoaded());

    // A real library without the exports: the C library itself.
    host::PranzelLibrary wrong;
    // libc.so.6 is found by its soname and loads, so the failure comes from the first missing
    // export and not from opening the file.
    EXPECT_FALSE(wrong.load("libc.so.6"));
    EXPECT_TRUE(wrong.errorString().contains("no export InizializzaReport")) << qPrintable(wrong.errorString());
}
