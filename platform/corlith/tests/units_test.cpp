// Units of measure: texts and parsing for each unit, fractional inches included.
#include "platform/corlith/corlith_materials.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/corlith_text.h"
#include "platform/corlith/corlith_units.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The mode argument, 1, is ignored by the conversion; a flag of 1 appends the unit word after the
// number.
QString dim(int unit, double mm, int flag = 1)
{
    return corlith::text([&](char *b, int32_t n) { return CnvDimFromSysUMC(1, unit, flag, mm, b, n); });
}

// Weights go in kilograms and come back in the unit's own weight word.
QString weight(int unit, double kg)
{
    return corlith::text([&](char *b, int32_t n) { return CnvWeightFromSysUMC(1, unit, 1, kg, b, n); });
}

// The name becomes the suffix of each instantiated test, so it must be a valid identifier and
// unique within the list.
struct FormatCase {
    const char *name;
    int unit;
    double mm;
    const char *text;
};

class DimensionText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DimensionText, FormatsInTheUnit)
{
    const FormatCase &c = GetParam();
    // The text is trimmed because the conversion right-justifies the number to ten characters.
    EXPECT_EQ(dim(c.unit, c.mm).trimmed(), QString::fromUtf8(c.text));
}

// Unit 100 formats like unit 0; 12 3/16 in is 195 sixteenths, split into 12 whole and 3/16; 8/16
// reduces to 1/2 with no leading zero; 10^20 in is past the point where sixteenths are kept, so it
// prints whole; -0.01 mm rounds to -0.0 and loses its sign.
INSTANTIATE_TEST_SUITE_P(Units, DimensionText, ::testing::Values(
    FormatCase{"Millimetres", 0, 1234.56, "1234.6 mm"},
    FormatCase{"SecondFormOfMillimetres", 100, 12, "12.0 mm"},
    FormatCase{"Metres", 1, 1234.5, "1.234 m"},
    FormatCase{"DecimalInches", 2, 25.4 * 3.5, "3.500 in"},
    FormatCase{"FractionalInches", 3, 25.4 * (12 + 3.0 / 16), "12 3/16 in"},
    FormatCase{"FractionReduced", 3, 25.4 * 0.5, "1/2 in"},
    FormatCase{"WholeInches", 3, 25.4 * 7, "7 in"},
    FormatCase{"NegativeFraction", 3, -25.4 * 1.25, "-1 1/4 in"},
    FormatCase{"HugeFractionalInches", 3, 25.4e20, "100000000000000000000 in"},
    FormatCase{"HugeNegativeFractionalInches", 3, -25.4e20, "-100000000000000000000 in"},
    FormatCase{"NoNegativeZero", 0, -0.01, "0.0 mm"}),
    [](const auto &row) { return std::string(row.param.name); });

// startUnit is what *unit holds on entry, and typedUnit is what the parser must leave there.
struct ParseCase {
    const char *name;
    const char *text;
    int startUnit;
    int typedUnit;  // -1: invalid
    double mm;
};

class DimensionParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DimensionParse, ReadsValueAndTypedUnit)
{
    const ParseCase &c = GetParam();
    // The value starts at -99, so a parse that never stores a value shows up as a mismatch; it is
    // checked only for valid rows.
    double v = -99;
    int32_t unit = c.startUnit;
    const int32_t rc = CnvDimToSysUMC(c.text, &v, &unit, 0);
    EXPECT_EQ(unit, c.typedUnit);
    EXPECT_EQ(rc, c.typedUnit == -1 ? -1 : 0);
    if (c.typedUnit != -1) {
        EXPECT_NEAR(v, c.mm, 1e-9);
    }
}

