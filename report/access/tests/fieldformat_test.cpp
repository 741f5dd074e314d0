// Display texts and typed input of measured values, currencies and percentages over the
// measure table, under an English and an Italian locale and the three unit systems.
#include "report/access/fieldformat.h"
#include "report/access/tests/measurefixture.h"

#include <cmath>

using namespace accesstest;
using T = TFieldTypeEx;

namespace {

// Each setting pairs a locale name with a unit-system name; one row thus fixes both the decimal
// separator and the display unit chosen.
const Setting kEnMm{"en_US", "MM"};
const Setting kItMm{"it_IT", "MM"};
const Setting kEnInch{"en_US", "INCH"};
const Setting kItInch{"it_IT", "INCH"};
const Setting kEnFrac{"en_US", "FRAC"};

// Stands for no unit id in the rows. Compare the rows that pass kM or kLitre, which still show the
// setting's display unit.
constexpr int kNoUnit = -1;
// NaN marks a null in the rows. The format test clears the field instead of storing it, and in the
// parse rows it means an error is expected.
const double kNull = std::nan("");

struct FormatCase {
    const char *name;
    Setting setting;
    T type;
    double value;
    int unitId;
    // Compared with displayText after reading it as UTF-8, so signs such as m² and € match.
    const char *expected;
};

class FormatTable : public MeasureFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTable, ShowsTheValueInItsDisplayUnit)
{
    const FormatCase &c = GetParam();
    prepare(c.setting, c.type, c.unitId);
    if (std::isnan(c.value))
        value->clear();
    else
        value->setValue(data::Variant(c.value)); // as stored, not rounded by the field
    EXPECT_EQ(value->displayText(), QString::fromUtf8(c.expected));
}

