/*
 * Builds each measure test's world before the test body runs. It loads a language file, installs a
 * global measure table built from sample rows, and creates a one-row query whose fields the tests
 * reach through cached pointers. The field pointers are taken only after the data set is created
 * and a row appended, and the enum lists are built and translated after the language is loaded. A
 * test then calls prepare or use to pick the locale and UMDef before setting field values.
 * TearDown clears the global table and puts back the default locale that m_locale copied when the
 * fixture was constructed.
 */
#pragma once
// A settings folder with a language file of input messages and labels, a measure table
// of millimetres, metres, inches, areas, weights, currencies, percentages and times, and
// a query with a value field and its unit and unit-system fields.
#include "report/access/measuretable.h"
#include "report/access/xfloatfield.h"
#include "report/access/xintegerfield.h"
#include "report/access/xstringfield.h"
#include "report/access/tests/fakequery.h"
#include "report/base/enumtexts.h"
#include "report/base/messages.h"
#include "report/base/tests/settingsfixture.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace accesstest {

/// Unit identifiers of the table.
enum Unit : int {
    // These are the row ids of sampleMeasureTable. They are grouped by tens per kind of quantity,
    // and the groups do not equal the row type numbers: kPieces is 60 but its type is 2, and
    // kCubicM is 70 with type 10.
    kMm = 1, kM = 2, kIn = 3, kSqm = 10, kSqft = 11, kKg = 20, kLb = 21, kEur = 30, kJpy = 31,
    kPerc = 40, kSec = 50, kMin = 51, kPieces = 60, kCubicM = 70, kLitre = 71, kTurns = 80,
};

// Returns a new table on each call, so each test's SetUp hands SetMeasureTable its own copy rather
// than sharing rows between tests.
inline std::unique_ptr<data::MemTable> sampleMeasureTable()
{
    auto t = CreateMeasureTable();
    using measure::Row;
    // When calc is -1, calcDecimals and its null flag keep their Row defaults. Any calc of 0 or
    // more stores the value and clears calcDecimalsNull; only the euro row does this, with 4.
    auto row = [&](int id, int system, int type, double factor, int decimals, const char *post, bool display,
                   bool sn, bool currency = false, int calc = -1) {
        Row r;
        r.id = id; r.system = system; r.type = type; r.factor = factor; r.decimals = decimals;
        r.post = QString::fromUtf8(post); r.defaultDisplay = display; r.defaultSN = sn;
        if (calc >= 0) {
            r.calcDecimals = calc;
            r.calcDecimalsNull = false;
        }
        AddMeasureRow(*t, r, currency);
    };
    // Within one type, factor relates a unit to that type's factor-1 row: 1 m = 1000 mm, 1 in =
    // 25.4 mm, 1 ft² = 0.09290304 m², 1 lb = 0.45359237 kg, 1 min = 60 s and 1 l = 0.001 m³. Inch,
    // ft² and lb are the only rows with system 2.
    row(kMm, 0, 0, 1, 1, "mm", true, true);
    row(kM, 0, 0, 1000, 3, "m", false, false);
    row(kIn, 2, 0, 25.4, 3, "in", true, true);
    row(kSqm, 0, 1, 1, 3, "m²", true, true);
    row(kSqft, 2, 1, 0.09290304, 2, "ft²", true, true);
    row(kKg, 0, 3, 1, 2, "kg", true, true);
    row(kLb, 2, 3, 0.45359237, 2, "lb", true, true);
    // This is the only row passing currency true, and the only one with a calculation precision
    // (4) that differs from its display decimals (2).
    row(kEur, 0, 5, 1, 2, "EUR", true, true, true, 4);
    row(kJpy, 0, 5, 1, 0, "JPY", false, false);
    row(kPerc, 0, 6, 1, 1, "%", true, true);
    row(kSec, 0, 7, 1, 0, "s", true, true);
    row(kMin, 0, 7, 60, 1, "min", false, false);
    row(kPieces, 0, 2, 1, 0, "pz", true, true);
    row(kCubicM, 0, 10, 1, 3, "m³", true, true);
    row(kLitre, 0, 10, 0.001, 1, "l", false, false);
    row(kTurns, 0, 14, 1, 0, "giri", true, true);
    return t;
}