// The word wins over the start unit ("12,5 mm" from unit 2 gives 0); a fraction with no word in
// decimal inches moves to fractional inches; "1.5 1/2" fits neither number form; 7 is no unit, so
// nothing is read.
INSTANTIATE_TEST_SUITE_P(Units, DimensionParse, ::testing::Values(
    ParseCase{"PlainNumberKeepsUnit", "12.5", 0, 0, 12.5},
    ParseCase{"CommaDecimal", "12,5 mm", 2, 0, 12.5},
    ParseCase{"Metres", "1.2 m", 0, 1, 1200},
    ParseCase{"WordWithoutBlank", "0.5in", 0, 2, 12.7},
    ParseCase{"FractionInInches", "3 1/2\"", 2, 3, 25.4 * 3.5},
    ParseCase{"LoneFractionInFractionalUnit", "3/4", 3, 3, 25.4 * 0.75},
    ParseCase{"FractionWithoutWordInDecimalInches", "1 1/8", 2, 3, 25.4 * 1.125},
    ParseCase{"InchesInFractionalUnitStayFractional", "2 in", 3, 3, 50.8},
    ParseCase{"Negative", "-4", 0, 0, -4},
    ParseCase{"UnknownWord", "12 yd", 0, -1, 0},
    ParseCase{"Empty", "", 0, -1, 0},
    ParseCase{"Letters", "abc", 0, -1, 0},
    ParseCase{"ZeroDenominator", "1/0", 3, -1, 0},
    ParseCase{"DecimalBeforeFraction", "1.5 1/2", 3, -1, 0},
    ParseCase{"BadStartUnit", "12", 7, -1, 0}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace

TEST(Units, WeightsInKilogramsAndPounds)
{
    // Kilograms show two decimals; unit 3 is imperial, so 4.5359237 kg shows as 10.00 lb.
    EXPECT_EQ(weight(0, 12.5).trimmed(), QStringLiteral("12.50 kg"));
    EXPECT_EQ(weight(3, 0.45359237 * 10).trimmed(), QStringLiteral("10.00 lb"));
    double v = 0;
    int32_t unit = 0;
    // "10 lb" from metric unit 0 switches to unit 2 and stores kilograms, 10 × 0.45359237.
    EXPECT_EQ(CnvWeightToSysUMC("10 lb", &v, &unit, 0), 0);
    EXPECT_EQ(unit, 2);
    EXPECT_NEAR(v, 4.5359237, 1e-9);
    unit = 3;
    // With no word the start unit, 3, is kept, so "2,5" counts as pounds.
    EXPECT_EQ(CnvWeightToSysUMC("2,5", &v, &unit, 0), 0);
    EXPECT_EQ(unit, 3);
    EXPECT_NEAR(v, 2.5 * 0.45359237, 1e-9);
    unit = 0;
    // "t" is no weight word, so the call answers -1 and marks the unit -1.
    EXPECT_EQ(CnvWeightToSysUMC("3 t", &v, &unit, 0), -1);
    EXPECT_EQ(unit, -1);
}

TEST(Units, NumbersFollowTheLocaleAndReadEitherSeparator)
{
    // The default locale is saved here and restored below, so the Italian setting does not leak
    // into later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Flag 0 leaves the unit word out, and the number uses the locale's comma.
    EXPECT_EQ(dim(0, 12.25, 0).trimmed(), QStringLiteral("12,3"));
    double v = 0;
    int32_t unit = 0;
    // Parsing takes a dot even while the locale writes a comma.
    EXPECT_EQ(CnvDimToSysUMC("12.5", &v, &unit, 0), 0);
    EXPECT_DOUBLE_EQ(v, 12.5);
    QLocale::setDefault(before);
    EXPECT_EQ(dim(0, 12.25, 0).trimmed(), QStringLiteral("12.3"));
}

TEST(Units, FactorsWordsAndLookups)
{
    // Mode 1 matches unit codes and mode 2 matches descriptions, both ignoring case; a text that
    // matches neither answers -1.
    EXPECT_EQ(GetUM("mm", 1), 0);
    EXPECT_EQ(GetUM("Pollici frazionari", 2), 3);
    EXPECT_EQ(GetUM("yards", 1), -1);
    EXPECT_DOUBLE_EQ(GetUMLengthFact(2), 0.3048);
    EXPECT_DOUBLE_EQ(GetUMAreaFact(0), 1.0);
    // An index with no unit answers a factor of 0.0 and, below, an empty text.
    EXPECT_DOUBLE_EQ(GetUMAreaFact(9), 0.0);
    auto word = [](int32_t (*f)(int32_t, char *, int32_t), int unit) {
        return corlith::text([&](char *b, int32_t n) { return f(unit, b, n); });
    };
    EXPECT_EQ(word(GetUMAreaPost, 3), QStringLiteral("ft²"));
    EXPECT_EQ(word(GetUMDecFrac, 3), QStringLiteral("F"));
    EXPECT_EQ(word(GetUMDecFrac, 1), QStringLiteral("D"));
    EXPECT_EQ(word(GetUMAreaFormat, 0), QStringLiteral("%.3lf"));
    EXPECT_EQ(word(GetUMLinearPost, 9), QString());
    // Lengths the unit can show exactly have no fractional step count.
    EXPECT_DOUBLE_EQ(LFWP(25.4 * 3 / 16, 3), 3.0);
    EXPECT_GT(std::abs(LFWP(1.0, 3) - std::round(LFWP(1.0, 3))), 0.001);
}

TEST(MaterialTypes, IdsAndIndicesRoundTrip)
{
    // Material types are walked until GetDescrTipoMat gives no text; each one needs a description
    // and an id that maps back to its index.
    for (int32_t i = 0;; ++i) {
        const auto d = corlith::maybeText([i](char *b, int32_t n) { return GetDescrTipoMat(i, b, n); });
        if (!d) {
            EXPECT_GT(i, 2);
            break;
        }
        EXPECT_FALSE(d->isEmpty());
        EXPECT_EQ(GetIndexFromTipoMat(GetIdTipoMat(i)), i);
    }
    // An unknown id and a negative index both answer -1.
    EXPECT_EQ(GetIndexFromTipoMat(999), -1);
    EXPECT_EQ(GetIdTipoMat(-1), -1);
}

namespace {

// Warnings of the settings category while it lives.
class CapturedWarnings {
public:
    // The handler is a static function, so it reaches the collecting object through s_current; the
    // previous handler is put back on destruction.
    CapturedWarnings() { s_current = this; m_previous = qInstallMessageHandler(&CapturedWarnings::handle); }
    ~CapturedWarnings() { qInstallMessageHandler(m_previous); s_current = nullptr; }
    QStringList texts;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Only warnings of the "pranzel.corlith" category are kept; other messages are dropped,
        // not passed on.
        if (s_current && type == QtWarningMsg && QByteArray(context.category) == "pranzel.corlith")
            s_current->texts.append(text);
    }
    static inline CapturedWarnings *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(DefaultUnit, AnUnknownUnitIsLoggedAndMeansMillimetres)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char *value;
        int32_t unit;
        bool logged;
    };
    // "M" is a unit code, so it gives metres silently; "in" is a dimension word, not a code, so it
    // is logged and gives 0, as "XYZ" is; an empty value gives 0 with no warning.
    for (const Case &c : {Case{"M", 1, false}, Case{"in", 0, true}, Case{"XYZ", 0, true}, Case{"", 0, false}}) {
        QFile file(dir.filePath(QStringLiteral("velmora.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[GenGen]\r\nUMDef=") + c.value + "\r\n");
        file.close();
        SetIniPathSETUP(dir.path().toUtf8().constData());
        CapturedWarnings warnings;
        // The options file is rewritten for each case, so GetUMDef must read the current file, not
        // a value kept from an earlier case.
        EXPECT_EQ(GetUMDef(), c.unit) << c.value;
        EXPECT_EQ(warnings.texts.size(), c.logged ? 1 : 0) << c.value;
        if (c.logged && !warnings.texts.isEmpty()) {
            EXPECT_TRUE(warnings.texts.front().contains(QLatin1String(c.value))) << qPrintable(warnings.texts.front());
        }
    }
    SetIniPathSETUP("");
}
