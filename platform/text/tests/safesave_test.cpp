/*
 * Checks that text::saveFile creates and replaces files, keeps the file mode, writes through a
 * symbolic link to its target, finishes despite short writes, and reports a missing folder in the
 * system's own error text. The parameterized cases inject failing write functions through
 * setWriteFunctionForTesting. Each one must leave the old file byte for byte, report the errno of
 * the failure, and leave no temporary file behind. Tests that inject a writer reset it before
 * asserting, and the fixture resets it in TearDown.
 */
#include "platform/text/safesave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the "<missing>" marker when the file cannot be opened, so a missing file never compares
// equal to an expected empty content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes the starting content without going through saveFile. An ASSERT in this void helper ends
// only the helper, not the calling test.
void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Full-disk stand-ins for write(2): what a disk does as it fills up.
ssize_t halfThenNoSpace(int fd, const void *data, size_t size)
{
    // Flipped on every call and never reset: odd calls write half the buffer and even calls fail
    // with ENOSPC, so a save gets one partial write and then a full-disk error. A size of 1 would
    // halve to 0 bytes, so that case fails at once.
    static bool second = false;
    second = !second;
    if (second && size > 1)
        return ::write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}
ssize_t noSpaceAtOnce(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}
ssize_t ioError(int, const void *, size_t)
{
    errno = EIO;
    return -1;
}
// Reports zero bytes written without setting errno; its test case expects ENOSPC's text, so
// saveFile must treat a write that takes nothing as no space.
ssize_t takesNothing(int, const void *, size_t)
{
    return 0;
}
ssize_t oneByteAtATime(int fd, const void *data, size_t size)
{
    // At most one byte per call, so saveFile must loop on short writes; "several bytes" takes 13
    // calls.
    return ::write(fd, data, size ? 1 : 0);
}

// One failure case: name labels the test through PrintTo and the name generator, write is the
// injected function, and error is the errno whose strerror text must end the message.
struct FailingWrite {
    const char *name;
    text::WriteFunction write;
    int error;
};

void PrintTo(const FailingWrite &w, std::ostream *os)
{
    *os << w.name;
}

class SafeSaveFailure : public testing::TestWithParam<FailingWrite> {
protected:
    // Runs even when an assertion ends the test early, so no injected writer reaches later tests.
    void TearDown() override { text::setWriteFunctionForTesting(nullptr); }
};

} // namespace

TEST(SafeSave, CreatesReplacesAndKeepsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    ASSERT_TRUE(text::saveFile(path, "first\r\n").ok());
    EXPECT_EQ(readAll(path), "first\r\n");

    // A mode other than the usual default, so the check after the replacing save shows the old
    // mode was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const QByteArray big(100000, 'x');
    ASSERT_TRUE(text::saveFile(path, big).ok());
    EXPECT_EQ(readAll(path), big);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Saving empty content must truncate the file to zero bytes. The listing then shows that the
    // three saves left no hidden or temporary file.
    ASSERT_TRUE(text::saveFile(path, "").ok());
    EXPECT_EQ(readAll(path), "");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.ini"});
}

TEST(SafeSave, FollowsALinkAndReplacesItsTarget)
{
    QTemporaryDir dir;
    writePlain(dir.filePath("real.ini"), "old");
    // After saving through link.ini, it must still be a link and the new bytes must be in
    // real.ini.
    ASSERT_TRUE(QFile::link(dir.filePath("real.ini"), dir.filePath("link.ini")));
    ASSERT_TRUE(text::saveFile(dir.filePath("link.ini"), "new").ok());
    EXPECT_TRUE(QFileInfo(dir.filePath("link.ini")).isSymLink());
    EXPECT_EQ(readAll(dir.filePath("real.ini")), "new");
}

TEST(SafeSave, WritesThroughShortWrites)
{
    QTemporaryDir dir;
    text::setWriteFunctionForTesting(&oneByteAtATime);
    const auto saved = text::saveFile(dir.filePath("a.txt"), "several bytes");
    // Reset before ASSERT, since a failing assertion would return and skip the reset.
    text::setWriteFunctionForTesting(nullptr);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(readAll(dir.filePath("a.txt")), "several bytes");
}

TEST(SafeSave, AMissingFolderIsReportedInTheSystemsWords)
{
    // The expected message is "cannot save <path>: " followed by strerror(ENOENT) in the local
    // encoding.
    const auto saved = text::saveFile("/nonexistent-folder/a.ini", "x");
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().code, sys::ErrorCode::WriteFailed);
    EXPECT_EQ(saved.error().message,
              QStringLiteral("cannot save /nonexistent-folder/a.ini: ") + QString::fromLocal8Bit(std::strerror(ENOENT)));
}

TEST_P(SafeSaveFailure, LeavesTheOldFileByteForByteAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Gridwell.INI");
    const QByteArray old = "[S]\r\nK=12345\r\n";
    writePlain(path, old);

    text::setWriteFunctionForTesting(GetParam().write);
    // New content that differs from the old in both size and bytes, so any partial write would
    // show in readAll.
    const auto saved = text::saveFile(path, QByteArray(20000, 'n'));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().code, sys::ErrorCode::WriteFailed);
    EXPECT_TRUE(saved.error().message.endsWith(QString::fromLocal8Bit(std::strerror(GetParam().error))))
        << saved.error().message.toStdString();
    EXPECT_FALSE(saved.error().message.contains("Unknown error"));
    EXPECT_EQ(readAll(path), old);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gridwell.INI"});
}

// The lambda makes each case's name the test-name suffix, e.g.
// FullDisk/SafeSaveFailure.LeavesTheOldFileByteForByteAndSaysWhy/NoSpaceAtOnce.
INSTANTIATE_TEST_SUITE_P(FullDisk, SafeSaveFailure,
                         testing::Values(FailingWrite{"HalfWrittenThenNoSpace", &halfThenNoSpace, ENOSPC},
                                         FailingWrite{"NoSpaceAtOnce", &noSpaceAtOnce, ENOSPC},
                                         FailingWrite{"InputOutputError", &ioError, EIO},
                                         FailingWrite{"DeviceTakesNothing", &takesNothing, ENOSPC}),
                         [](const auto &info) { return std::string(info.param.name); });
