// Profile files: deletion rules, first occurrence wins, name lists, buffer growth,
// whole sections, Windows-1252 text and writes that lose nothing on failure.
#include "importer/core/profilefile.h"
#include "gridwelltest.h"
#include "testsupport/fulldisk.h"

#include <QFileInfo>

namespace gridwell {
namespace {

// Reads through a 64-character buffer and fails the test if the value might have been cut. The
// flag starts true, so the check passes only when ReadProfileString clears it.
QString read(const QString &section, const QString &key, const QString &file, const QString &def = QString())
{
    bool truncated = true;
    const QString v = ReadProfileString(section, key, file, def, 64, truncated);
    EXPECT_FALSE(truncated);
    return v;
}

// One and ONE name the same section, and A and a the same key, so the sample holds both kinds of
// repeat. "b = two " checks that spaces around the equals sign and at the line end are trimmed.
// The comment line and the blank line must survive later rewrites.
const QByteArray kSample = "; settings\r\n"
                           "[One]\r\n"
                           "A=1\r\n"
                           "b = two \r\n"
                           "a=first wins not\r\n"
                           "\r\n"
                           "[two]\r\n"
                           "X=9\r\n"
                           "[ONE]\r\n"
                           "A=shadowed\r\n"
                           "C=3\r\n";

// Section and key names match in any case. C lives only in the repeated [ONE] block, so it falls
// back to the default. A file that does not exist also gives the default.
TEST(ProfileRead, NamesIgnoreCaseAndFirstOccurrenceWins)
{
    test::Environment env;
    const QString file = env.write(QStringLiteral("s.ini"), kSample);
    EXPECT_EQ(read(QStringLiteral("one"), QStringLiteral("a"), file), QStringLiteral("1"));
    EXPECT_EQ(read(QStringLiteral("ONE"), QStringLiteral("B"), file), QStringLiteral("two"));
    EXPECT_EQ(read(QStringLiteral("One"), QStringLiteral("C"), file, QStringLiteral("def")), QStringLiteral("def"))
        << "a repeated section is not read";
    EXPECT_EQ(read(QStringLiteral("Two"), QStringLiteral("x"), file), QStringLiteral("9"));
    EXPECT_EQ(read(QStringLiteral("Missing"), QStringLiteral("x"), file, QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(read(QStringLiteral("One"), QStringLiteral("A"), env.path(QStringLiteral("none.ini")), QStringLiteral("d")),
              QStringLiteral("d"));
}

// An empty section name lists the section names and an empty key lists the keys. Each name is
// followed by one nul character, names stay in file order and repeats stay in. Only the first One
// block gives keys, so C is not among them.
TEST(ProfileRead, ListsKeepFileOrderAndRepeats)
{
    test::Environment env;
    const QString file = env.write(QStringLiteral("s.ini"), kSample);
    const QChar nul(0);
    EXPECT_EQ(read(QString(), QStringLiteral("ignored"), file),
              QStringLiteral("One") + nul + QStringLiteral("two") + nul + QStringLiteral("ONE") + nul);
    EXPECT_EQ(read(QStringLiteral("one"), QString(), file),
              QStringLiteral("A") + nul + QStringLiteral("b") + nul + QStringLiteral("a") + nul);
    EXPECT_EQ(read(QStringLiteral("one"), QString(), env.path(QStringLiteral("none.ini"))), QString());
}

// The 3000-character value does not fit the starting size of 1024. The read has to repeat with a
// larger size before the whole value comes back and truncated is cleared.
TEST(ProfileRead, BufferGrowsUntilTheValueFits)
{
    test::Environment env;
    const QString big(3000, QLatin1Char('v'));
    const QString file = env.write(QStringLiteral("b.ini"), "[S]\r\nK=" + big.toLatin1() + "\r\n");
    bool truncated = true;
    EXPECT_EQ(ReadProfileString(QStringLiteral("S"), QStringLiteral("K"), file, QString(), 1024, truncated), big);
    EXPECT_FALSE(truncated);
    // Exactly one less than the buffer still counts as possibly cut, so it grows once more.
    const QString edge(2047, QLatin1Char('e'));
    const QString edgeFile = env.write(QStringLiteral("e.ini"), "[S]\r\nK=" + edge.toLatin1() + "\r\n");
    EXPECT_EQ(ReadProfileString(QStringLiteral("S"), QStringLiteral("K"), edgeFile, QString(), 1024, truncated), edge);
}

// A starting size of 1000001 is over the limit. Nothing is read, even though the stored value is a
// single character, and truncated reports it.
TEST(ProfileRead, FirstSizeBeyondTheLimitReadsNothing)
{
    test::Environment env;
    const QString file = env.write(QStringLiteral("s.ini"), kSample);
    bool truncated = false;
    EXPECT_EQ(ReadProfileString(QStringLiteral("One"), QStringLiteral("A"), file, QString(), 1000001, truncated),
              QString());
    EXPECT_TRUE(truncated);
}

TEST(ProfileWrite, EmptyKeyDeletesSectionEmptyValueDeletesKey)
{
    test::Environment env;
    const QString file = env.write(QStringLiteral("w.ini"), kSample);
    // An empty value removes only the first b line. A in the same section is left as it was.
    EXPECT_TRUE(WriteProfileEntry(QStringLiteral("one"), QStringLiteral("b"), QString(), file));
    EXPECT_EQ(read(QStringLiteral("One"), QStringLiteral("b"), file, QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_EQ(read(QStringLiteral("One"), QStringLiteral("A"), file), QStringLiteral("1"));

    // An empty key removes the whole first "two" section, header included. The value "unused"
    // plays no part.
    EXPECT_TRUE(WriteProfileEntry(QStringLiteral("TWO"), QString(), QStringLiteral("unused"), file));
    EXPECT_EQ(read(QStringLiteral("two"), QStringLiteral("X"), file, QStringLiteral("gone")), QStringLiteral("gone"));
    // Only the [two] block and its X line are gone. The comment line, the blank line and the
    // repeated [ONE] block stay byte for byte with their CRLF endings.
    EXPECT_EQ(env.read(QStringLiteral("w.ini")), QByteArray("; settings\r\n[One]\r\nA=1\r\na=first wins not\r\n\r\n"
                                                            "[ONE]\r\nA=shadowed\r\nC=3\r\n"));
}

TEST(ProfileWrite, ReplacesInPlaceAndAppendsNewEntries)
{
    test::Environment env;
    const QString file = env.path(QStringLiteral("sub/new.ini"));
    // Only the folder is made here; the file itself does not exist before the first write.
    QDir().mkpath(env.path(QStringLiteral("sub")));
    EXPECT_TRUE(WriteProfileEntry(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1"), file));
    EXPECT_TRUE(WriteProfileEntry(QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("2"), file));
    // "s" and "k" match the existing S and K, so line K=1 is replaced where it stands and now
    // carries the key as spelled in this call.
    EXPECT_TRUE(WriteProfileEntry(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("3"), file));
    EXPECT_TRUE(WriteProfileEntry(QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("line\nbreak"), file));
    // A new section goes at the end of the file, and the line break inside the value is written as
    // a space. A file the writer creates from nothing uses CRLF endings.
    EXPECT_EQ(env.read(QStringLiteral("sub/new.ini")), QByteArray("[S]\r\nk=3\r\nL=2\r\n[T]\r\nM=line break\r\n"));
}

TEST(ProfileWrite, TextIsWindows1252ByteForByte)
{
    test::Environment env;
    const QByteArray bytes = "[S]\nE=\x80 caf\xE9 \x81\n";
    const QString file = env.write(QStringLiteral("c.ini"), bytes);
    // Bytes are read as Windows-1252: 0x80 becomes €, 0xE9 becomes é, and 0x81, which has no 1252
    // character, becomes U+0081.
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("E"), file), QString::fromUtf8("€ café \u0081"));
    EXPECT_TRUE(WriteProfileEntry(QStringLiteral("S"), QStringLiteral("F"), QString::fromUtf8("€ß"), file));
    // € and ß are written back as single bytes 0x80 and 0xDF. The appended line follows the file's
    // own LF endings.
    EXPECT_EQ(env.read(QStringLiteral("c.ini")), QByteArray("[S]\nE=\x80 caf\xE9 \x81\nF=\x80\xDF\n"));
}

TEST(ProfileWrite, FailedWriteLeavesTheFileAsItWas)
{
    test::Environment env;
    // A name so long that no temporary file can be made beside it: the write fails.
    const QString name = QString(250, QLatin1Char('k')) + QStringLiteral(".ini");
    const QString file = env.write(name, kSample);
    ASSERT_EQ(env.read(name), kSample);
    // The write reports false, and the file keeps the exact bytes it had before.
    EXPECT_FALSE(WriteProfileEntry(QStringLiteral("One"), QStringLiteral("A"), QStringLiteral("changed"), file));
    EXPECT_EQ(env.read(name), kSample);
    // The folder holds only the sample file, so the failed write left no other file.
    EXPECT_EQ(QDir(env.folder()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";
}

TEST(SectionToCollection, OneItemPerDistinctKeyWithKeyInFront)
{
    test::Environment env;
    const QString file = env.write(QStringLiteral("s.ini"), "[S]\r\nA=1\r\nB=2\r\na=3\r\n");
    // Passing true puts each key in front of its value with "|" between them. Items are counted
    // from 1.
    const TextList items = SectionToCollection(QStringLiteral("S"), file, true);
    // a=3 repeats key A, so three lines give only two items, and A keeps its first value, 1.
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(*items.at(1), QStringLiteral("A|1"));
    EXPECT_EQ(*items.find(QStringLiteral("b")), QStringLiteral("B|2"));
}

TEST(SectionToCollection, SentinelKeyIsLeftOutExactly)
{
    test::Environment env;
    // The sentinel is stored in the shared settings store before the section is read. Only a key
    // spelled exactly END is dropped.
    settingsStore().LastSentinelKey(QStringLiteral("END"));
    const QString file = env.write(QStringLiteral("s.ini"), "[S]\r\nA=1\r\nEND=x\r\nEnd=y\r\n");
    const TextList items = SectionToCollection(QStringLiteral("S"), file, false);
    ASSERT_EQ(items.count(), 2);
    // End differs from END in case, so it is kept as the second item under its own spelling.
    EXPECT_EQ(items.keyAt(2), QStringLiteral("End"));
    // END and End are one key to the file, so its first occurrence gives the value.
    EXPECT_EQ(*items.at(2), QStringLiteral("x"));
}

TEST(KeyListToKeyedList, DropsEmptyPartsAndRepeats)
{
    test::Environment env;
    const QChar nul(0);
    // The input is a nul-separated key list. The empty part between the two nuls is dropped, and
    // "A" repeats "a" without regard to case, so the first spelling stays.
    const TextList keys = KeyListToKeyedList(QStringLiteral("a") + nul + nul + QStringLiteral("B") + nul
                                             + QStringLiteral("A") + nul);
    ASSERT_EQ(keys.count(), 2);
    EXPECT_EQ(*keys.at(1), QStringLiteral("a"));
    EXPECT_EQ(*keys.at(2), QStringLiteral("B"));
    EXPECT_TRUE(KeyListToKeyedList(QString()).isEmpty());
}

TEST(WriteProfileEntry, AFullDiskLeavesGridwellIniByteForByteAndSaysSo)
{
    test::Environment env;
    const QByteArray old = "[A]\r\nk=1234\r\n";
    const QString file = env.write(QStringLiteral("Gridwell.INI"), old);
    {
        testsupport::FullDisk full;
        // Both a replacement that needs more room and a brand-new section must fail and report
        // false while the disk is full.
        EXPECT_FALSE(WriteProfileEntry(QStringLiteral("A"), QStringLiteral("k"), QString(5000, u'v'), file));
        EXPECT_FALSE(WriteProfileEntry(QStringLiteral("B"), QStringLiteral("new"), QStringLiteral("1"), file));
    }
    // The disk is no longer full here, so the file can be read back and compared with the old
    // bytes.
    EXPECT_EQ(env.read(QStringLiteral("Gridwell.INI")), old);
    // Hidden files are listed too, so a temporary file left behind would show up here.
    EXPECT_EQ(QDir(env.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gridwell.INI"});
}

} // namespace
} // namespace gridwell
