// The settings functions of the C interface: how shared chains outlive a re-read,
// folders from the options, language files, buffers.
#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/corlith_text.h"
#include "testsupport/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Answers true only when the file opens for writing and every byte is written, so a short write
// fails the ASSERT_TRUE of the caller instead of leaving a partial file to be read.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class CorlithSetupFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Each test points the settings layer at its own temporary folder, so the velmora.ini and
        // language files written by the test are the ones read.
        SetIniPathSETUP(m_dir.path().toUtf8().constData());
    }
    void TearDown() override { SetIniPathSETUP(""); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(CorlithSetupFiles, HeldChainOutlivesARereadOfTheOptions)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("velmora.ini")), "[GenGen]\nUtente=first\n"));
    ASSERT_TRUE(writeFile(path(QStringLiteral("other.ini")), "[GenGen]\nUtente=second\n"));
    // The chain is taken before other.ini is read, so the test holds a pointer that the re-read
    // must not free or change.
    CorlithSetup *held = GetOpzioniSETUP();
    CorlithSection *sec = SrcSectionSETUP(held, "GenGen");
    // Reading other.ini answers 0, and from then on GetOpzioniSETUP answers a new chain with the
    // second file's values.
    EXPECT_EQ(ReadOpzioniSETUP("other.ini"), 0);
    // The old chain and its section are still the ones that were read.
    EXPECT_EQ(corlith::text([&](char *b, int32_t n) { return ReadStringSETUP(sec, "GenGen", "Utente", b, n); }),
              QStringLiteral("first"));
    CorlithSetup *now = GetOpzioniSETUP();
    EXPECT_EQ(corlith::text([&](char *b, int32_t n) {
                  return ReadStringSETUP(SrcSectionSETUP(now, "GenGen"), "GenGen", "Utente", b, n);
              }),
              QStringLiteral("second"));
    // Both chains are freed by the test, each one once, the new one and the held one alike.
    DelAllSETUP(now);
    DelAllSETUP(held);
}

TEST_F(CorlithSetupFiles, AFullDiskLeavesTheOptionsFileByteForByte)
{
    const QByteArray old = "[GenGen]\r\nUtente=first\r\n";
    ASSERT_TRUE(writeFile(path(QStringLiteral("velmora.ini")), old));
    CorlithSetup *opts = GetOpzioniSETUP();
    CorlithSection *sec = SrcSectionSETUP(opts, "GenGen");
    ASSERT_NE(sec, nullptr);
    // An 8000-byte value for Utente makes the save need more room than the simulated full disk
    // leaves.
    CopyToStremBlk(sec, FindEntrySETUP(sec, "Utente"), 1, QByteArray(8000, 'x').constData());
    {
        // While this object lives in the block, writes see a full disk and WriteSETUP answers 2.
        testsupport::FullDisk full;
        EXPECT_EQ(WriteSETUP(opts, nullptr), 2);
    }
    QFile file(path(QStringLiteral("velmora.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is compared byte for byte, CRLF endings included, so a save that truncated or
    // rewrote it before failing would be caught.
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(WriteSETUP(opts, nullptr), 0) << "with room again the save goes through";
    DelAllSETUP(opts);
}

TEST_F(CorlithSetupFiles, FoldersComeFromTheOptionsFile)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("velmora.ini")),
                          "[GenGen]\nLinguaPath=Lingue\nImportPath=/abs/import\n"));
    const QString base = QDir(m_dir.path()).canonicalPath();
    auto folder = [](int32_t (*f)(char *, int32_t)) { return corlith::text([f](char *b, int32_t n) { return f(b, n); }); };
    // A relative LinguaPath resolves under the settings folder, an absolute ImportPath is kept as
    // given, and a folder missing from the file still ends in a slash.
    EXPECT_TRUE(folder(GetLinguaPathFull).endsWith(QStringLiteral("/Lingue/")));
    EXPECT_EQ(folder(GetImportPathFull), QStringLiteral("/abs/import/"));
    EXPECT_TRUE(folder(GetExportPathFull).endsWith(QStringLiteral("/")));
    // Both the backslash and the slash count as separators, so only the part after the last one is
    // answered.
    EXPECT_EQ(corlith::text([](char *b, int32_t n) { return ExtractFileNameC("C:\\a\\b/c.ini", b, n); }),
              QStringLiteral("c.ini"));
    (void)base;
}

TEST_F(CorlithSetupFiles, LanguageFileIsFoundLooselyAndDecodedInItsCharset)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("Lingue"));
    ASSERT_TRUE(writeFile(path(QStringLiteral("velmora.ini")), "[GenGen]\nLinguaPath=Lingue\nLingua=RUS\n"));
    // The file name is upper case while SetLangFile asks for mixed case, and its bytes are raw
    // code-page bytes chosen through the Lingua option rather than UTF-8.
    ASSERT_TRUE(writeFile(path(QStringLiteral("Lingue/RUSSIAN.INI")), "[GLOBAL]\nYes=\xc4\xe0\n"));
    EXPECT_EQ(SetLangFile("Russian.ini"), 0);
    CorlithSetup *lang = GetLangSETUP();
    EXPECT_EQ(corlith::text([&](char *b, int32_t n) {
                  // Section and key are written in a different case from the file, so the lookup
                  // must ignore case.
                  return ReadStringLANG(SrcSectionSETUP(lang, "global"), "GLOBAL", "yes", b, n);
              }),
              QStringLiteral("Да"));
    DelAllSETUP(lang);
    // A language file that is not there answers 1.
    EXPECT_EQ(SetLangFile("missing.ini"), 1);
}

TEST(CorlithSetupBuffers, TextsAreCutToTheBufferAndAnswerTheirLength)
{
    char small[4] = {'x', 'x', 'x', 'x'};
    // The answer is the full length, 6, even though a 4-byte buffer holds only three characters
    // and the terminator; a null buffer with size 0 only measures.
    EXPECT_EQ(ExtractFileNameC("/a/abcdef", small, 4), 6);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(ExtractFileNameC("/a/abcdef", nullptr, 0), 6);
    // A null section answers -1.
    EXPECT_EQ(ReadStringSETUP(nullptr, "S", "k", small, 4), -1);
}
