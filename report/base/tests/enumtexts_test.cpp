// Enumeration texts: each enumeration's code, key and text round trip.
#include "report/base/enumtexts.h"
#include "report/base/language.h"
#include "report/base/tests/settingsfixture.h"

#include "platform/corlith/corlith_materials.h"

#include <gtest/gtest.h>

using basetest::SettingsFolder;

namespace {

// Italian texts for the GLOBAL keys the enumeration lists look up, with CRLF line ends. The
// progress-state keys are not here, which the last test relies on.
const QByteArray kTexts =
    "[GLOBAL]\r\n"
    "ORD_DA_LAVORARE=Da lavorare\r\nORD_IN_LAVORAZIONE=In lavorazione\r\nORD_COMPLETATO=Completato\r\n"
    "COM_DA_OTTIMIZZARE=Da ottimizzare\r\nCOM_INCOMPLETA=Incompleta\r\nCOM_COMPLETA=Completa\r\n"
    "COM_OTTIMIZZATA=Ottimizzata\r\nCOM_TRASMESSA=Trasmessa\r\n"
    "TIPO_VETRO_SINGOLO=Singolo\r\nTIPO_VETRO_COMPOSTO=Composto\r\nTIPO_VETRO_CAMERA=Vetrocamera\r\n"
    "TIPO_VETRO_TRIPLO=Triplo\r\nTIPO_VETRO_STRUTTURALE=Strutturale\r\nTIPO_VETRO_INGLESINA=Inglesina\r\n"
    "TIPO_VETRO_NESSUNO=Nessuno\r\nRotationXY=Ruotabile\r\nRotationNO=Non ruotabile\r\n"
    "MAT_MONOLITICO=Monolitico\r\nMAT_STRATIFICATO=Stratificato\r\n";

class EnumTexts : public ::testing::Test {
protected:
    // Texts are installed first, then the lists are built, then translated, in that order, before
    // each test.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.loadLanguage(QStringLiteral("Italiano.ini"), kTexts));
        CreateEnumLists();
        TranslateEnumLists();
    }
    SettingsFolder m_folder;
};

// One row per enumeration value: the two conversion functions, the code, and its expected text.
// name becomes the test's suffix.
struct CodeCase {
    const char *name;
    void (*toText)(int, QString &);
    int (*toCode)(const QString &, bool *);
    int code;
    const char *text;
};

class EnumCodes : public EnumTexts, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(EnumCodes, CodeTextCodeRoundTrip)
{
    const CodeCase &c = GetParam();
    // toText must overwrite "stale", and toCode must set ok for a text it knows.
    QString text = QStringLiteral("stale");
    c.toText(c.code, text);
    EXPECT_EQ(text, QString::fromUtf8(c.text));
    bool ok = false;
    EXPECT_EQ(c.toCode(text, &ok), c.code);
    EXPECT_TRUE(ok);
}

