// The settings-file classes: sections, caches, the Modified flag, who saves where,
// and chains that stay valid when the support library reads another file.
#include "report/base/tests/settingsfixture.h"
#include "report/base/xelsetup.h"

#include "platform/corlith/corlith_setup.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using basetest::SettingsFolder;

// ReadSection matches "s" to "[S]" regardless of case. It skips lines that start with ';', '#',
// '-' or '/', the blank line and "odd line" (which has no '='), so three entries remain, in file
// order. The 300-x key is cut to 255 characters ("Long" is 4, plus 251 x's) and its "=v" is kept.
TEST(XelSetup, ReadSectionListsKeysInOrderWithoutComments)
{
    SettingsFolder folder;
    folder.write(QStringLiteral("a.ini"),
                 "[S]\r\n;semi=1\r\n#hash=2\r\n-dash=3\r\n/slash=4\r\nB=2\r\na=1\r\n\r\nodd line\r\n"
                 "Long" + QByteArray(300, 'x') + "=v\r\n[T]\r\nz=9\r\n");
    TXelIniFile file(folder.path(QStringLiteral("a.ini")));
    // The list starts with "stale" to show that ReadSection replaces the list's contents: the size
    // check below would fail if it appended.
    QStringList list{QStringLiteral("stale")};
    file.ReadSection(QStringLiteral("s"), list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], QStringLiteral("B=2"));
    EXPECT_EQ(list[1], QStringLiteral("a=1"));
    EXPECT_EQ(list[2], QStringLiteral("Long") + QString(251, u'x') + QStringLiteral("=v"));
    // An absent section empties the list rather than leaving the previous three entries in it.
    file.ReadSection(QStringLiteral("absent"), list);
    EXPECT_TRUE(list.isEmpty());
}

// One row per stored value; the lambda at the instantiation turns name into the test's suffix.
struct BoolCase {
    const char *name;
    const char *value;  // null: key absent
    bool def;
    bool expected;
};

class XelSetupReadBool : public ::testing::TestWithParam<BoolCase> {};

// Only "true", in any letter case, reads true. "yes" and "1" read false even when the default is
// true, so a present key never falls back to def; only an absent key returns it.
TEST_P(XelSetupReadBool, TrueOnlyForTrueInAnyCase)
{
    const BoolCase &c = GetParam();
    SettingsFolder folder;
    QByteArray text = "[S]\r\n";
    // With a null value the section exists but holds no k line, which is the absent-key case.
    if (c.value)
        text += QByteArray("k=") + c.value + "\r\n";
    folder.write(QStringLiteral("b.ini"), text);
    TXelIniFile file(folder.path(QStringLiteral("b.ini")));
    EXPECT_EQ(file.ReadBool(QStringLiteral("S"), QStringLiteral("k"), c.def), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, XelSetupReadBool, ::testing::Values(
    BoolCase{"Yes", "yes", true, false},
    BoolCase{"TrueLower", "true", false, true},
    BoolCase{"TrueMixed", "TrUe", false, true},
    BoolCase{"One", "1", true, false},
    BoolCase{"AbsentTrue", nullptr, true, true},
    BoolCase{"AbsentFalse", nullptr, false, false}),
    [](const auto &row) { return std::string(row.param.name); });

// " 42" reads as 42 despite the leading space, while "4x" is not a whole integer and gives the
// default 7. The string keeps its trailing space ("text "), and an unknown section gives the
// default "d". IsLoaded is true for an existing file and false for a path with no file.
TEST(XelSetup, IntegersStringsAndDefaults)
{
    SettingsFolder folder;
    folder.write(QStringLiteral("c.ini"), "[S]\r\nn= 42\r\nbad=4x\r\ns=text \r\n");
    TXelIniFile file(folder.path(QStringLiteral("c.ini")));
    EXPECT_EQ(file.ReadInteger(QStringLiteral("S"), QStringLiteral("n"), 7), 42);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("S"), QStringLiteral("bad"), 7), 7);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("S"), QStringLiteral("none"), 7), 7);
    EXPECT_EQ(file.ReadString(QStringLiteral("S"), QStringLiteral("s"), QString()), QStringLiteral("text "));
    EXPECT_EQ(file.ReadString(QStringLiteral("Nope"), QStringLiteral("s"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(file.IsLoaded());
    TXelIniFile missing(folder.path(QStringLiteral("missing.ini")));
    EXPECT_FALSE(missing.IsLoaded());
}

// Section names match in any case, so "Global" and "gLoBaL" both find "[GLOBAL]". The "Form" read
// between them checks that moving to another section and back still finds the global value.
TEST(XelSetup, GlobalSectionInAnyCaseUsesItsCache)
{
    SettingsFolder folder;
    folder.write(QStringLiteral("g.ini"), "[GLOBAL]\r\nk=global\r\n[Form]\r\nk=form\r\n");
    TXelIniFile file(folder.path(QStringLiteral("g.ini")));
    EXPECT_EQ(file.ReadString(QStringLiteral("Global"), QStringLiteral("k"), QString()), QStringLiteral("global"));
    EXPECT_EQ(file.ReadString(QStringLiteral("Form"), QStringLiteral("k"), QString()), QStringLiteral("form"));
    EXPECT_EQ(file.ReadString(QStringLiteral("gLoBaL"), QStringLiteral("k"), QString()), QStringLiteral("global"));
    // A section written after a miss is found by the next read.
    EXPECT_EQ(file.ReadString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("none")), QStringLiteral("none"));
    // WriteString creates the missing section; the read that follows must see it and not repeat
    // the earlier miss.
    file.WriteString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(file.ReadString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("none")), QStringLiteral("v"));
}