// Worked rows: 254 mm under the inch system shows as 10.000 in (25.4 mm to the inch), and 69.85 mm
// under the fractional system as 2 3/4 in. 1500.25 under the Italian locale rounds to one decimal
// with a comma, giving 1500,3. A null length or area shows zero in its unit, while a null
// percentage shows nothing. Currency id 99 has no row, so it falls back to the € sign with two
// decimals, whereas known currencies print their code.
INSTANTIATE_TEST_SUITE_P(Fields, FormatTable, ::testing::Values(
    FormatCase{"LengthMillimetres", kEnMm, T::ftUmLunghezza, 1500, kNoUnit, "1500.0 mm"},
    FormatCase{"LengthMillimetresItalian", kItMm, T::ftUmLunghezza, 1500.25, kNoUnit, "1500,3 mm"},
    FormatCase{"LengthInches", kEnInch, T::ftUmLunghezza, 254, kNoUnit, "10.000 in"},
    FormatCase{"LengthInchesItalian", kItInch, T::ftUmLunghezza, 254, kNoUnit, "10,000 in"},
    FormatCase{"LengthFractionalInches", kEnFrac, T::ftUmLunghezza, 69.85, kNoUnit, "2 3/4 in"},
    // A unit that is not the display unit gives way to it; the value is divided once.
    FormatCase{"LengthUnitFieldGivesWayToDisplayUnit", kEnMm, T::ftUmLunghezza, 1500, kM, "1500.0 mm"},
    FormatCase{"LengthNullShowsZero", kEnMm, T::ftUmLunghezza, kNull, kNoUnit, "0.0 mm"},
    FormatCase{"PercentNull", kEnMm, T::ftUmPerc, kNull, kNoUnit, ""},
    FormatCase{"TimeSeconds", kEnMm, T::ftUmTempo, 90, kNoUnit, "90 s"},
    FormatCase{"Perimeter", kEnMm, T::ftUmPerimetro, 1200000, kNoUnit, " 1200.00 m"},
    FormatCase{"VolumeCubicMetresItalian", kItMm, T::ftUmVolume, 0.25, kNoUnit, "0,250 m³"},
    FormatCase{"VolumeUnitFieldGivesWayToDisplayUnit", kEnMm, T::ftUmVolume, 0.25, kLitre, "0.250 m³"},
    FormatCase{"Turns", kEnMm, T::ftUmGiro, 12, kNoUnit, "12 giri"},
    FormatCase{"NoUnitRowForTheMeasure", kItMm, T::ftUmPrezzoTempo, 12.5, kNoUnit, "12,5"},
    FormatCase{"FloatUnitOfLength", kEnInch, T::ftUMFloat, 254, kMm, "10.000 in"},
    FormatCase{"FloatUnitOfArea", kEnMm, T::ftUMFloat, 1.5, kSqm, "1.500 m²"},
    FormatCase{"FloatUnitOfCurrency", kItMm, T::ftUMFloat, 1234, kJpy, "1234 JPY"},
    FormatCase{"FloatUnitOfTime", kEnMm, T::ftUMFloat, 90, kMin, "90 s"},
    FormatCase{"AreaSquareMetres", kEnMm, T::ftUmArea, 1.5, kNoUnit, "1.500 m²"},
    FormatCase{"AreaSquareFeetItalian", kItInch, T::ftUmArea, 0.9290304, kNoUnit, "10,00 ft²"},
    FormatCase{"AreaNullShowsZero", kEnMm, T::ftUmArea, kNull, kNoUnit, "0.000 m²"},
    FormatCase{"WeightKilograms", kEnMm, T::ftUmPeso, 25, kNoUnit, "25.00 kg"},
    FormatCase{"WeightPoundsItalian", kItInch, T::ftUmPeso, 0.45359237, kNoUnit, "1,00 lb"},
    FormatCase{"Percent", kEnMm, T::ftUmPerc, 7.5, kNoUnit, "7.50%"},
    FormatCase{"PercentItalian", kItMm, T::ftUmPerc, 7.5, kNoUnit, "7,50%"},
    FormatCase{"PercentOuter", kEnMm, T::ftUMPercOuter, 150, kNoUnit, "150.00%"},
    FormatCase{"CurrencyDefault", kEnMm, T::ftUmDivisa, 12.5, kNoUnit, "12.50 EUR"},
    FormatCase{"CurrencyDefaultItalian", kItMm, T::ftUmDivisa, 12.5, kNoUnit, "12,50 EUR"},
    FormatCase{"CurrencyOwnDecimalsWin", kEnMm, T::ftUmDivisa, 3.14159, kNoUnit, "3.14159 EUR"},
    FormatCase{"CurrencyOfUnitField", kEnMm, T::ftUmDivisa, 1234, kJpy, "1234 JPY"},
    FormatCase{"CurrencyUnknownIsEuro", kEnMm, T::ftUmDivisa, 12.5, 99, "12.50 €"},
    FormatCase{"CurrencyCalculated", kItMm, T::ftUmDivisaCalc, 12.5, kEur, "12,5000 EUR"}),
    [](const auto &row) { return std::string(row.param.name); });

// What a typed text stores: a value, or the message of the error it raises.
struct ParseCase {
    const char *name;
    Setting setting;
    T type;
    const char *text;
    int unitId;
    double stored;         ///< NaN when an error is expected
    const char *error = "";
};

class ParseTable : public MeasureFixture, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseTable, StoresTheValueInSystemUnits)
{
    const ParseCase &c = GetParam();
    prepare(c.setting, c.type, c.unitId);
    // A sentinel of -7 is stored first so that a refused text can be recognised: the value must
    // still be -7 afterwards.
    value->setAsFloat(-7);
    const QString error = errorOf([&] { value->setText(QString::fromUtf8(c.text)); });
    if (std::isnan(c.stored)) {
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        EXPECT_DOUBLE_EQ(value->asFloat(), -7) << "a refused text leaves the value";
    } else {
        EXPECT_EQ(error, QStringLiteral("<none>"));
        // Near rather than equal, because values like 0.9290304 and 4.5359237 pass through unit
        // conversion factors.
        EXPECT_NEAR(value->asFloat(), c.stored, 1e-9);
    }
}