/// The language, unit and locale of one case.
struct Setting {
    const char *locale;  ///< "it_IT" or "en_US"
    const char *unit;    ///< UMDef: "MM", "INCH", "FRAC"
};

class MeasureFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT_TRUE inside SetUp stops the setup, and gtest then skips the test body. The
        // language text uses CRLF line ends and a [Messaggi] section for the two input-error
        // messages.
        ASSERT_TRUE(settings.loadLanguage(QStringLiteral("test.lng"),
                                          "[Messaggi]\r\nMSG_INPUT_ERR=Wrong input\r\nMSG_INPUT_MISS=Missing input\r\n"
                                          "[GLOBAL]\r\nCOM_DA_OTTIMIZZARE=Da ottimizzare\r\nCOM_OTTIMIZZATA=Ottimizzata\r\n"
                                          "ORD_COMPLETATO=Completato\r\nTIPO_VETRO_CAMERA=Vetrocamera\r\n"
                                          "RotationXY=Ruota XY\r\nRotationNO=Non ruotare\r\n"));
        SetMeasureTable(sampleMeasureTable());
        query.addField(std::make_unique<TXFloatField>(QStringLiteral("VALUE")));
        query.addField(std::make_unique<TXIntegerField>(QStringLiteral("UM")));
        query.addField(std::make_unique<TXIntegerField>(QStringLiteral("UMS")));
        query.addField(std::make_unique<TXIntegerField>(QStringLiteral("CODE")));
        query.addField(std::make_unique<TXStringField>(QStringLiteral("ROTATION")));
        query.createDataSet();
        query.append();
        // The value, code and rotation fields are cast to their concrete classes for their typed
        // setters. Unit and system stay plain data::Field pointers because the tests only set
        // integers on them.
        value = dynamic_cast<TXFloatField *>(&query.fieldByName(QStringLiteral("VALUE")));
        unit = &query.fieldByName(QStringLiteral("UM"));
        system = &query.fieldByName(QStringLiteral("UMS"));
        code = dynamic_cast<TXIntegerField *>(&query.fieldByName(QStringLiteral("CODE")));
        rotation = dynamic_cast<TXStringField *>(&query.fieldByName(QStringLiteral("ROTATION")));
        // This runs after loadLanguage, so TranslateEnumLists can find the labels from the
        // [GLOBAL] section.
        CreateEnumLists();
        TranslateEnumLists();
    }
    void TearDown() override
    {
        // Clears the global table so a later suite does not see this fixture's rows.
        SetMeasureTable(nullptr);
        QLocale::setDefault(m_locale);
    }

    void use(const Setting &s)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(s.locale)));
        // Builds a GenGen section carrying the case's unit default. For example, {"en_US", "INCH"}
        // sets the default locale to en_US and writes UMDef=INCH.
        settings.writeSettings(QByteArray("[GenGen]\r\nLinguaPath=Lingue\r\nUMDef=") + s.unit + "\r\n");
    }

    /// The value field of that type, with a unit field holding unitId (none for -1).
    void prepare(const Setting &s, TFieldTypeEx type, int unitId)
    {
        use(s);
        // The data type is set on every call, but the unit field is bound and filled only when
        // unitId is not -1.
        value->SetDataTypeEx(type);
        if (unitId != -1) {
            value->SetUM(unit);
            unit->setAsInteger(unitId);
        }
    }

    /// The message of the exception the call raised, or "<none>".
    template <class Call>
    static QString errorOf(Call &&call)
    {
        try {
            // Only XelException is caught and turned into its message; any other exception type
            // propagates out of the test.
            call();
        } catch (const XelException &e) {
            return e.Message();
        }
        return QStringLiteral("<none>");
    }

    basetest::SettingsFolder settings;
    FakeQuery query;
    TXFloatField *value = nullptr;
    data::Field *unit = nullptr;
    data::Field *system = nullptr;
    TXIntegerField *code = nullptr;
    TXStringField *rotation = nullptr;

private:
    QLocale m_locale;
};

} // namespace accesstest
