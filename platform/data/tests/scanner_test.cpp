// The scanner over strings, escapes, comments and operators of each syntax.
#include "platform/data/scanner.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// The case names pair syntax 1 with Pascal, 2 with C, 3 with SQL and 4 with a script syntax.
struct ScanCase {
    const char *name;
    int syntax;
    const char *source;
    // Expected tokens as "kind:text" joined by " | ".
    const char *tokens;
};

// Kinds are printed as plain numbers; comments yield no tokens, and string tokens show their text
// after quotes and escapes are resolved.
QString describe(TKScanner &s)
{
    QStringList out;
    for (s.Start(); !s.Ended(); s.Advance())
        out << QString::number(s.CurrentKind()) + u':' + s.CurrentText();
    return out.join(QStringLiteral(" | "));
}

// Makes gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ScanCase &c, std::ostream *os)
{
    *os << c.name;
}

class Scanning : public ::testing::TestWithParam<ScanCase> {};

} // namespace

TEST_P(Scanning, GivesTheTokens)
{
    const ScanCase &c = GetParam();
    TKScanner s;
    s.SetSyntax(c.syntax);
    // In the sqlWordLists case, "SELECT" and "Count" match the lower-case list entries and get
    // kinds 2 and 7, "dbo" gets 8, while "from" is in no list and stays 1.
    s.Keywords << QStringLiteral("select");
    s.WordList1 << QStringLiteral("count");
    s.WordList2 << QStringLiteral("dbo");
    s.SetText(QString::fromUtf8(c.source));
    EXPECT_EQ(describe(s), QString::fromUtf8(c.tokens));
}

