// The field-definition syntax of export configurations and the export field itself.
#include "importer/core/clsfield.h"
#include "gridwelltest.h"

#include <tuple>

namespace gridwell {
namespace {

// Expected results of parsing one field definition. The name is used only as the test-name suffix.
struct DefinitionRow {
    const char *name;
    const char *definition;
    const char *type;
    qint16 total;
    qint16 decimals;
    const char *format;
    bool optional;
    bool weak;
    bool unique;
    const char *fieldName;
};

// Worked totals: "ON10+2" gives 10 + 2 + 1 = 13, the extra one for the decimal point. " on 7 + 3 "
// gives 7 + 3 + 1 = 11. Only the first letter acts as a prefix: "OW10" is optional, and W then
// stands as an unknown type letter, read as S. Decimals stay -1 when no length part is read. A
// length or decimal count too large for the field reads as 0.
const DefinitionRow kDefinitions[] = {
    {"TextWithLengthAndKey", "Code|S10|KEY", "S", 10, 0, "", false, false, true, "Code"},
    {"OptionalNumberWithDecimals", "Price|ON10+2", "N", 13, 2, "0.00", true, false, false, "Price"},
    {"WeakTextWithoutLength", "Note|WS", "S", 0, -1, "", false, true, false, "Note"},
    {"NumberWithLength", "Qty|N5", "N", 5, 0, "0", false, false, false, "Qty"},
    {"UnknownTypeLetter", "Any|X12", "S", 0, -1, "", false, false, false, "Any"},
    {"NumberWithoutLength", "Id|N", "N", 0, -1, "", false, false, false, "Id"},
    {"EmptyDefinition", "", "S", 0, -1, "", false, false, false, " "},
    {"OnlyOnePrefix", "X|OW10", "S", 0, -1, "", true, false, false, "X"},
    {"LowerCaseAndBlanks", "Amount| on 7 + 3 | key ", "N", 11, 3, "0.000", true, false, true, "Amount"},
    {"UnderscoreType", "U|_4", "_", 4, 0, "", false, false, false, "U"},
    {"NameKeptAsWritten", " Spaced |S2", "S", 2, 0, "", false, false, false, " Spaced "},
    {"RoundHalfToEvenDown", "A|N2.5", "N", 2, 0, "0", false, false, false, "A"},
    {"RoundHalfToEvenUp", "A|N3.5", "N", 4, 0, "0", false, false, false, "A"},
    {"NegativeLengthTakenAbsolute", "A|N-6", "N", 6, 0, "0", false, false, false, "A"},
    {"NoNumberReadsZero", "A|SABC", "S", 0, 0, "", false, false, false, "A"},
    {"ZeroWholePartHasNoWidth", "A|N0+2", "N", 0, 2, "0.00", false, false, false, "A"},
    {"LengthOverflowGivesZero", "A|S40000", "S", 0, 0, "", false, false, false, "A"},
    {"SumOverflowGivesZero", "A|N32767+1", "N", 0, 1, "0.0", false, false, false, "A"},
    {"DecimalsOverflowGiveZero", "A|N5+99999", "N", 6, 0, "0", false, false, false, "A"},
    {"ExtraPartsIgnored", "A|S3|KEY|more|parts", "S", 3, 0, "", false, false, true, "A"},
    {"FlagOtherThanKey", "A|S3|KEYS", "S", 3, 0, "", false, false, false, "A"},
};

// Each row runs under both an Italian and an English locale. "N2.5" must round the same way even
// where the locale's decimal separator is a comma.
class FieldDefinition : public ::testing::TestWithParam<std::tuple<bool, DefinitionRow>> {};

TEST_P(FieldDefinition, ParsesTypeLengthDecimalsAndFlags)
{
    const auto &[italian, row] = GetParam();
    test::Environment env(italian ? test::italian() : test::english());
    clsField field;
    // Define succeeds for every row, even the empty definition and the unknown type letter.
    EXPECT_TRUE(field.Define(QStringLiteral("K"), QString::fromUtf8(row.definition), 3));
    EXPECT_EQ(field.TheKey(), QStringLiteral("K"));
    EXPECT_EQ(field.TheOrder(), 3);
    EXPECT_EQ(field.FType(), QString::fromUtf8(row.type));
    EXPECT_EQ(field.TotalLength(), row.total);
    EXPECT_EQ(field.Decimals(), row.decimals);
    EXPECT_EQ(field.Nformat(), QString::fromUtf8(row.format));
    EXPECT_EQ(field.IsOptional(), row.optional);
    EXPECT_EQ(field.IsWeakFormatCheck(), row.weak);
    EXPECT_EQ(field.IsUnivoque(), row.unique);
    EXPECT_EQ(field.Name(), QString::fromUtf8(row.fieldName));
}

// Test names come out as "Italian_TextWithLengthAndKey", "English_TextWithLengthAndKey" and so on.
INSTANTIATE_TEST_SUITE_P(Rows, FieldDefinition, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kDefinitions)),
                         [](const auto &row) {
                             return std::string(std::get<0>(row.param) ? "Italian_" : "English_")
                                    + std::get<1>(row.param).name;
                         });