// Values are stored in system units whatever is typed: 1,5 m becomes 1500, 10 under the inch
// system becomes 254, and 250 l becomes 0.25. Currencies round to their own decimals, so 3,14159
// stores 3.14, 1234.7 JPY stores 1235, and 7,125 under unknown currency 99 stores 7.13. A plain
// percentage over 100 is refused, while the outer kind takes 150. A blank percentage stores 0, but
// other blank texts raise Missing input. A measure with no unit row leaves the sentinel -7 and
// raises no error.
INSTANTIATE_TEST_SUITE_P(Fields, ParseTable, ::testing::Values(
    ParseCase{"LengthPlainNumber", kEnMm, T::ftUmLunghezza, "1500", kNoUnit, 1500},
    ParseCase{"LengthMetresItalian", kItMm, T::ftUmLunghezza, "1,5 m", kNoUnit, 1500},
    ParseCase{"LengthUnitTextInAnyCase", kEnMm, T::ftUmLunghezza, "1.5 M", kNoUnit, 1500},
    ParseCase{"LengthInches", kEnInch, T::ftUmLunghezza, "10", kNoUnit, 254},
    ParseCase{"LengthMillimetresInInchSystem", kItInch, T::ftUmLunghezza, "254 mm", kNoUnit, 254},
    ParseCase{"LengthFraction", kEnFrac, T::ftUmLunghezza, "2 3/4", kNoUnit, 69.85},
    ParseCase{"LengthNotANumber", kEnMm, T::ftUmLunghezza, "abc", kNoUnit, kNull, "Wrong input"},
    ParseCase{"LengthBlank", kItMm, T::ftUmLunghezza, "   ", kNoUnit, kNull, "Missing input"},
    ParseCase{"TimeMinutes", kEnMm, T::ftUmTempo, "2 min", kNoUnit, 120},
    ParseCase{"VolumeLitres", kItMm, T::ftUmVolume, "250 l", kNoUnit, 0.25},
    ParseCase{"NoUnitRowStoresNothing", kEnMm, T::ftUmPrezzoTempo, "12", kNoUnit, -7},
    ParseCase{"FloatUnitOfLengthInInches", kEnInch, T::ftUMFloat, "10", kMm, 254},
    ParseCase{"FloatUnitOfWeight", kEnMm, T::ftUMFloat, "3 kg", kKg, 3},
    ParseCase{"FloatUnitOfCurrency", kItMm, T::ftUMFloat, "12,5 EUR", kEur, 12.5},
    ParseCase{"FloatBlank", kItMm, T::ftUMFloat, " ", kMm, kNull, "Missing input"},
    ParseCase{"AreaSquareMetres", kEnMm, T::ftUmArea, "1,5 m²", kNoUnit, 1.5},
    ParseCase{"AreaSquareFeet", kItInch, T::ftUmArea, "10 ft²", kNoUnit, 0.9290304},
    ParseCase{"AreaBlank", kEnMm, T::ftUmArea, "", kNoUnit, kNull, "Missing input"},
    ParseCase{"WeightKilograms", kEnMm, T::ftUmPeso, "25", kNoUnit, 25},
    ParseCase{"WeightPounds", kItInch, T::ftUmPeso, "10 lb", kNoUnit, 4.5359237},
    ParseCase{"WeightZeroRefused", kEnMm, T::ftUmPeso, "0", kNoUnit, kNull, "Wrong input"},
    ParseCase{"PercentEnglish", kEnMm, T::ftUmPerc, "12.5%", kNoUnit, 12.5},
    ParseCase{"PercentItalian", kItMm, T::ftUmPerc, "12,5 %", kNoUnit, 12.5},
    ParseCase{"PercentWrongSeparator", kEnMm, T::ftUmPerc, "12,5%", kNoUnit, kNull, "Wrong input"},
    ParseCase{"PercentOutOfRange", kEnMm, T::ftUmPerc, "150 %", kNoUnit, kNull, "Wrong input"},
    ParseCase{"PercentOuterUnlimited", kEnMm, T::ftUMPercOuter, "150 %", kNoUnit, 150},
    ParseCase{"PercentInfinite", kEnMm, T::ftUMPercOuter, "inf %", kNoUnit, kNull, "Wrong input"},
    ParseCase{"PercentNotANumber", kEnMm, T::ftUMPercOuter, "nan", kNoUnit, kNull, "Wrong input"},
    ParseCase{"PercentBlank", kEnMm, T::ftUmPerc, " % ", kNoUnit, 0},
    ParseCase{"CurrencyEitherSeparator", kEnMm, T::ftUmDivisa, "12,5 EUR", kNoUnit, 12.5},
    ParseCase{"CurrencyRoundedToItsDecimals", kItMm, T::ftUmDivisa, "3,14159", kNoUnit, 3.14},
    ParseCase{"CurrencyOfUnitField", kEnMm, T::ftUmDivisa, "1234.7 jpy", kJpy, 1235},
    ParseCase{"CurrencyUnknownIsEuro", kEnMm, T::ftUmDivisa, "7,125 €", 99, 7.13},
    ParseCase{"CurrencyNotANumber", kEnMm, T::ftUmDivisa, "twelve EUR", kNoUnit, kNull, "Wrong input"},
    ParseCase{"CurrencyBlank", kItMm, T::ftUmDivisa, "\t", kNoUnit, kNull, "Missing input"}),
    [](const auto &row) { return std::string(row.param.name); });

// Translated enumeration texts: the same under both locales, from the language file.
struct EnumCase {
    const char *name;
    Setting setting;
    T type;
    int code;         ///< integer fields
    const char *rot;  ///< string fields (rotation)
    const char *text;
};

class EnumerationTable : public MeasureFixture, public ::testing::WithParamInterface<EnumCase> {};

TEST_P(EnumerationTable, ShowsTheTranslatedTextAndReadsItBack)
{
    const EnumCase &c = GetParam();
    use(c.setting);
    // A non-null rot picks the string field rotation, otherwise the integer field code; both are
    // then handled through the TXCustomField base.
    TXCustomField *f = c.rot ? static_cast<TXCustomField *>(rotation) : code;
    f->SetDataTypeEx(c.type);
    if (c.rot)
        f->setAsString(QString::fromLatin1(c.rot));
    else
        f->setAsInteger(c.code);
    EXPECT_EQ(f->displayText(), QString::fromUtf8(c.text));
    // Clearing before setText makes the read-back prove that the text was parsed, not that the old
    // value survived.
    f->clear();
    f->setText(QString::fromUtf8(c.text));
    if (c.rot)
        EXPECT_EQ(f->asString(), QString::fromLatin1(c.rot));
    else
        EXPECT_EQ(f->asInteger(), c.code);
    f->setText(QString());
    EXPECT_TRUE(f->isNull()) << "an empty text stores null";
}

// Each row checks both directions: the stored code or rotation string shows its text, and typing
// that text stores the code or string again.
INSTANTIATE_TEST_SUITE_P(Fields, EnumerationTable, ::testing::Values(
    EnumCase{"JobState", kEnMm, T::ftStatoCom, 0, nullptr, "Da ottimizzare"},
    EnumCase{"JobStateItalian", kItMm, T::ftStatoCom, 2, nullptr, "Ottimizzata"},
    EnumCase{"OrderState", kItInch, T::ftStatoOrd, 99, nullptr, "Completato"},
    EnumCase{"GlassKind", kEnInch, T::ftTipoVetro, 3, nullptr, "Vetrocamera"},
    EnumCase{"Rotation", kItMm, T::ftTipoRotaz, 0, "XY", "Ruota XY"},
    EnumCase{"NoRotation", kEnMm, T::ftTipoRotaz, 0, "NO", "Non ruotare"}),
    [](const auto &row) { return std::string(row.param.name); });