// Keys match in any case, so writing K=v over k=v counts as no change and Modified stays false.
// The destructor then writes nothing, which is why the bytes written at 100 survive.
TEST(XelSetup, SameValueTwiceModifiesOnceAndAnUnchangedWriteSavesNothing)
{
    SettingsFolder folder;
    const QByteArray original = "[S]\r\nk=v\r\n";
    folder.write(QStringLiteral("m.ini"), original);
    {
        TXelIniFile file(folder.path(QStringLiteral("m.ini")));
        file.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
        EXPECT_FALSE(file.Modified());
        // Overwrites the file while the object is alive; had the destructor saved, 102 would find
        // "[S]\r\nk=v\r\n" instead.
        folder.write(QStringLiteral("m.ini"), "changed behind our back");
    }
    EXPECT_EQ(folder.read(QStringLiteral("m.ini")), QByteArray("changed behind our back"));

    folder.write(QStringLiteral("m.ini"), original);
    {
        TXelIniFile file(folder.path(QStringLiteral("m.ini")));
        file.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("w"));
        EXPECT_TRUE(file.Modified());
        // Save clears Modified, and rewriting the same value "w" afterwards leaves it false.
        EXPECT_TRUE(file.Save());
        EXPECT_FALSE(file.Modified());
        file.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("w"));
        EXPECT_FALSE(file.Modified());
        // These two writes after Save mark the file modified again and no Save follows, so the
        // text checked at 116 comes from the destructor. Booleans are written as TRUE, and the new
        // section T goes after S, with CRLF line ends.
        file.WriteBool(QStringLiteral("S"), QStringLiteral("b"), true);
        file.WriteInteger(QStringLiteral("T"), QStringLiteral("n"), -3);
    }
    EXPECT_EQ(folder.read(QStringLiteral("m.ini")), QByteArray("[S]\r\nk=w\r\nb=TRUE\r\n[T]\r\nn=-3\r\n"));
}

// Names match regardless of case; an unknown name and the empty name both give 1.
TEST(XelSetup, CharsetNames)
{
    EXPECT_EQ(TXelLangIniFile::CharsetFromName(QStringLiteral("russian_charset")), 204);
    EXPECT_EQ(TXelLangIniFile::CharsetFromName(QStringLiteral("EASTEUROPE_CHARSET")), 238);
    EXPECT_EQ(TXelLangIniFile::CharsetFromName(QStringLiteral("ANSI_CHARSET")), 0);
    EXPECT_EQ(TXelLangIniFile::CharsetFromName(QStringLiteral("KLINGON_CHARSET")), 1);
    EXPECT_EQ(TXelLangIniFile::CharsetFromName(QString()), 1);
}