// The separators come from the settings store, not from the definition. Here ";" splits the parts
// and "," joins length and decimals, so "N8,2" gives 8 + 2 + 1 = 11.
TEST(FieldDefinition, OtherSeparatorsSplitDefinitionAndLength)
{
    test::Environment env;
    settingsStore().DataSeparator(QStringLiteral(";"));
    settingsStore().LengthSeparator(QStringLiteral(","));
    clsField field;
    field.Define(QStringLiteral("P"), QStringLiteral("Price;N8,2;KEY"), 1);
    EXPECT_EQ(field.Name(), QStringLiteral("Price"));
    EXPECT_EQ(field.TotalLength(), 11);
    EXPECT_EQ(field.Decimals(), 2);
    EXPECT_TRUE(field.IsUnivoque());
}

// The letter is upper-cased on storing. "_" is stored as it is and counts as neither a number nor
// a character type.
TEST(ExportField, TypeLetterIsStoredUpperCased)
{
    clsField field;
    field.setFType(QStringLiteral("n"));
    EXPECT_EQ(field.FType(), QStringLiteral("N"));
    EXPECT_TRUE(field.IsANumber());
    field.setFType(QStringLiteral("_"));
    EXPECT_FALSE(field.IsANumber());
    EXPECT_FALSE(field.IsCharacter());
}

// Columns already added before parsing, the remembered text, the return value, the column list
// afterwards, and the last bracketed part.
struct ColumnsRow {
    const char *name;
    const char *text;
    QList<qint16> before;
    qint16 result;
    QList<qint16> after;
    const char *last;
};

class ColumnsAdded : public ::testing::TestWithParam<ColumnsRow> {};

TEST_P(ColumnsAdded, ParsesRememberedColumnList)
{
    const ColumnsRow &row = GetParam();
    clsField field;
    for (qint16 c : row.before)
        field.ColumnAdd(c);
    // Preset so the rows show that last is always overwritten, even with empty text when the input
    // holds only blanks.
    QString last = QStringLiteral("stale");
    EXPECT_EQ(field.ColumnsAdded(QString::fromUtf8(row.text), last), row.result);
    EXPECT_EQ(field.Columns(), row.after);
    EXPECT_EQ(last, QString::fromUtf8(row.last));
}

// Parsed columns are appended after those already there. Blank text leaves the list alone. "[]"
// adds column 0. A missing "]" still yields the column and is written back closed, as "[7]".
INSTANTIATE_TEST_SUITE_P(Rows, ColumnsAdded,
                         ::testing::Values(ColumnsRow{"TwoColumns", "[3][5]", {}, 2, {3, 5}, "[5]"},
                                           ColumnsRow{"BlanksInsideBrackets", "[ 3 ][ 5 ]", {1}, 2, {1, 3, 5}, "[ 5 ]"},
                                           ColumnsRow{"BlanksOnly", "   ", {4, 4}, 2, {4, 4}, ""},
                                           ColumnsRow{"EmptyBrackets", "[]", {}, 1, {0}, "[]"},
                                           ColumnsRow{"NoClosingBracket", "[7", {}, 1, {7}, "[7]"}),
                         [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridwell
