// Character tests, number readers, list splitting and section reading.
#include "platform/data/stringutils.h"

#include <gtest/gtest.h>

using namespace data;

TEST(StringUtils, PositionsCountOverlappingOccurrences)
{
    EXPECT_EQ(PosNth(QStringLiteral("aa"), QStringLiteral("aaa"), 1, 2), 2);
    EXPECT_EQ(PosNth(QStringLiteral("aa"), QStringLiteral("aaa"), 1, 3), 0);
    EXPECT_EQ(PosNth(QStringLiteral("a"), QStringLiteral("abca"), 0, 2), 4);
    EXPECT_EQ(PosNth(QStringLiteral("a"), QStringLiteral("abca"), 2, 1), 4);
    EXPECT_EQ(PosNth(QStringLiteral("a"), QStringLiteral("abca"), 5, 1), 0);
    EXPECT_EQ(PosNth(QString(), QStringLiteral("abc"), 1, 1), 0);
    EXPECT_EQ(ReplaceAllText(QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("bb"));
    EXPECT_EQ(ReplaceAllText(QStringLiteral("Aa"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("Ax"));
    EXPECT_EQ(TextBefore(QStringLiteral("="), QStringLiteral(" k = v ")), QStringLiteral("k"));
    EXPECT_EQ(TextAfter(QStringLiteral("="), QStringLiteral(" k = v ")), QStringLiteral("v"));
    EXPECT_EQ(TextAfter(QStringLiteral("="), QStringLiteral(" kv ")), QStringLiteral(" kv "));
}

TEST(StringUtils, NumberReadersAndTheirErrors)
{
    EXPECT_EQ(HexToInt(QStringLiteral("ff")), 255);
    EXPECT_EQ(HexToInt(QStringLiteral("FF")), 255);
    EXPECT_EQ(OctToInt(QStringLiteral("17")), 15);
    EXPECT_EQ(StrToIntOrZero(QStringLiteral("  ")), 0);
    EXPECT_EQ(StrToIntOrZero(QStringLiteral(" 42 ")), 42);
    EXPECT_THROW(StrToIntOrZero(QStringLiteral("4x")), EKConvertError);
    EXPECT_THROW(HexToInt(QStringLiteral("1FFFFFFFF")), EKConvertError);
    EXPECT_EQ(ByteText(0x1FF), QStringLiteral("255"));
    try {
        HexDigitValue(u'g');
        FAIL() << "no error for g";
    } catch (const EKStringsError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("g is not a hex digit"));
    }
    try {
        OctDigitValue(u'8');
        FAIL() << "no error for 8";
    } catch (const EKStringsError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("8 is not an oct digit"));
    }
}

TEST(StringUtils, TruthOfTexts)
{
    EXPECT_TRUE(TextIsTrue(QString()));
    EXPECT_FALSE(TextIsTrueNonEmpty(QString()));
    EXPECT_TRUE(TextIsTrue(QStringLiteral("False")));
    EXPECT_TRUE(TextIsTrueNonEmpty(QStringLiteral("False")));
    EXPECT_FALSE(TextIsTrue(QStringLiteral("false")));
    EXPECT_FALSE(TextIsTrue(QStringLiteral("0")));
}

TEST(StringUtils, QuotedListsSplitOutsideQuotes)
{
    QStringList list{QStringLiteral("old")};
    SplitCommaList(QStringLiteral("a, \"b,c\" ,d"), list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("b,c"), QStringLiteral("d")}));
    SplitCommaList(QStringLiteral("  "), list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(UnquoteText(QStringLiteral("'it''s'"), u'\''), QStringLiteral("it's"));
    EXPECT_EQ(UnquoteText(QStringLiteral("plain"), u'\''), QStringLiteral("plain"));
    const QStringList items{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("say \"x\""), QString()};
    SplitCommaList(CommaText(items), list);
    EXPECT_EQ(list, items);
    EXPECT_EQ(CommaText(items), QStringLiteral("a,\"b c\",\"say \"\"x\"\"\","));
    // One empty item is written quoted, so it comes back; no items is an empty text.
    EXPECT_EQ(CommaText(QStringList{QString()}), QStringLiteral("\"\""));
    SplitCommaList(CommaText(QStringList{QString()}), list);
    EXPECT_EQ(list, QStringList{QString()});
    EXPECT_EQ(CommaText(QStringList()), QString());
    EXPECT_EQ(CommaText(QStringList{QString(), QString()}), QStringLiteral(","));
}

TEST(StringUtils, SectionsAreFoundAndReadWithoutBlankLines)
{
    const QStringList lines{QStringLiteral("[A]"), QStringLiteral(" x=1"), QString(), QStringLiteral("y=2"),
                            QStringLiteral(" [b] "), QStringLiteral("z")};
    EXPECT_EQ(FindSectionLine(0, lines, QStringLiteral("B")), 4);
    EXPECT_EQ(FindSectionLine(5, lines, QStringLiteral("a")), 0); // searched again from the top
    EXPECT_EQ(FindSectionLine(0, lines, QStringLiteral("C")), -1);
    QStringList out;
    EXPECT_EQ(ReadSectionLines(0, lines, QStringLiteral("a"), out), 3);
    EXPECT_EQ(out, (QStringList{QStringLiteral(" x=1"), QStringLiteral("y=2")}));
    EXPECT_EQ(ReadSectionLines(0, lines, QStringLiteral("b"), out), 5);
    EXPECT_EQ(ReadSectionLines(2, lines, QStringLiteral("none"), out), 2);
    EXPECT_TRUE(out.isEmpty());
}

TEST(StringUtils, BlankInsensitiveComparison)
{
    EXPECT_TRUE(SameIgnoringSpaces(QStringLiteral("a  b"), QStringLiteral("ab")));
    EXPECT_FALSE(SameIgnoringSpaces(QStringLiteral("ab "), QStringLiteral("ab")));
    EXPECT_FALSE(SameIgnoringSpaces(QStringLiteral("ab"), QStringLiteral("abc")));
    EXPECT_TRUE(SameTextIgnoringBlanks(QStringLiteral("a\tb"), QStringLiteral("a b"), QStringLiteral(" \t")));
    EXPECT_TRUE(TextInList(QStringLiteral("KEY"), {QStringLiteral("a"), QStringLiteral("key")}));
}