// A value written through TXelVelmoraIniFile is seen at once by the support library's C calls on
// the options from GetOpzioniSETUP. ReadStringSETUP returns 4, the length of "INCH".
TEST(XelVelmoraIniFile, SharesTheSupportLibrarysOptions)
{
    SettingsFolder folder;
    folder.writeSettings("[GenGen]\r\nUtente=Mario\r\n");
    TXelVelmoraIniFile file(folder.path(QStringLiteral("velmora.ini")));
    file.WriteString(QStringLiteral("GenGen"), QStringLiteral("UMDef"), QStringLiteral("INCH"));
    CorlithSetup *opts = GetOpzioniSETUP();
    char buf[32];
    EXPECT_EQ(ReadStringSETUP(SrcSectionSETUP(opts, "GenGen"), "GenGen", "UMDef", buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "INCH");
    DelAllSETUP(opts);
}

// After ReadOpzioniSETUP loads second.ini, the object still reads "first" from its cached section.
// Its write on destruction goes to velmora.ini, the file it read, and second.ini keeps its bytes.
TEST(XelVelmoraIniFile, KeepsItsChainWhenTheSupportLibraryRereadsAndSavesWhereItWasRead)
{
    SettingsFolder folder;
    folder.writeSettings("[GenGen]\r\nUtente=first\r\n");
    folder.write(QStringLiteral("second.ini"), "[GenGen]\r\nUtente=second\r\n");
    {
        TXelVelmoraIniFile file(folder.path(QStringLiteral("velmora.ini")));
        EXPECT_EQ(file.ReadString(QStringLiteral("GenGen"), QStringLiteral("Utente"), QString()), QStringLiteral("first"));
        // The support library reads another file while the object is alive, which is the case the
        // cached section must survive.
        ReadOpzioniSETUP(folder.path(QStringLiteral("second.ini")).toUtf8().constData());
        // The cached section still belongs to a live chain.
        EXPECT_EQ(file.ReadString(QStringLiteral("GenGen"), QStringLiteral("Utente"), QString()), QStringLiteral("first"));
        file.WriteString(QStringLiteral("GenGen"), QStringLiteral("CurrentPrinter"), QStringLiteral("P"));
    }
    EXPECT_EQ(folder.read(QStringLiteral("velmora.ini")), QByteArray("[GenGen]\r\nUtente=first\r\nCurrentPrinter=P\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("second.ini")), QByteArray("[GenGen]\r\nUtente=second\r\n"));
}

// The object is opened on Lingue/velmora.ini, but it reads the options the library holds
// ("corlith", not "other"). Its write lands in the top-level velmora.ini, and the Lingue copy
// stays byte for byte.
TEST(XelVelmoraIniFile, NeverSavesTheOptionsOverAFileTheyWereNotReadFrom)
{
    SettingsFolder folder;
    folder.writeSettings("[GenGen]\r\nUtente=corlith\r\n");
    const QString elsewhere = folder.path(QStringLiteral("Lingue/velmora.ini"));
    folder.write(QStringLiteral("Lingue/velmora.ini"), "[GenGen]\r\nUtente=other\r\n");
    {
        // Same file name as the support library's own: it works on the options held.
        TXelVelmoraIniFile file(elsewhere);
        EXPECT_EQ(file.ReadString(QStringLiteral("GenGen"), QStringLiteral("Utente"), QString()), QStringLiteral("corlith"));
        file.WriteString(QStringLiteral("GenGen"), QStringLiteral("CurrentPrinter"), QStringLiteral("P"));
    }
    EXPECT_EQ(folder.read(QStringLiteral("Lingue/velmora.ini")), QByteArray("[GenGen]\r\nUtente=other\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("velmora.ini")), QByteArray("[GenGen]\r\nUtente=corlith\r\nCurrentPrinter=P\r\n"));

    {
        // The folder "nowhere" does not exist; a write through this object must not create a file
        // there when it is destroyed.
        TXelVelmoraIniFile missing(folder.path(QStringLiteral("nowhere/velmora.ini")));
        missing.WriteString(QStringLiteral("GenGen"), QStringLiteral("x"), QStringLiteral("1"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("nowhere/velmora.ini"))));
}

TEST(XelFileSetup, EmptyNameStandsForTheSupportLibrarysFileAndSetFileNameSavesFirst)
{
    SettingsFolder folder;
    folder.write(QStringLiteral("one.ini"), "[S]\r\nk=1\r\n");
    folder.write(QStringLiteral("two.ini"), "[S]\r\nk=2\r\n");
    TXelFileSetup file{QString()};
    EXPECT_EQ(file.FileName(), QStringLiteral("velmora.ini"));
    file.SetFileName(folder.path(QStringLiteral("one.ini")));
    file.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("changed"));
    file.SetFileName(folder.path(QStringLiteral("two.ini")));
    EXPECT_EQ(folder.read(QStringLiteral("one.ini")), QByteArray("[S]\r\nk=changed\r\n"));
    EXPECT_EQ(file.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("2"));
}
