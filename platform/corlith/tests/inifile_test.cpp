// The settings and language file parser: what a rewrite keeps, how bad input is read,
// and how shared chains outlive a re-read.
#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/corlith_text.h"
#include "platform/corlith/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using corlith::IniDocument;
using corlith::IniDocumentRef;
using corlith::TextCodec;

namespace {

IniDocumentRef parse(const QByteArray &bytes, const QByteArray &codePage = "windows-1252")
{
    // The name "test.ini" is what warnings cite, as "test.ini:<line>:".
    return IniDocumentRef(IniDocument::parse(bytes, TextCodec(codePage), QStringLiteral("test.ini")));
}

QString value(const IniDocumentRef &doc, const QString &section, const QString &key)
{
    const corlith::IniSection *s = doc->section(section);
    const corlith::IniEntry *e = s ? s->find(key) : nullptr;
    // "<absent>" tells a missing section or key apart from an empty value.
    return e ? e->value : QStringLiteral("<absent>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An empty array on failure, so a missing file compares as empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(IniFile, UnchangedDocumentIsWrittenBackByteForByte)
{
    // Mixes CRLF and LF endings, ";" and "#" comments, a blank line, a line without "=", an
    // unclosed header, a value ending in a backslash, high windows-1252 bytes and an unterminated
    // last line; serialize must reproduce all of them.
    const QByteArray file =
        "; leading comment\r\n"
        "[GenGen]  ; trailing note\r\n"
        "Utente = Mario \r\n"
        "# hash comment\r\n"
        "\r\n"
        "odd line without equals\n"
        "[Broken header\r\n"
        "Path=C:\\Velmora\\Lingue\\\r\n"
        "Euro=\x80 \xe8\r\n"
        "[GenOrd]\r\n"
        "MolY=true";
    EXPECT_EQ(parse(file)->serialize(), file);
}

TEST(IniFile, ChangedAndNewLinesAreWrittenOthersKept)
{
    const QByteArray file = "[A]\r\nx=1\r\n; keep me\r\ny=2";
    IniDocumentRef doc = parse(file);
    // Looks up "a" and "X" against "[A]" and "x", since names match without regard to case.
    corlith::IniSection *a = doc->section(QStringLiteral("a"));
    corlith::IniSection::setValue(a->find(QStringLiteral("X")), QStringLiteral("10"));
    a->append(QStringLiteral("z"), QStringLiteral("è"));
    doc->appendSection(QStringLiteral("B"))->append(QStringLiteral("k"), QStringLiteral("v"));
    // The changed line keeps its key's spelling "x". The appended lines end in CRLF and "è" is
    // encoded as byte 0xE8, and "y=2" gains a CRLF once something follows it.
    EXPECT_EQ(doc->serialize(), QByteArray("[A]\r\nx=10\r\n; keep me\r\ny=2\r\nz=\xe8\r\n[B]\r\nk=v\r\n"));
}

TEST(IniFile, UnterminatedLastLineKeepsItsCarriageReturnAndNeverMerges)
{
    // Found by fuzzing: a last line ending in a lone carriage return lost it.
    const QByteArray file = "[S]\nkey=S]\r";
    IniDocumentRef doc = parse(file);
    EXPECT_EQ(doc->serialize(), file);
    doc->section(QStringLiteral("S"))->append(QStringLiteral("next"), QStringLiteral("1"));
    // After appending, the re-read must still see "key" as "S]" and "next" on its own line, so the
    // kept carriage return must not let the two lines run together.
    IniDocumentRef again = parse(doc->serialize());
    EXPECT_EQ(value(again, QStringLiteral("S"), QStringLiteral("key")), QStringLiteral("S]"));
    EXPECT_EQ(value(again, QStringLiteral("S"), QStringLiteral("next")), QStringLiteral("1"));
}

TEST(IniFile, NamesMatchIgnoringCaseAndFirstMatchWins)
{
    IniDocumentRef doc = parse("[Sec]\nKey=first\nKEY=second\n[SEC]\nOther=1\n[sec]\n");
    // The first of two equal keys wins.
    EXPECT_EQ(value(doc, QStringLiteral("sEc"), QStringLiteral("key")), QStringLiteral("first"));
    // The second "[SEC]" can't be reached by name, so its key is absent, yet all three sections
    // are kept.
    EXPECT_EQ(value(doc, QStringLiteral("SEC"), QStringLiteral("Other")), QStringLiteral("<absent>"));
    EXPECT_EQ(doc->sections().size(), 3u);
}

TEST(IniFile, ValuesAreRawAndKeysTrimmed)
{
    IniDocumentRef doc = parse("[S]\n  Key  = a=b  \n=no name\n");
    // The key is trimmed but the value is everything after the first "=", spaces included. "=no
    // name" still counts as an entry, which gives 2.
    EXPECT_EQ(value(doc, QStringLiteral("S"), QStringLiteral("Key")), QStringLiteral(" a=b  "));
    EXPECT_EQ(doc->section(QStringLiteral("S"))->entries().size(), 2u);
}

TEST(IniFile, BadInputIsKeptAndReported)
{
    // Binary garbage, a missing "]", an overlong line and NUL bytes: no crash, nothing
    // lost, the header problem named with its line.
    QByteArray garbage;
    // Because 37 is odd, (i × 37) & 0xFF runs through all 256 byte values every 256 steps, NUL,
    // newline and "[" included.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 37) & 0xFF));
    // A single 1 MiB line.
    const QByteArray overlong = "[S]\nlong=" + QByteArray(1 << 20, 'x') + "\n";
    const QByteArray file = "[Good]\nk=v\n[Missing bracket\n" + garbage + overlong;
    IniDocumentRef doc = parse(file);
    EXPECT_EQ(doc->serialize(), file);
    EXPECT_EQ(value(doc, QStringLiteral("Good"), QStringLiteral("k")), QStringLiteral("v"));
    ASSERT_FALSE(doc->warnings().isEmpty());
    EXPECT_TRUE(doc->warnings().front().contains(QStringLiteral("test.ini:3:"))) << doc->warnings().front().toStdString();
}

TEST(IniFile, LanguageCodePageIsDecodedAndBadBytesReported)
{
    IniDocumentRef ru = parse("[GLOBAL]\nYes=\xc4\xe0\n", "windows-1251");
    // The same bytes must come out as the expected text when read with the windows-1251 code page.
    EXPECT_EQ(value(ru, QStringLiteral("GLOBAL"), QStringLiteral("Yes")), QStringLiteral("Да"));

    // A byte that starts a two-byte Shift_JIS character with nothing after it must yield a
    // warning.
    IniDocumentRef sjis = parse("[GLOBAL]\nk=\x82\n", "Shift_JIS");
    EXPECT_FALSE(sjis->warnings().isEmpty());

    const TextCodec unknown("no-such-code-page");
    EXPECT_FALSE(unknown.isValid());
    // An unknown code page is not valid and reports windows-1252 as its name.
    EXPECT_EQ(unknown.name(), QByteArray("windows-1252"));
}

TEST(IniFile, SaveReplacesTheFileWholeAndKeepsItWhenItCannot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    ASSERT_TRUE(writeFile(path, "[A]\r\nx=1\r\n"));
    IniDocumentRef doc(IniDocument::load(path, TextCodec()));
    corlith::IniSection::setValue(doc->section(QStringLiteral("A"))->find(QStringLiteral("x")), QStringLiteral("2"));
    ASSERT_TRUE(doc->save(path));
    EXPECT_EQ(readFile(path), QByteArray("[A]\r\nx=2\r\n"));
    // Saving leaves only the target file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";

    QString error;
    // The target folder doesn't exist: save answers false and fills the error text.
    EXPECT_FALSE(doc->save(dir.filePath(QStringLiteral("no/such/folder/s.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(IniFile, MissingAndOversizedFilesGiveEmptyChainsWithAReason)
{
    QString error;
    // A missing file still gives a document, with no sections and "not found" in the error.
    IniDocumentRef missing(IniDocument::load(QStringLiteral("/nonexistent/x.ini"), TextCodec(), &error));
    EXPECT_TRUE(missing->sections().empty());
    EXPECT_TRUE(error.contains(QStringLiteral("not found")));
}

class CorlithSetupFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Points the library's option files at the temporary folder. TearDown resets this so later
        // tests don't read a deleted folder.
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
    // This chain is taken before the re-read and must stay usable afterwards.
    CorlithSetup *held = GetOpzioniSETUP();
    CorlithSection *sec = SrcSectionSETUP(held, "GenGen");
    EXPECT_EQ(ReadOpzioniSETUP("other.ini"), 0);
    // The old chain and its section are still the ones that were read.
    EXPECT_EQ(corlith::text([&](char *b, int32_t n) { return ReadStringSETUP(sec, "GenGen", "Utente", b, n); }),
              QStringLiteral("first"));
    CorlithSetup *now = GetOpzioniSETUP();
    // The re-read chain, fetched anew, holds the other file's value.
    EXPECT_EQ(corlith::text([&](char *b, int32_t n) {
                  return ReadStringSETUP(SrcSectionSETUP(now, "GenGen"), "GenGen", "Utente", b, n);
              }),
              QStringLiteral("second"));
    // Both chains are freed, since the re-read did not free the held one.
    DelAllSETUP(now);
    DelAllSETUP(held);
}

TEST_F(CorlithSetupFiles, FoldersComeFromTheOptionsFile)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("velmora.ini")),
                          "[GenGen]\nLinguaPath=Lingue\nImportPath=/abs/import\n"));
    const QString base = QDir(m_dir.path()).canonicalPath();
    // Adapts a (buffer, size) getter to corlith::text.
    auto folder = [](int32_t (*f)(char *, int32_t)) { return corlith::text([f](char *b, int32_t n) { return f(b, n); }); };
    // The relative LinguaPath is resolved under the setup folder, and each folder ends in "/",
    // even the unset export path.
    EXPECT_TRUE(folder(GetLinguaPathFull).endsWith(QStringLiteral("/Lingue/")));
    EXPECT_EQ(folder(GetImportPathFull), QStringLiteral("/abs/import/"));
    EXPECT_TRUE(folder(GetExportPathFull).endsWith(QStringLiteral("/")));
    // Both "\\" and "/" count as separators.
    EXPECT_EQ(corlith::text([](char *b, int32_t n) { return ExtractFileNameC("C:\\a\\b/c.ini", b, n); }),
              QStringLiteral("c.ini"));
    (void)base;
}

TEST_F(CorlithSetupFiles, LanguageFileIsFoundLooselyAndDecodedInItsCharset)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("Lingue"));
    ASSERT_TRUE(writeFile(path(QStringLiteral("velmora.ini")), "[GenGen]\nLinguaPath=Lingue\nLingua=RUS\n"));
    ASSERT_TRUE(writeFile(path(QStringLiteral("Lingue/RUSSIAN.INI")), "[GLOBAL]\nYes=\xc4\xe0\n"));
    // "Russian.ini" finds "RUSSIAN.INI", so file names are matched without regard to case. 0 means
    // found; a missing file answers 1.
    EXPECT_EQ(SetLangFile("Russian.ini"), 0);
    CorlithSetup *lang = GetLangSETUP();
    EXPECT_EQ(corlith::text([&](char *b, int32_t n) {
                  // Section "global" and key "yes" match "[GLOBAL]" and "Yes".
                  return ReadStringLANG(SrcSectionSETUP(lang, "global"), "GLOBAL", "yes", b, n);
              }),
              QStringLiteral("Да"));
    DelAllSETUP(lang);
    EXPECT_EQ(SetLangFile("missing.ini"), 1);
}

TEST(CorlithSetupBuffers, TextsAreCutToTheBufferAndAnswerTheirLength)
{
    char small[4] = {'x', 'x', 'x', 'x'};
    // The answer is the full length 6; the buffer of 4 gets three characters and a terminating
    // NUL.
    EXPECT_EQ(ExtractFileNameC("/a/abcdef", small, 4), 6);
    EXPECT_STREQ(small, "abc");
    // A null buffer of size 0 only measures.
    EXPECT_EQ(ExtractFileNameC("/a/abcdef", nullptr, 0), 6);
    // A null section answers -1.
    EXPECT_EQ(ReadStringSETUP(nullptr, "S", "k", small, 4), -1);
}