// Codes are not positions in the key list. The order "Completato" is 99. Job code 4 is "Completa",
// whose COM_COMPLETA key is third among the COM keys, while codes 2 and 3 take the fourth and
// fifth. Glass code 0 is TIPO_VETRO_NESSUNO, the last glass key.
INSTANTIATE_TEST_SUITE_P(Enumerations, EnumCodes, ::testing::Values(
    CodeCase{"OrderToDo", OrderStateToText, TextToOrderState, 1, "Da lavorare"},
    CodeCase{"OrderInWork", OrderStateToText, TextToOrderState, 2, "In lavorazione"},
    CodeCase{"OrderDone", OrderStateToText, TextToOrderState, 99, "Completato"},
    CodeCase{"JobToOptimise", JobStateToText, TextToJobState, 0, "Da ottimizzare"},
    CodeCase{"JobIncomplete", JobStateToText, TextToJobState, 1, "Incompleta"},
    CodeCase{"JobOptimised", JobStateToText, TextToJobState, 2, "Ottimizzata"},
    CodeCase{"JobSent", JobStateToText, TextToJobState, 3, "Trasmessa"},
    CodeCase{"JobCompleteIsThirdInTheList", JobStateToText, TextToJobState, 4, "Completa"},
    CodeCase{"GlassNone", GlassTypeToText, TextToGlassType, 0, "Nessuno"},
    CodeCase{"GlassSingle", GlassTypeToText, TextToGlassType, 1, "Singolo"},
    CodeCase{"GlassComposite", GlassTypeToText, TextToGlassType, 2, "Composto"},
    CodeCase{"GlassUnit", GlassTypeToText, TextToGlassType, 3, "Vetrocamera"},
    CodeCase{"GlassTriple", GlassTypeToText, TextToGlassType, 4, "Triplo"},
    CodeCase{"GlassStructural", GlassTypeToText, TextToGlassType, 5, "Strutturale"},
    CodeCase{"GlassGeorgian", GlassTypeToText, TextToGlassType, 6, "Inglesina"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace

// An unknown code clears the text. An unknown text gives 0 with ok false, so only ok tells it from
// job state 0. TextToGlassType without ok also gives 0, and texts are matched ignoring case.
TEST_F(EnumTexts, UnknownCodesAndTextsAreToldApart)
{
    QString text = QStringLiteral("stale");
    JobStateToText(7, text);
    EXPECT_TRUE(text.isEmpty());
    bool ok = true;
    EXPECT_EQ(TextToJobState(QStringLiteral("Sconosciuto"), &ok), 0);
    EXPECT_FALSE(ok) << "0 here is not the valid job state 0";
    EXPECT_EQ(TextToGlassType(QStringLiteral("Sconosciuto")), 0);
    EXPECT_EQ(TextToOrderState(QStringLiteral("da lavorare")), 1) << "texts are found ignoring case";
}

// Rotation codes must match case exactly, so "xy" gives empty text. KeyToText matches "rotationxy"
// to key RotationXY ignoring case. An unknown text clears the code.
TEST_F(EnumTexts, RotationCodesCompareExactlyAndKeysIgnoringCase)
{
    QString text;
    RotationToText(QStringLiteral("XY"), text);
    EXPECT_EQ(text, QStringLiteral("Ruotabile"));
    RotationToText(QStringLiteral("xy"), text);
    EXPECT_TRUE(text.isEmpty());
    QString code;
    TextToRotation(QStringLiteral("Non ruotabile"), code);
    EXPECT_EQ(code, QStringLiteral("NO"));
    TextToRotation(QStringLiteral("other"), code);
    EXPECT_TRUE(code.isEmpty());
    KeyToText(QStringLiteral("rotationxy"), gRotationList.Keys, gRotationList.Texts, text);
    EXPECT_EQ(text, QStringLiteral("Ruotabile"));
}

// Material types go through the id GetIdTipoMat returns, not a fixed code. An unknown text gives
// -1 and an unknown id gives empty text.
TEST_F(EnumTexts, MaterialTypesGoThroughTheSupportLibrarysIds)
{
    const int id = GetIdTipoMat(1);
    QString text;
    MatTypeToText(id, text);
    EXPECT_EQ(text, QStringLiteral("Stratificato"));
    EXPECT_EQ(TextToMatType(text), id);
    EXPECT_EQ(TextToMatType(QStringLiteral("Sconosciuto")), -1);
    MatTypeToText(12345, text);
    EXPECT_TRUE(text.isEmpty());
}

// Building and translating again keeps the rack list's key count, with one text per key.
TEST_F(EnumTexts, ListsAreRebuiltNotGrownAndMissingKeysFollowTheLookup)
{
    const qsizetype keys = gRackStateList.Keys.size();
    CreateEnumLists();
    TranslateEnumLists();
    EXPECT_EQ(gRackStateList.Keys.size(), keys);
    EXPECT_EQ(gRackStateList.Texts.size(), keys);
    // The progress list's keys are absent from kTexts, so its four texts come out marked with "?",
    // e.g. "?ORDDALAV", read from section AvanzProdForm.
    ASSERT_EQ(gProgressStateList.Texts.size(), 4);
    EXPECT_EQ(gProgressStateList.Section, QStringLiteral("AvanzProdForm"));
    EXPECT_EQ(gProgressStateList.Texts[0], QStringLiteral("?ORDDALAV"));
    EXPECT_EQ(gMachineTypeList.Keys.size(), 10);
    EXPECT_EQ(gDocStateList.Keys.front(), QStringLiteral("tBozza"));
}
