// Formatting of cell values, separators, padding, trailing numbers and unique keys.
#include "importer/core/clsfield.h"
#include "importer/core/valueformat.h"
#include "gridwelltest.h"

#include <QDate>

#include <cmath>

namespace gridwell {
namespace {

// The field key is always "F" with order 1. Only the definition text varies, and FormatCellValue
// reads it to pick type, width and decimals.
clsField makeField(const char *definition)
{
    clsField field;
    field.Define(QStringLiteral("F"), QString::fromUtf8(definition), 1);
    return field;
}

// fromSheet tells a value taken from the sheet from a typed one. strict asks for the fixed-width
// form. The three separator strings go to the settings store before formatting.
struct FormatRow {
    const char *name;
    bool italian;
    const char *definition;
    QVariant value;
    bool fromSheet;
    bool strict;
    const char *expected;
    const char *outputDecimal = "";   // empty: locale default
    const char *valuesDecimal = "";
    const char *valuesGrouping = "";
};

// The widths in these rows work as follows. "N4+2" writes 3.5 as "   3,50": seven characters, four
// digits plus two decimals plus the separator. A number too wide loses its left digits, so 1234 in
// "N2" gives "34". Text too wide loses its right end. A non-strict field ignores width and writes
// the general form, so 1234567 in "N5+2" stays whole. A typed string is read with the values
// separators, while sheet text in an N field without decimals is kept as it stands.
const FormatRow kFormatRows[] = {
    {"TextCutToWidth", false, "T|S5", QStringLiteral("Hello World"), true, true, "Hello"},
    {"TextPaddedToWidth", false, "T|S5", QStringLiteral("Hi"), true, true, "Hi   "},
    {"NumberLosesLeftDigits", false, "N|N2", 1234.0, true, true, "34"},
    {"NumberRoundedAndPaddedLeft", false, "N|N5", 12.6, true, true, "   13"},
    {"NumberRoundedItalian", true, "N|N5", 12.6, true, true, "   13"},
    {"DecimalsToCommaOutput", false, "N|N4+2", 3.5, true, true, "   3,50", ","},
    {"DecimalsItalianDefaultOutput", true, "N|N4+2", 3.5, true, true, "   3,50"},
    {"DecimalsEnglishDefaultOutput", false, "N|N4+2", 3.5, true, true, "   3.50"},
    {"TypedValueReadWithValuesSeparators", false, "N|N", QStringLiteral("1.234,5"), false, true, "1234.5", "", ",", "."},
    {"SheetTextTestedAsItStands", false, "N|N", QStringLiteral("1.234,5"), true, true, "1.234,5", "", ",", "."},
    {"SheetTextNumberEnglish", false, "N|N4", QStringLiteral("42"), true, true, "  42"},
    {"SheetTextNumberItalian", true, "N|N6+1", QStringLiteral("2,26"), true, true, "     2,3"},
    {"NonStrictGeneralForm", false, "N|N5+2", 3.25, true, false, "3.25"},
    {"NonStrictGeneralFormItalian", true, "N|N5+2", 3.25, true, false, "3,25"},
    {"NonStrictWholeNumber", false, "N|N5+2", 1234567.0, true, false, "1234567"},
    {"TextInNumberField", false, "N|N5", QStringLiteral("abc"), true, true, "abc  "},
    {"EmptyCellInTextField", false, "T|S3", QVariant(), true, true, "   "},
    {"EmptyCellInNumberField", false, "N|N3", QVariant(), true, true, "   "},
    {"EmptyCellNonStrict", false, "N|N3", QVariant(), true, false, ""},
    {"DateEnglish", false, "D|S", QDate(2024, 3, 5), true, true, "3/5/2024"},
    {"DateItalian", true, "D|S", QDate(2024, 3, 5), true, true, "05/03/2024"},
    {"DateKeepsItsCentury", true, "D|S", QDate(1924, 3, 5), true, true, "05/03/1924"},
    {"DateTimeItalian", true, "D|S", QDateTime(QDate(2024, 3, 5), QTime(14, 30)), true, true, "05/03/2024 14:30"},
    {"DateTimeEnglish", false, "D|S", QDateTime(QDate(2024, 3, 5), QTime(14, 30)), true, true, "3/5/2024 2:30 PM"},
    {"MidnightIsADate", false, "D|S", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), true, true, "3/5/2024"},
    {"NumberInTextFieldItalian", true, "T|S", 2.5, true, true, "2,5"},
    {"BooleanInTextField", false, "T|S", true, true, true, "True"},
    {"NegativeNumber", false, "N|N6+1", -2.26, true, true, "    -2.3"},
    {"NoWidthNoPadding", false, "N|N", 7.0, true, true, "7"},
};

class FormatCellValueTable : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FormatCellValueTable, GivesExportText)
{
    const FormatRow &row = GetParam();
    test::Environment env(row.italian ? test::italian() : test::english());
    // The store is shared by the whole program. Every row sets all three separators, with empty
    // meaning the locale default.
    SettingsStore &s = settingsStore();
    s.OutputDecimalSeparator(QString::fromUtf8(row.outputDecimal));
    s.ValuesDecimalSeparator(QString::fromUtf8(row.valuesDecimal));
    s.ValuesThousandSeparator(QString::fromUtf8(row.valuesGrouping));
    const clsField field = makeField(row.definition);
    EXPECT_EQ(FormatCellValue(row.value, field, row.fromSheet, row.strict), QString::fromUtf8(row.expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, FormatCellValueTable, ::testing::ValuesIn(kFormatRows),
                         [](const auto &row) { return std::string(row.param.name); });

// A row lists the separators found in the text, then those that replace them.
struct SeparatorRow {
    const char *name;
    const char *text;
    const char *fromDecimal;
    const char *fromGrouping;
    const char *toDecimal;
    const char *toGrouping;
    const char *expected;
};

class ReplaceSeparatorsTable : public ::testing::TestWithParam<SeparatorRow> {};

// Both separators are swapped in a single scan. Replacing one after the other would turn "1.234,5"
// into "1,234,5" before the second swap, and then the two characters could no longer be told
// apart.
TEST_P(ReplaceSeparatorsTable, SwapsInOnePass)
{
    const SeparatorRow &r = GetParam();
    EXPECT_EQ(ReplaceSeparators(QString::fromUtf8(r.text), QString::fromUtf8(r.fromDecimal),
                                QString::fromUtf8(r.fromGrouping), QString::fromUtf8(r.toDecimal),
                                QString::fromUtf8(r.toGrouping)),
              QString::fromUtf8(r.expected));
}

// An empty replacement keeps the original character. A two-character separator never matches a
// single character, so only the other separator changes.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceSeparatorsTable,
    ::testing::Values(SeparatorRow{"SwapBoth", "1.234,5", ",", ".", ".", ",", "1,234.5"},
                      SeparatorRow{"SwapBack", "1,234,567.25", ".", ",", ",", ".", "1.234.567,25"},
                      SeparatorRow{"EqualSettingsUnchanged", "1.234,5", ".", ",", ".", ",", "1.234,5"},
                      SeparatorRow{"OnlyDecimalChanges", "1,234.5", ".", ",", ";", ",", "1,234;5"},
                      SeparatorRow{"EmptyReplacementKeepsCharacter", "1.234,5", ",", ".", "", "'", "1'234,5"},
                      SeparatorRow{"LongSeparatorMatchesNothing", "1.234,5", ",,", ".", ".", "'", "1'234,5"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(Padding, CutsAndFillsOnTheirSide)
{
    QString t = QStringLiteral("abcdef");
    // PadRight keeps the left end when cutting and fills on the right. It uses only the first
    // character of the fill text, so "*x" adds "**".
    PadRight(t, 3, QStringLiteral("*"));
    EXPECT_EQ(t, QStringLiteral("abc"));
    t = QStringLiteral("ab");
    PadRight(t, 4, QStringLiteral("*x"));
    EXPECT_EQ(t, QStringLiteral("ab**"));
    t = QStringLiteral("abcdef");
    // PadLeft keeps the right end when cutting ("abcdef" to "def") and fills on the left. A width
    // of 0 leaves the text as it is.
    PadLeft(t, 3, QStringLiteral(" "));
    EXPECT_EQ(t, QStringLiteral("def"));
    t = QStringLiteral("ab");
    PadLeft(t, 4, QStringLiteral("0"));
    EXPECT_EQ(t, QStringLiteral("00ab"));
    PadLeft(t, 0, QStringLiteral("0"));
    EXPECT_EQ(t, QStringLiteral("00ab"));
}

TEST(TrailingNumber, ReadsTheEndingDigits)
{
    // The outputs start at -9 so the test shows each call writes them.
    qint16 prefix = -9, digits = -9, zeros = -9;
    // "ABC0042" splits into a prefix of 3 characters, 4 digits, 2 of them leading zeros, and the
    // value 42.
    EXPECT_EQ(TrailingNumber(QStringLiteral("ABC0042"), prefix, digits, zeros), 42);
    EXPECT_EQ(prefix, 3);
    EXPECT_EQ(digits, 4);
    EXPECT_EQ(zeros, 2);
    EXPECT_EQ(TrailingNumber(QStringLiteral("123"), prefix, digits, zeros), 123);
    EXPECT_EQ(prefix, 0);
    EXPECT_EQ(TrailingNumber(QStringLiteral("A000"), prefix, digits, zeros), 0);
    EXPECT_EQ(zeros, 3);
    // A text with no ending digits, an empty text, or an ending run as long as eleven nines gives
    // -1.
    EXPECT_EQ(TrailingNumber(QStringLiteral("ABC"), prefix, digits, zeros), -1);
    EXPECT_EQ(TrailingNumber(QString(), prefix, digits, zeros), -1);
    EXPECT_EQ(TrailingNumber(QStringLiteral("X99999999999"), prefix, digits, zeros), -1);
}

// Runs CreateUnivocalKey over values, a changed key becoming the next call's base
// as the import keeps it.
QStringList keySequence(const QList<QVariant> &values, const QString &firstBase, qint32 width, TextList &used,
                        bool chainBase = true)
{
    QStringList keys;
    QString base = firstBase;
    for (const QVariant &v : values) {
        QString key;
        bool changed = false;
        const bool given = CreateUnivocalKey(v, used, key, base, changed, width);
        keys.append(given ? key : QStringLiteral("<none>"));
        if (given && changed && chainBase)
            base = key;
    }
    return keys;
}

// preUsed holds the keys taken before the sequence starts. expected holds one entry per value.
struct KeyRow {
    const char *name;
    QList<QVariant> values;
    QStringList preUsed;
    const char *base;
    qint32 width;
    QStringList expected;
};

class UnivocalKeySequence : public ::testing::TestWithParam<KeyRow> {};

TEST_P(UnivocalKeySequence, NumbersRepeatedValuesOn)
{
    const KeyRow &row = GetParam();
    test::Environment env;
    TextList used;
    for (const QString &k : row.preUsed)
        used.add(k, k);
    EXPECT_EQ(keySequence(row.values, QString::fromUtf8(row.base), row.width, used), row.expected);
}

// none is a null string, the value an empty cell gives.
const QVariant abc = QStringLiteral("ABC");
const QVariant none = QString();

// The rows trace how keys grow. A repeated value gets 1, 2, 3 appended. A base ending in digits
// counts on from them and keeps their zero padding ("A007" to "A008") until the number outgrows
// them ("A99" to "A100"). A base without digits gets "_1". Empty values take "PZ_" numbering once
// the list holds anything, but get no key when the list is empty. At width 5 the tenth key keeps
// only the last digit of 10, giving "ABC_0". After that every cut candidate is taken, so no key is
// given.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnivocalKeySequence,
    ::testing::Values(
        KeyRow{"RepeatedValueNoBase", {abc, abc, abc, abc}, {}, "", 0, {"ABC", "ABC1", "ABC2", "ABC3"}},
        KeyRow{"BaseWithNumber", {abc}, {"ABC", "ABC7"}, "ABC7", 0, {"ABC8"}},
        KeyRow{"ZeroPaddedBase", {QStringLiteral("A")}, {"A", "A007"}, "A007", 0, {"A008"}},
        KeyRow{"BaseOutgrowsDigits", {QStringLiteral("A")}, {"A", "A99"}, "A99", 0, {"A100"}},
        KeyRow{"EmptyValue", {none, none}, {"X"}, "", 0, {"PZ_1", "PZ_2"}},
        KeyRow{"BaseWithoutDigits", {QStringLiteral("R"), QStringLiteral("R")}, {"R"}, "ROW", 0, {"ROW_1", "ROW_2"}},
        KeyRow{"NumberCountsByItsText", {12.0, 12.0}, {}, "", 0, {"12", "121"}},
        KeyRow{"EmptyValueWithNothingUsed", {none}, {}, "", 0, {"<none>"}},
        KeyRow{"NarrowWidthKeepsLastDigit",
               {abc, abc, abc, abc, abc, abc, abc, abc, abc, abc, abc, abc},
               {"ABC"},
               "ABC_",
               5,
               {"ABC_1", "ABC_2", "ABC_3", "ABC_4", "ABC_5", "ABC_6", "ABC_7", "ABC_8", "ABC_9", "ABC_0", "<none>",
                "<none>"}}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(UnivocalKey, NewValueIsKeptUnchanged)
{
    test::Environment env;
    TextList used;
    QString key;
    // changed starts true so the test shows a value kept as it is resets it to false.
    bool changed = true;
    EXPECT_TRUE(CreateUnivocalKey(QStringLiteral("V"), used, key, QString(), changed, 0));
    EXPECT_EQ(key, QStringLiteral("V"));
    EXPECT_FALSE(changed);
    // "v" matches "V" regardless of case, so it is numbered.
    EXPECT_TRUE(CreateUnivocalKey(QStringLiteral("v"), used, key, QString(), changed, 0));
    EXPECT_EQ(key, QStringLiteral("v1")) << "keys compare case-insensitively";
    EXPECT_TRUE(changed);
}

// Values that differ only beyond the width would be written identical once cut.
TEST(UnivocalKey, KeysAreUniqueAtTheWrittenWidth)
{
    test::Environment env;
    TextList used;
    // TotalLength is 5 here. The numbered keys replace the last kept character ("ABCD1") instead
    // of growing past the width, so cutting cannot make two keys equal.
    const clsField field = makeField("C|S5|KEY");
    QStringList written;
    for (const char *v : {"ABCDEFG", "ABCDEXY", "ABCDE", "ZZ"}) {
        QString key;
        bool changed = false;
        ASSERT_TRUE(CreateUnivocalKey(QString::fromUtf8(v), used, key, QString(), changed, field.TotalLength()));
        written.append(FormatCellValue(key, field, true, true));
    }
    EXPECT_EQ(written, (QStringList{"ABCDE", "ABCD1", "ABCD2", "ZZ   "}));
}

// The remembered counters skip candidates known taken; the keys must be those the
// numbering from 1 gives, whatever the width, the prefix and the mix of values.
TEST(UniqueKeyCounters, GiveTheSameKeysAsNumberingFromOne)
{
    test::Environment env;
    // Each width runs separately, with fresh lists and counters.
    const std::pair<const char *, qint32> cases[] = {{"width 0", 0}, {"width 3", 3}, {"width 5", 5}, {"width 2", 2}};
    // The values mix repeats, empty values, and values shaped like generated keys ("ABC1",
    // "ABC2"), which can take a number a counter would otherwise give.
    const QStringList values = {"ABC", "ABC", "AB", "ABC1", "", "ABC", "x", "ABC", "AB", "ABC", "", "ABC2", "ABC"};
    for (const auto &[name, width] : cases) {
        TextList plain, counted;
        KeyCounters counters;
        // Forty rounds push the counters far past the first numbers, where skipping taken
        // candidates matters.
        for (int round = 0; round < 40; ++round) {
            for (const QString &v : values) {
                QString a, b;
                bool changedA = false, changedB = false;
                const bool okA = CreateUnivocalKey(v, plain, a, QString(), changedA, width);
                // The only difference from the call above is the counters. Each call must give the
                // same result, key and changed flag.
                const bool okB = CreateUnivocalKey(v, counted, b, QString(), changedB, width, &counters);
                ASSERT_EQ(okA, okB) << name << " " << v.toStdString() << " round " << round;
                ASSERT_EQ(a, b) << name << " round " << round;
                ASSERT_EQ(changedA, changedB) << name;
            }
        }
        // Both lists must end with the same number of keys.
        EXPECT_EQ(plain.count(), counted.count()) << name;
    }
}

// Number texts written by std::to_chars must be those the locale writes.
TEST(NumberText, FastFormsMatchTheLocale)
{
    for (const QLocale &locale : {test::italian(), test::english()}) {
        test::Environment env(locale);
        // The locale's reference form drops grouping, because formatted numbers never carry it.
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        // The samples include negative zero, halves, and magnitudes near the limit of double
        // precision, where two ways of rounding can differ.
        const double samples[] = {0.0, -0.0, 0.05, -0.04, 0.5, 1.5, 2.5, -2.5, 2.675, 1e15, -1e16, 123456.789,
                                  1.0 / 3.0, 999999.995, 4.35, -7.125, 1e-7, 12345678901234.5, 200.25, -0.125,
                                  1541619684152281.25, -1228534311958176.25};
        for (const double v : samples) {
            for (int decimals = 0; decimals <= 4; ++decimals) {
                clsField field = makeField("N|N");
                // An Nformat of "0" gives no decimals. "0." followed by n zeros gives n decimals.
                field.setNformat(decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0')));
                // The output separator is set to the locale's own, so only digits and rounding can
                // differ from the reference.
                settingsStore().OutputDecimalSeparator(settingsStore().LocaleDecimalSeparator());
                EXPECT_EQ(FormatCellValue(v, field, true, true), plain.toString(v, 'f', decimals)) << v << " " << decimals;
            }
            // TextForm is checked only on whole numbers below 1e15, which convert to qlonglong
            // exactly.
            if (v == std::floor(v) && std::fabs(v) < 1e15) {
                EXPECT_EQ(TextForm(v), plain.toString(qlonglong(v))) << v;
            }
        }
    }
}

} // namespace
} // namespace gridwell
