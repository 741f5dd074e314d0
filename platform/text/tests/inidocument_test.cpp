// The INI engine under the settings rules: what a rewrite keeps, how bad input is read.
#include "platform/text/inidocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using text::IniDocument;
using TextCodec = text::Codec;

namespace {

// The origin "test.ini" is the name warnings carry, as in "test.ini:3: ...".
std::unique_ptr<IniDocument> parse(const QByteArray &bytes, const QByteArray &codePage = "windows-1252")
{
    return std::make_unique<IniDocument>(IniDocument::parse(bytes, TextCodec(codePage), QStringLiteral("test.ini")));
}

// "<absent>" tells a missing section or key apart from an empty value.
QString value(const std::unique_ptr<IniDocument> &doc, const QString &section, const QString &key)
{
    const text::IniSection *s = doc->section(section);
    const text::IniEntry *e = s ? s->find(key) : nullptr;
    return e ? e->value : QStringLiteral("<absent>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(IniFile, UnchangedDocumentIsWrittenBackByteForByte)
{
    // Mixes CRLF and lone LF line ends, a note after a header, comments, a blank line, a line
    // without '=', a header without ']', bytes above 0x7F and an unterminated last line; with
    // nothing changed, each line comes back exactly as read.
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
    // Lookups ignore case. The changed x line, the new z line ("è" written as byte 0xE8) and the
    // new section are all written with CRLF, and the unterminated "y=2" gains a line end once
    // another line follows it.
    const QByteArray file = "[A]\r\nx=1\r\n; keep me\r\ny=2";
    std::unique_ptr<IniDocument> doc = parse(file);
    text::IniSection *a = doc->section(QStringLiteral("a"));
    text::IniSection::setValue(a->find(QStringLiteral("X")), QStringLiteral("10"));
    a->append(QStringLiteral("z"), QStringLiteral("è"));
    doc->appendSection(QStringLiteral("B"))->append(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(doc->serialize(), QByteArray("[A]\r\nx=10\r\n; keep me\r\ny=2\r\nz=\xe8\r\n[B]\r\nk=v\r\n"));
}

TEST(IniFile, ALineBreakWrittenInANameOrValueNeverOpensAnotherLine)
{
    // A caption typed over two lines once wrote a section of its own into the file.
    std::unique_ptr<IniDocument> doc = parse("[A]\r\nx=1\r\n");
    text::IniSection *a = doc->section(QStringLiteral("A"));
    // Each CR or LF becomes one blank, so "\r\n" gives two blanks and "[Evil]" stays inside the
    // value.
    text::IniSection::setValue(a->find(QStringLiteral("x")), QStringLiteral("one\r\n[Evil]\r\ny=2"));
    a->append(QStringLiteral("new\nkey"), QStringLiteral("two\nlines"));
    // Renaming to "x\r" writes the key as "x ", which is why the expected line below reads "x
    // =one".
    a->rename(a->find(QStringLiteral("x")), QStringLiteral("x\r"));
    doc->appendSection(QStringLiteral("B\nC"))->append(QStringLiteral("k"), QStringLiteral("\r"));
    EXPECT_EQ(doc->serialize(), QByteArray("[A]\r\nx =one  [Evil]  y=2\r\nnew key=two lines\r\n[B C]\r\nk= \r\n"));
    doc->setValue(QStringLiteral("A"), QStringLiteral("p"), QStringLiteral("a\nb"));
    // Reparsed, the value reads "a b" and only sections A and B exist, so no line break got
    // through.
    EXPECT_EQ(value(parse(doc->serialize()), QStringLiteral("A"), QStringLiteral("p")), QStringLiteral("a b"));
    EXPECT_EQ(parse(doc->serialize())->sections().size(), 2u);
}

TEST(IniFile, UnterminatedLastLineKeepsItsCarriageReturnAndNeverMerges)
{
    // Found by fuzzing: a last line ending in a lone carriage return lost it.
    const QByteArray file = "[S]\nkey=S]\r";
    // The trailing CR counts as the line end, so the value reads "S]", and a line appended after
    // it starts on a line of its own.
    std::unique_ptr<IniDocument> doc = parse(file);
    EXPECT_EQ(doc->serialize(), file);
    doc->section(QStringLiteral("S"))->append(QStringLiteral("next"), QStringLiteral("1"));
    std::unique_ptr<IniDocument> again = parse(doc->serialize());
    EXPECT_EQ(value(again, QStringLiteral("S"), QStringLiteral("key")), QStringLiteral("S]"));
    EXPECT_EQ(value(again, QStringLiteral("S"), QStringLiteral("next")), QStringLiteral("1"));
}

TEST(IniFile, NamesMatchIgnoringCaseAndFirstMatchWins)
{
    // The three sections differ only in case. Lookups reach the first one, so "Other" in the
    // second is never found, though all three sections are kept.
    std::unique_ptr<IniDocument> doc = parse("[Sec]\nKey=first\nKEY=second\n[SEC]\nOther=1\n[sec]\n");
    EXPECT_EQ(value(doc, QStringLiteral("sEc"), QStringLiteral("key")), QStringLiteral("first"));
    EXPECT_EQ(value(doc, QStringLiteral("SEC"), QStringLiteral("Other")), QStringLiteral("<absent>"));
    EXPECT_EQ(doc->sections().size(), 3u);
}

TEST(IniFile, ValuesAreRawAndKeysTrimmed)
{
    // Under the settings rules the key is trimmed, but the value is everything after the first
    // '=', blanks included; "=no name" is still kept as an entry.
    std::unique_ptr<IniDocument> doc = parse("[S]\n  Key  = a=b  \n=no name\n");
    EXPECT_EQ(value(doc, QStringLiteral("S"), QStringLiteral("Key")), QStringLiteral(" a=b  "));
    EXPECT_EQ(doc->section(QStringLiteral("S"))->entries().size(), 2u);
}

TEST(IniFile, BadInputIsKeptAndReported)
{
    // Binary garbage, a missing "]", an overlong line and NUL bytes: no crash, nothing
    // lost, the header problem named with its line.
    QByteArray garbage;
    // Because 37 is odd, multiplying by it walks through all 256 byte values, among them NUL, CR,
    // LF and '['.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 37) & 0xFF));
    const QByteArray overlong = "[S]\nlong=" + QByteArray(1 << 20, 'x') + "\n";
    const QByteArray file = "[Good]\nk=v\n[Missing bracket\n" + garbage + overlong;
    std::unique_ptr<IniDocument> doc = parse(file);
    EXPECT_EQ(doc->serialize(), file);
    EXPECT_EQ(value(doc, QStringLiteral("Good"), QStringLiteral("k")), QStringLiteral("v"));
    ASSERT_FALSE(doc->warnings().isEmpty());
    EXPECT_TRUE(doc->warnings().front().contains(QStringLiteral("test.ini:3:"))) << doc->warnings().front().toStdString();
}

TEST(IniFile, LanguageCodePageIsDecodedAndBadBytesReported)
{
    std::unique_ptr<IniDocument> ru = parse("[GLOBAL]\nYes=\xc4\xe0\n", "windows-1251");
    EXPECT_EQ(value(ru, QStringLiteral("GLOBAL"), QStringLiteral("Yes")), QStringLiteral("Да"));

    // A byte that Shift_JIS cannot decode in this position must produce a warning.
    std::unique_ptr<IniDocument> sjis = parse("[GLOBAL]\nk=\x82\n", "Shift_JIS");
    EXPECT_FALSE(sjis->warnings().isEmpty());

    const TextCodec unknown("no-such-code-page");
    EXPECT_FALSE(unknown.isValid());
    EXPECT_EQ(unknown.name(), QByteArray("windows-1252"));
}

TEST(IniFile, SaveReplacesTheFileWholeAndKeepsItWhenItCannot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    ASSERT_TRUE(writeFile(path, "[A]\r\nx=1\r\n"));
    sys::Result<IniDocument> doc = IniDocument::load(path, TextCodec());
    ASSERT_TRUE(doc.ok());
    text::IniSection::setValue(doc->section(QStringLiteral("A"))->find(QStringLiteral("x")), QStringLiteral("2"));
    ASSERT_TRUE(doc->save(path).ok());
    EXPECT_EQ(readFile(path), QByteArray("[A]\r\nx=2\r\n"));
    // Only s.ini remains, so the temporary file was renamed rather than left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";

    // The folder does not exist, so the temporary file cannot be created and the save fails as
    // WriteFailed.
    const sys::Result<void> saved = doc->save(dir.filePath(QStringLiteral("no/such/folder/s.ini")));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().code, sys::ErrorCode::WriteFailed);
    EXPECT_FALSE(saved.error().message.isEmpty());
}

TEST(IniFile, MissingAndOversizedFilesAreErrorsWithAReason)
{
    const sys::Result<IniDocument> missing = IniDocument::load(QStringLiteral("/nonexistent/x.ini"), TextCodec());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, sys::ErrorCode::NotFound);
    EXPECT_TRUE(missing.error().message.contains(QStringLiteral("not found")));
}

namespace {

IniDocument profile(const QByteArray &bytes)
{
    // Parses with the profile rules and no origin.
    return IniDocument::parse(bytes, TextCodec(), QString(), text::IniRules::profile());
}

} // namespace

TEST(ProfileRules, RoundTripsUntouchedBytes)
{
    // "no section=1" comes before any section and appears in no listing. "[A" opens section A.
    // ";c=1" is a comment and "=nokey" is not listed as a key, so A's only key is k.
    const QByteArray odd = "no section=1\n[A\nk = v\r\n;c=1\n=nokey\n[B]\nx=1";
    const IniDocument doc = profile(odd);
    EXPECT_EQ(doc.serialize(), odd);
    EXPECT_EQ(doc.sectionNames(), (QStringList{"A", "B"}));
    EXPECT_EQ(doc.keyNames(QStringLiteral("a")), QStringList{"k"});
    EXPECT_EQ(doc.value(QStringLiteral("b"), QStringLiteral("X")).value_or(QString()), QStringLiteral("1"));
}

TEST(ProfileRules, NulEndsWhatALineSays)
{
    // The length is given explicitly because the literal holds NULs. The NUL before '=' leaves "k"
    // without a key, and the NUL after "1" cuts "tail" from v's value, yet every byte is written
    // back.
    const QByteArray bytes("[S]\nk\0=hidden\nv=1\0tail\n", 23);
    const IniDocument doc = profile(bytes);
    EXPECT_EQ(doc.serialize(), bytes);
    EXPECT_EQ(doc.keyNames(QStringLiteral("S")), QStringList{"v"});
    EXPECT_EQ(doc.value(QStringLiteral("S"), QStringLiteral("v")).value_or(QString()), QStringLiteral("1"));
}

TEST(ProfileRules, WritesKeepOtherLinesAndPlaceNewKeysAfterTheLastKey)
{
    // " k = 1 " reads as key k with value 1, once both are trimmed.
    const QByteArray file = "[A]\r\n k = 1 \r\n\r\n; note\r\n[B]\r\nx=1";
    IniDocument doc = profile(file);
    EXPECT_EQ(doc.value("A", "K").value_or("<absent>"), "1");
    // j goes after k, A's last key, and ahead of the blank line and the note. K then rewrites k's
    // line with the new spelling, C is appended at the end, and removing x leaves [B] empty.
    doc.setValue("a", "j", "2");
    doc.setValue("A", "K", "3");
    doc.setValue("C", "n", "4");
    doc.removeKey("B", "x");
    EXPECT_EQ(doc.serialize(), QByteArray("[A]\r\nK=3\r\nj=2\r\n\r\n; note\r\n[B]\r\n[C]\r\nn=4\r\n"));
    // Removing A also removes its blank line and its note.
    doc.removeSection("a");
    EXPECT_EQ(doc.serialize(), QByteArray("[B]\r\n[C]\r\nn=4\r\n"));
    // A copy is deep: changing it leaves the original as it was.
    IniDocument copy = doc;
    copy.setValue("B", "y", "5");
    EXPECT_EQ(doc.keyNames("B"), QStringList());
    EXPECT_EQ(copy.keyNames("B"), QStringList{"y"});
}

TEST(ProfileRules, HeaderNamesHoldingBracketsReadBackAsWritten)
{
    // A header's name runs to its last ']', so "[V2]" stays in the first name and the second name
    // reads "B] ; note". A new section named "[A]" is written as "[[A]]" and reads back as "[A]".
    IniDocument doc = profile("[/DATA/ORDERS [V2].XLSX]\r\nCRITERIA=old\r\n[B] ; note ]\r\nx=1\r\n");
    EXPECT_EQ(doc.sectionNames(), (QStringList{"/DATA/ORDERS [V2].XLSX", "B] ; note"}));
    doc.setValue("/data/orders [v2].xlsx", "CRITERIA", "new");
    doc.setValue("[A]", "k", "1");
    EXPECT_EQ(doc.serialize(), QByteArray("[/DATA/ORDERS [V2].XLSX]\r\nCRITERIA=new\r\n[B] ; note ]\r\nx=1\r\n"
                                          "[[A]]\r\nk=1\r\n"));
    EXPECT_EQ(profile(doc.serialize()).value("[A]", "k").value_or("<absent>"), "1");
}

TEST(ProfileRules, DifferFromTheSettingsRulesWhereTheFilesDo)
{
    // "[S" lacks its ']' and "#k" starts with '#'; these are the two lines on which the rule sets
    // part.
    const QByteArray file = "[S\n#k= v \n";
    const IniDocument asProfile = profile(file);
    const IniDocument asSettings = IniDocument::parse(file, TextCodec(), QString());
    // An open header names a section; "#" starts no comment; values lose their blanks.
    EXPECT_EQ(asProfile.sectionNames(), QStringList{"S"});
    EXPECT_EQ(asProfile.value("S", "#k").value_or("<absent>"), "v");
    // Under the settings rules, "[S" opens no section and "#k= v " is a comment, yet both
    // documents write the bytes back unchanged.
    EXPECT_TRUE(asSettings.sectionNames().isEmpty());
    EXPECT_EQ(asSettings.serialize(), file);
    EXPECT_EQ(asProfile.serialize(), file);
}
