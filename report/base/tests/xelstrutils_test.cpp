// String, variant and owning-list utilities.
#include "report/base/objectstringlist.h"
#include "report/base/variantutils.h"
#include "report/base/xelstrutils.h"

#include <gtest/gtest.h>

namespace {

// StrRightCase rows: an n larger than the text returns the whole text, zero or a negative n
// returns empty, and empty text gives empty for both n values shown.
struct StrRightCase {
    const char *name;
    const char *text;
    int n;
    const char *expected;
};

class StrRightTable : public ::testing::TestWithParam<StrRightCase> {};

TEST_P(StrRightTable, LastCharacters)
{
    EXPECT_EQ(StrRight(QString::fromUtf8(GetParam().text), GetParam().n), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, StrRightTable,
                         ::testing::Values(StrRightCase{"Shorter", "abcdef", 2, "ef"},
                                           StrRightCase{"EqualLength", "abc", 3, "abc"},
                                           StrRightCase{"Longer", "abc", 10, "abc"},
                                           StrRightCase{"Zero", "abc", 0, ""},
                                           StrRightCase{"Negative", "abc", -2, ""},
                                           StrRightCase{"EmptyTextNegative", "", -1, ""},
                                           StrRightCase{"EmptyText", "", 3, ""}),
                         [](const auto &row) { return std::string(row.param.name); });

// FetchToken returns the text before the first delimiter and removes that text and the delimiter
// from its argument. With no delimiter found, it returns everything and empties the argument. "<>"
// is removed as a unit, a leading delimiter yields an empty token, and an empty delimiter is never
// found.
TEST(FetchToken, CutsTheFirstItem)
{
    QString text = QStringLiteral("a;bb;ccc");
    EXPECT_EQ(FetchToken(text, QStringLiteral(";")), QStringLiteral("a"));
    EXPECT_EQ(text, QStringLiteral("bb;ccc"));
    QString single = QStringLiteral("whole");
    EXPECT_EQ(FetchToken(single, QStringLiteral(";")), QStringLiteral("whole"));
    EXPECT_TRUE(single.isEmpty());
    QString multi = QStringLiteral("x<>y");
    EXPECT_EQ(FetchToken(multi, QStringLiteral("<>")), QStringLiteral("x"));
    EXPECT_EQ(multi, QStringLiteral("y"));
    QString leading = QStringLiteral(";rest");
    EXPECT_EQ(FetchToken(leading, QStringLiteral(";")), QString());
    EXPECT_EQ(leading, QStringLiteral("rest"));
    QString noDelimiter = QStringLiteral("abc");
    EXPECT_EQ(FetchToken(noDelimiter, QString()), QStringLiteral("abc"));
    EXPECT_TRUE(noDelimiter.isEmpty());
}

// AddBackslash appends '/' unless the text already ends in '/' or '\\', and the empty text gives
// "/". JoinWithSep inserts the separator only when both sides are non-empty.
TEST(TextRoutines, AddBackslashJoinAndItemInList)
{
    EXPECT_EQ(AddBackslash(QStringLiteral("/opt/x")), QStringLiteral("/opt/x/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/opt/x/")), QStringLiteral("/opt/x/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("C:\\x\\")), QStringLiteral("C:\\x\\"));
    EXPECT_EQ(AddBackslash(QString()), QStringLiteral("/"));
    EXPECT_EQ(JoinWithSep(QString(), QStringLiteral("b"), QStringLiteral(", ")), QStringLiteral("b"));
    EXPECT_EQ(JoinWithSep(QStringLiteral("a"), QString(), QStringLiteral(", ")), QStringLiteral("a"));
    EXPECT_EQ(JoinWithSep(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(", ")), QStringLiteral("a, b"));
    // ItemInList matches whole items only, including the first and last; "cc" and "b" are parts of
    // items and are not found.
    EXPECT_TRUE(ItemInList(QStringLiteral("bb"), QStringLiteral("a;bb;ccc"), QStringLiteral(";")));
    EXPECT_TRUE(ItemInList(QStringLiteral("a"), QStringLiteral("a;bb;ccc"), QStringLiteral(";")));
    EXPECT_TRUE(ItemInList(QStringLiteral("ccc"), QStringLiteral("a;bb;ccc"), QStringLiteral(";")));
    EXPECT_FALSE(ItemInList(QStringLiteral("cc"), QStringLiteral("a;bb;ccc"), QStringLiteral(";")));
    EXPECT_FALSE(ItemInList(QStringLiteral("b"), QStringLiteral("a;bb;ccc"), QStringLiteral(";")));
}

struct NumericCase {
    const char *text;
    bool expected;
};

class IsNumericTable : public ::testing::TestWithParam<NumericCase> {};

// Accepted: leading spaces, a sign, digits on either side of the point, and an exponent with its
// own sign. Rejected: a trailing space, a comma, an exponent without a mantissa ("e5") or without
// digits ("1e"), a doubled sign, "inf" and hex.
TEST_P(IsNumericTable, WholeTextIsANumber)
{
    EXPECT_EQ(IsNumeric(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, IsNumericTable,
                         ::testing::Values(NumericCase{"12", true}, NumericCase{"  -3.5", true},
                                           NumericCase{"+1e10", true}, NumericCase{"2.5E-3", true},
                                           NumericCase{".5", true}, NumericCase{"7.", true},
                                           NumericCase{"", false}, NumericCase{" ", false},
                                           NumericCase{"1 ", false}, NumericCase{"1,5", false},
                                           NumericCase{"e5", false}, NumericCase{"1e", false},
                                           NumericCase{"--1", false}, NumericCase{"abc", false},
                                           NumericCase{"inf", false}, NumericCase{"0x10", false}));

// The first three groups come out byte-reversed (00112233 → 33221100, 4455 → 5544, 6677 → 7766),
// and the last eight bytes stay in order. The hex is upper case inside braces; 15 bytes give an
// empty string.
TEST(TextRoutines, GuidText)
{
    const QByteArray bytes = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(GUIDBytesToStr(bytes), QStringLiteral("{33221100-5544-7766-8899-AABBCCDDEEFF}"));
    EXPECT_EQ(GUIDBytesToStr(bytes.left(15)), QString());
}

// Only one matching outer pair is removed: mismatched ends and a lone quote stay, and "((a))"
// loses just the outer parentheses.
TEST(TextRoutines, StripEnclosing)
{
    const std::pair<const char *, const char *> cases[] = {
        {"'abc'", "abc"},   {"\"abc\"", "abc"}, {"<abc>", "abc"}, {"[abc]", "abc"},
        {"{abc}", "abc"},   {"(abc)", "abc"},   {"(abc]", "(abc]"}, {"'abc\"", "'abc\""},
        {"abc", "abc"},     {"''", ""},         {"'", "'"},        {"", ""},
        {"((a))", "(a)"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(StripEnclosing(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

// A typed null equals the nullptr variant, while an invalid variant equals only another invalid
// one. Values of different types differ even with the same text, a null QString equals "", and
// lists compare length and each element, recursing into nested lists.
TEST(Variants, EqualsByKindAndType)
{
    const QVariant empty;
    const QVariant null = QVariant::fromValue(nullptr);
    const QVariant typedNull{QMetaType::fromType<int>()}; // as a database NULL arrives
    EXPECT_TRUE(VarEquals(null, typedNull));
    EXPECT_TRUE(VarEquals(empty, QVariant()));
    EXPECT_FALSE(VarEquals(null, empty));
    EXPECT_FALSE(VarEquals(empty, null));
    EXPECT_FALSE(VarEquals(QVariant(1), null));
    EXPECT_FALSE(VarEquals(QVariant(1), empty));
    EXPECT_FALSE(VarEquals(QVariant(1), QVariant(QStringLiteral("1"))));
    EXPECT_TRUE(VarEquals(QVariant(1), QVariant(1)));
    EXPECT_FALSE(VarEquals(QVariant(1), QVariant(2)));
    EXPECT_TRUE(VarEquals(QVariant(QString()), QVariant(QStringLiteral(""))));
    const QVariantList a{1, QStringLiteral("x"), QVariantList{2.5}};
    EXPECT_TRUE(VarEquals(a, QVariantList{1, QStringLiteral("x"), QVariantList{2.5}}));
    EXPECT_FALSE(VarEquals(a, QVariantList{1, QStringLiteral("x")}));
    EXPECT_FALSE(VarEquals(a, QVariantList{1, QStringLiteral("y"), QVariantList{2.5}}));
    EXPECT_FALSE(VarEquals(a, QVariant(1)));
    // VarIfNull replaces a null but leaves an invalid variant invalid, so it is not a test for "no
    // value" in general.
    EXPECT_EQ(VarIfNull(null, 5), QVariant(5));
    EXPECT_EQ(VarIfNull(QVariant(3), 5), QVariant(3));
    EXPECT_FALSE(VarIfNull(empty, 5).isValid());
}

// Counts live instances through a shared int, so the test sees exactly when the list deletes an
// object.
struct Tracked {
    explicit Tracked(int &alive) : m_alive(alive) { ++m_alive; }
    ~Tracked() { --m_alive; }
    int &m_alive;
};

// The list deletes an entry's object when that entry is deleted, when the list is cleared and when
// it is destroyed. Add without an object stores nullptr. After Delete(0), "b" is at 0, the
// object-less "c" at 1 and "d" at 2.
TEST(ObjectStringList, OwnsTheObjectsOfItsEntries)
{
    int alive = 0;
    {
        TObjectStringList<Tracked> list;
        list.AddObject(QStringLiteral("a"), std::make_unique<Tracked>(alive));
        list.AddObject(QStringLiteral("b"), std::make_unique<Tracked>(alive));
        list.Add(QStringLiteral("c"));
        list.AddObject(QStringLiteral("d"), std::make_unique<Tracked>(alive));
        EXPECT_EQ(alive, 3);
        list.Delete(0);
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(list.Strings(0), QStringLiteral("b"));
        EXPECT_EQ(list.IndexOf(QStringLiteral("d")), 2);
        EXPECT_EQ(list.Objects(1), nullptr);
        list.Clear();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(list.Count(), 0);
        // Added after Clear, this object is freed only by the list's destructor, which the check
        // at 354 sees.
        list.AddObject(QStringLiteral("e"), std::make_unique<Tracked>(alive));
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