// A text with no entry in the enumeration raises Wrong input and leaves the stored code 1 in
// place.
TEST_F(MeasureFixture, UnknownEnumerationTextIsRefused)
{
    use(kItMm);
    code->SetDataTypeEx(T::ftStatoOrd);
    code->setAsInteger(1);
    EXPECT_EQ(errorOf([&] { code->setText(QStringLiteral("Spedito")); }), QStringLiteral("Wrong input"));
    EXPECT_EQ(code->asInteger(), 1);
}

class MeasureOperations : public MeasureFixture {};

TEST_F(MeasureOperations, UnitTextsCurrenciesAndDecimals)
{
    use(kEnMm);
    EXPECT_EQ(UnitIdOfText(QStringLiteral("12.5"), 0), -1) << "a pure number names no unit";
    EXPECT_EQ(UnitIdOfText(QStringLiteral("12,5 MM"), 0), kMm);
    // UnitIdOfText looks only within the measure given as its second argument: min resolves to
    // kMin with 7 but to -1 with 0, and a bare number names no unit.
    EXPECT_EQ(UnitIdOfText(QStringLiteral("3 min"), 7), kMin);
    EXPECT_EQ(UnitIdOfText(QStringLiteral("3 min"), 0), -1) << "a unit of another measure";
    EXPECT_EQ(CurrencyPost(kJpy), QStringLiteral("JPY"));
    // Unknown currency 999 falls back to the € sign and two decimals. Calculated-currency decimals
    // are 4 for both a known and an unknown currency.
    EXPECT_EQ(CurrencyPost(999), QStringLiteral("€"));
    EXPECT_EQ(CurrencyDecimals(kJpy), 0);
    EXPECT_EQ(CurrencyDecimals(999), 2);
    EXPECT_EQ(CurrencyCalcDecimals(kEur), 4);
    EXPECT_EQ(CurrencyCalcDecimals(999), 4);
    // DecimalsNeeded counts the decimals that show the value exactly: 3.14159 needs 5, -2.25 needs
    // 2, 1e-5 needs 5 and 12.0 none.
    for (auto [x, n] : {std::pair{12.0, 0}, {12.5, 1}, {3.14159, 5}, {0.1, 1}, {-2.25, 2}, {1e-5, 5}})
        EXPECT_EQ(DecimalsNeeded(x), n) << x;
    // For NaN and infinity the count must stay bounded at 17 rather than run on.
    EXPECT_LE(DecimalsNeeded(std::nan("")), 17) << "ends for NaN";
    EXPECT_LE(DecimalsNeeded(INFINITY), 17) << "ends for infinity";
}

TEST_F(MeasureOperations, WithoutMeasureTableNothingIsInvented)
{
    use(kEnMm);
    // With the measure table removed, a currency field shows nothing and a length shows its plain
    // number 12.5. ParseMeasure returns false and leaves the stored value untouched.
    SetMeasureTable(nullptr);
    value->SetDataTypeEx(T::ftUmDivisa);
    value->setAsFloat(12.5);
    EXPECT_EQ(value->displayText(), QString());
    value->SetDataTypeEx(T::ftUmLunghezza);
    EXPECT_EQ(value->displayText(), QStringLiteral("12.5")) << "no unit row: the plain value";
    EXPECT_FALSE(ParseMeasure(value, nullptr, nullptr, QStringLiteral("13")));
    EXPECT_DOUBLE_EQ(value->asFloat(), 12.5);
}

TEST_F(MeasureOperations, TypedUnitOfAnotherSystemUpdatesTheSystemField)
{
    use(kEnMm);
    value->SetDataTypeEx(T::ftUmLunghezza);
    value->SetUMGroup(system);
    system->setAsInteger(0);
    // Typing inches under the millimetre setting stores 254 mm and moves the system field from 0
    // to 2; the display then follows into inches.
    value->setText(QStringLiteral("10 in"));
    EXPECT_NEAR(value->asFloat(), 254, 1e-9);
    EXPECT_EQ(system->asInteger(), 2);
    EXPECT_EQ(value->displayText(), QStringLiteral("10.000 in"));
}

} // namespace