// Worked examples: in SQL, "1.5" gives 6:1, 3:., 6:5 because a dot never joins a number; a string
// unterminated at a line end has kind 0; "$1F" is a number and "12ab" kind 0; in Pascal, quoted
// pieces and #13#10 codes join into one string; in the script syntax an apostrophe is an operator.
INSTANTIATE_TEST_SUITE_P(
    EachSyntax, Scanning,
    ::testing::Values(
        ScanCase{"sqlDoubledQuote", 3, "'it''s'", "5:it's"},
        ScanCase{"sqlQualifiedName", 3, "a.b", "1:a | 3:. | 1:b"},
        ScanCase{"sqlNumberBeforeDot", 3, "O.Price * 1.5", "1:O | 3:. | 1:Price | 3:* | 6:1 | 3:. | 6:5"},
        ScanCase{"sqlWordLists", 3, "SELECT Count(x) from dbo.T",
                 "2:SELECT | 7:Count | 3:( | 1:x | 3:) | 1:from | 8:dbo | 3:. | 1:T"},
        ScanCase{"sqlBackslashEscape", 3, "'a\\tb'", "5:a\tb"},
        ScanCase{"sqlLineComment", 3, "a // b c\nd", "1:a | 1:d"},
        ScanCase{"sqlBlockComment", 3, "a /* x\ny\nz */ b", "1:a | 1:b"},
        ScanCase{"sqlUnterminatedString", 3, "'abc\nx", "0:abc | 1:x"},
        ScanCase{"sqlOperators", 3, "a:=b>=c : =d<>e!=f", "1:a | 3::= | 1:b | 3:>= | 1:c | 3:: | 3:= | 1:d | 3:<> | 1:e | 3:!= | 1:f"},
        ScanCase{"sqlHexNumberAndBadWord", 3, "$1F 12ab", "6:$1F | 0:12ab"},
        ScanCase{"pascalPiecesAndCodes", 1, "'a'#13#10'b''c'", "5:a\r\nb'c"},
        ScanCase{"pascalCharCode", 1, "#65 #$41", "4:A | 4:A"},
        ScanCase{"pascalBraceComment", 1, "x { y } (* z *) w", "1:x | 1:w"},
        ScanCase{"pascalAssign", 1, "x := 'q'", "1:x | 3::= | 5:q"},
        ScanCase{"cStringEscapes", 2, "\"a\\n\\101\\x41\\q\"", "5:a\nAAq"},
        ScanCase{"cCharLiteral", 2, "'x' '\\t'", "4:x | 4:\t"},
        ScanCase{"cArrowAndComment", 2, "p->q /* c */ r", "1:p | 3:-> | 1:q | 1:r"},
        ScanCase{"scriptHashComment", 4, "a =~ b # rest\n\"s\"", "1:a | 3:=~ | 1:b | 5:s"},
        ScanCase{"scriptApostropheIsOperator", 4, "'a'", "3:' | 1:a | 3:'"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Scanner, PositionsOfTokensAfterAComment)
{
    TKScanner s;
    s.SetSyntax(3);
    s.SetText(QStringLiteral("x /* one\ntwo\nthree */  y.z"));
    s.Start();
    // Token(n) looks n places from the current token without moving the scanner.
    EXPECT_EQ(s.Token(0).Text, QStringLiteral("x"));
    const TKToken y = s.Token(1);
    EXPECT_EQ(y.Text, QStringLiteral("y"));
    EXPECT_EQ(y.Line, 2);
    EXPECT_EQ(y.StartCol, 11);
    EXPECT_EQ(y.EndCol, 12);
    EXPECT_EQ(y.Offset, (8 + 2) + (3 + 2) + 10); // two characters per line end
    // Right after Start there is no earlier token, so looking one back gives kind tkNone.
    EXPECT_EQ(s.Token(-1).Kind, tkNone);
    s.Advance();
    // After one Advance, looking one back gives the token just left.
    EXPECT_EQ(s.Token(-1).Text, QStringLiteral("x"));
    EXPECT_EQ(s.CurrentText(), QStringLiteral("y"));
    EXPECT_EQ(s.Token(2).Text, QStringLiteral("z"));
}

TEST(Scanner, WindowAndErrors)
{
    TKScanner s;
    try {
        // Asking 11 places ahead throws with a message naming the offset; setting 11 places back
        // throws too.
        s.Token(11);
        FAIL() << "no error";
    } catch (const EKScannerError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Token 11 is not available"));
    }
    EXPECT_THROW(s.SetToken(-11, TKToken()), EKScannerError);
    // A character code above the range is rejected as soon as Start scans the first token, with
    // the code quoted in the message.
    s.SetText(QStringLiteral("#300"));
    try {
        s.Start();
        FAIL() << "no error";
    } catch (const EKScannerError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("\"#300\" not a character"));
    }
    TKScanner c;
    c.SetSyntax(2);
    c.SetText(QStringLiteral("\"\\19\""));
    EXPECT_ANY_THROW(c.Start()); // 9 is no octal digit

    TKScanner empty;
    // A text holding only a comment has ended right after Start.
    empty.SetText(QStringLiteral("  // only a comment"));
    empty.Start();
    EXPECT_TRUE(empty.Ended());

    TKScanner many; // more tokens than the window holds
    many.SetText(QStringLiteral("a b c d e f g h i j k l m n"));
    int n = 0;
    for (many.Start(); !many.Ended(); many.Advance())
        ++n;
    // Advancing refills the token window, so all 14 words are counted even though they outnumber
    // the window's places.
    EXPECT_EQ(n, 14);
}

TEST(Scanner, SyntaxSettingsAndBlockComments)
{
    TKScanner s;
    // A new scanner uses syntax 1, whose block comments are "(*" to "*)" and "{" to "}", each pair
    // written as "open-close" and separated by commas.
    EXPECT_EQ(s.Syntax(), 1);
    EXPECT_EQ(s.BlockComments(), QStringLiteral("(*-*),{-}"));
    s.SetSyntax(3);
    EXPECT_EQ(s.StringQuote(), u'\'');
    EXPECT_EQ(s.EscapeChar(), u'\\');
    EXPECT_EQ(s.BlockComments(), QStringLiteral("/*-*/"));
    s.SetSyntax(9);
    // An unknown syntax number is ignored and syntax 3 stays in effect.
    EXPECT_EQ(s.Syntax(), 3);
    s.SetBlockComments(QStringLiteral("<!--->,bad,[-]"));
    // "<!--->" splits into "<!" and "-->", and "bad" has no dash, so it is dropped.
    EXPECT_EQ(s.BlockComments(), QStringLiteral("<!--->,[-]")); // split at the first "-"
    s.SetText(QStringLiteral("a <!-- b --> c"));
    s.Start();
    // "<!" opens the comment and "-->" closes it, so the token after "a" is "c".
    EXPECT_EQ(s.Token(1).Text, QStringLiteral("c"));
    s.SetSyntax(4);
    EXPECT_EQ(s.LineComment(), QStringLiteral("#"));
    EXPECT_TRUE(s.BlockComments().isEmpty());
    // Positions start at 1: searching for "b" in "abab" from position 3 finds it at 4, and a null
    // pattern gives 0.
    EXPECT_EQ(TKScanner::PosFrom(QStringLiteral("b"), QStringLiteral("abab"), 3), 4);
    EXPECT_EQ(TKScanner::PosFrom(QString(), QStringLiteral("abab"), 1), 0);
}
