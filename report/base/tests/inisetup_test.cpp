// The settings record: every key of "velmora.ini" mapped to its field or bit, the
// value tests, the defaults, and malformed numbers that must not stop the read.
#include "report/base/controlstates.h"
#include "report/base/inisetup.h"
#include "report/base/tests/settingsfixture.h"
#include "report/base/xelsetup.h"

#include "platform/components/standardcontrols.h"
#include "platform/corlith/corlith_setup.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The three keys without which the reader stops early.
const QByteArray kRequired = "[GenGen]\r\nUtente=Mario\r\nLingua=ITA\r\nUMDef=MM\r\n";
// These three GenSys bits come back set when no GenSys key is read. Each "Enable…=false" key
// clears one of them: 64 for EnableCalcToolpathOnExit, 128 for EnableDelPrimOnBox, 256 for
// EnableAutoTrimShape.
constexpr uint32_t kGenSysDefault = 64 | 128 | 256;

// Writes kRequired plus extra as the folder's "velmora.ini" and reads it into a fresh record. When
// early is given, it receives ReadIniSetup's result, which is true when the read stopped early.
IniSetupRec readWith(basetest::SettingsFolder &folder, const QByteArray &extra, bool *early = nullptr)
{
    // The required keys come first, so extra lines without a section header continue the GenGen
    // section.
    folder.writeSettings(kRequired + extra);
    IniSetupRec r;
    const bool stopped = ReadIniSetup(folder.path(QStringLiteral("velmora.ini")), r);
    if (early)
        *early = stopped;
    return r;
}

// word is a pointer to a member that selects which flag word of the record to check, and expected
// is that whole word's value.
struct BitCase {
    const char *name;
    const char *section;
    const char *key;
    const char *value;
    uint32_t IniSetupRec::*word;
    uint32_t expected;
};

class FlagWords : public ::testing::TestWithParam<BitCase> {};

TEST_P(FlagWords, KeySetsItsBit)
{
    const BitCase &c = GetParam();
    basetest::SettingsFolder folder;
    // For example, Shape in GenOrd gives "[GenOrd]\r\nShape=true\r\n".
    QByteArray extra = QByteArray("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n";
    if (QByteArray(c.section) == "GenGen")  // a second GenGen section would not be read
        extra = QByteArray(c.key) + "=" + c.value + "\r\n";
    const IniSetupRec r = readWith(folder, extra);
    // .* reads whichever word the row's member pointer names.
    EXPECT_EQ(r.*c.word, c.expected);
}

using R = IniSetupRec;
// The true test ignores case, but "true " and "1" fail it. IgnoreImportDupOrd and
// FixDescmatOnDuplicate both set 0x80000. GenSys rows include the default 64|128|256, and "no"
// leaves it because only "false" clears a bit. ElabLastTravLastElab is read from GenGen but sets
// GenSys bit 2048.
INSTANTIATE_TEST_SUITE_P(EveryKey, FlagWords, ::testing::Values(
    BitCase{"Shape", "GenOrd", "Shape", "true", &R::GenOrd, 1},
    BitCase{"MolX", "GenOrd", "MolX", "TRUE", &R::GenOrd, 2},
    BitCase{"MolY", "GenOrd", "MolY", "True", &R::GenOrd, 4},
    BitCase{"Rotaz", "GenOrd", "Rotaz", "tRuE", &R::GenOrd, 8},
    BitCase{"Etich", "GenOrd", "Etich", "true", &R::GenOrd, 16},
    BitCase{"Cliente", "GenOrd", "Cliente", "true", &R::GenOrd, 32},
    BitCase{"Ordine", "GenOrd", "Ordine", "true", &R::GenOrd, 64},
    BitCase{"Cavall", "GenOrd", "Cavall", "true", &R::GenOrd, 128},
    BitCase{"Note", "GenOrd", "Note", "true", &R::GenOrd, 256},
    BitCase{"Exceed", "GenOrd", "Exceed", "true", &R::GenOrd, 512},
    BitCase{"PriorOrd", "GenOrd", "PriorOrd", "true", &R::GenOrd, 1024},
    BitCase{"PreferOrd", "GenOrd", "PreferOrd", "true", &R::GenOrd, 2048},
    BitCase{"PzStd", "GenOrd", "PzStd", "true", &R::GenOrd, 4096},
    BitCase{"ImpExp", "GenOrd", "ImpExp", "true", &R::GenOrd, 8192},
    BitCase{"DistLis", "GenOrd", "DistLis", "true", &R::GenOrd, 16384},
    BitCase{"TesPie", "GenOrd", "TesPie", "true", &R::GenOrd, 32768},
    BitCase{"Foro", "GenOrd", "Foro", "true", &R::GenOrd, 65536},
    BitCase{"IdPzLikeOrderLine", "GenOrd", "IdPzLikeOrderLine", "true", &R::GenOrd, 131072},
    BitCase{"BlockImportDupOrd", "GenOrd", "BlockImportDupOrd", "true", &R::GenOrd, 262144},
    BitCase{"IgnoreImportDupOrd", "GenOrd", "IgnoreImportDupOrd", "true", &R::GenOrd, 0x80000},
    BitCase{"FixDescmatOnDuplicateSharesItsBit", "GenOrd", "FixDescmatOnDuplicate", "true", &R::GenOrd, 0x80000},
    BitCase{"AutoContract", "GenOrd", "AutoContract", "TRUE", &R::GenOrd, 1048576},
    BitCase{"GrindRotation", "GenOrd", "GrindRotation", "true", &R::GenOrd, 2097152},
    BitCase{"TrailingBlankFailsTrueTest", "GenOrd", "Shape", "true ", &R::GenOrd, 0},
    BitCase{"DigitFailsTrueTest", "GenOrd", "Shape", "1", &R::GenOrd, 0},
    BitCase{"ClasMat", "GenMat", "ClasMat", "true", &R::GenMat, 1},
    BitCase{"TipoMat", "GenMat", "TipoMat", "true", &R::GenMat, 2},
    BitCase{"RackMagaz", "GenMat", "RackMagaz", "true", &R::GenMat, 4},
    BitCase{"PesoSpec", "GenMat", "PesoSpec", "true", &R::GenMat, 8},
    BitCase{"Datacar", "GenMat", "Datacar", "true", &R::GenMat, 16},
    BitCase{"PriorMat", "GenMat", "PriorMat", "true", &R::GenMat, 32},
    BitCase{"PreferMat", "GenMat", "PreferMat", "true", &R::GenMat, 64},
    BitCase{"GestOff", "GenMat", "GestOff", "true", &R::GenMat, 128},
    BitCase{"GenCom", "GenMag", "GenCom", "true", &R::GenMag, 1},
    BitCase{"Carico", "GenMag", "Carico", "true", &R::GenMag, 2},
    BitCase{"UnLoadOffCut", "GenMag", "UnLoadOffCut", "true", &R::GenMag, 4},
    BitCase{"UnLoadPzStd", "GenMag", "UnLoadPzStd", "true", &R::GenMag, 8},
    BitCase{"UnLoadSheet", "GenMag", "UnLoadSheet", "true", &R::GenMag, 16},
    BitCase{"LoadOffCut", "GenMag", "LoadOffCut", "true", &R::GenMag, 32},
    BitCase{"Compat", "GenOtt", "Compat", "true", &R::GenOtt, 1},
    BitCase{"Utensil", "GenOtt", "Utensil", "true", &R::GenOtt, 2},
    BitCase{"Rack", "GenOtt", "Rack", "true", &R::GenOtt, 4},
    BitCase{"CompatVC", "GenOtt", "CompatVC", "true", &R::GenOtt, 32},
    BitCase{"OrdinaCli", "GenOtt", "OrdinaCli", "true", &R::GenOtt, 64},
    BitCase{"MaxFormati", "GenOtt", "MaxFormati", "true", &R::GenOtt, 128},
    BitCase{"OldCom", "GenOtt", "OldCom", "true", &R::GenOtt, 256},
    BitCase{"Enter", "GenSys", "Enter", "true", &R::GenSys, kGenSysDefault | 1},
    BitCase{"Macro", "GenSys", "Macro", "true", &R::GenSys, kGenSysDefault | 2},
    BitCase{"LabelFile", "GenSys", "LabelFile", "true", &R::GenSys, kGenSysDefault | 4},
    BitCase{"CNCDaNote", "GenSys", "CNCDaNote", "true", &R::GenSys, kGenSysDefault | 8},
    BitCase{"PRESERVESHAPENAME", "GenSys", "PRESERVESHAPENAME", "true", &R::GenSys, kGenSysDefault | 16},
    BitCase{"AutoIncrShapeName", "GenSys", "AutoIncrShapeName", "true", &R::GenSys, kGenSysDefault | 512},
    BitCase{"EnableCalcToolpathOnExitFalse", "GenSys", "EnableCalcToolpathOnExit", "false", &R::GenSys, 128 | 256},
    BitCase{"EnableDelPrimOnBoxFalse", "GenSys", "EnableDelPrimOnBox", "FALSE", &R::GenSys, 64 | 256},
    BitCase{"EnableAutoTrimShapeFalse", "GenSys", "EnableAutoTrimShape", "False", &R::GenSys, 64 | 128},
    BitCase{"EnableAutoTrimShapeNoKeepsIt", "GenSys", "EnableAutoTrimShape", "no", &R::GenSys, kGenSysDefault},
    BitCase{"ElabLastTravLastElab", "GenGen", "ElabLastTravLastElab", "true", &R::GenSys, kGenSysDefault | 2048},
    BitCase{"CanGenCom", "GenCan", "CanGenCom", "true", &R::GenCan, 4}),
    [](const auto &info) { return std::string(info.param.name); });

// field turns the record's value into text, so strings and numbers are compared the same way
// against the UTF-8 expected text.
struct ValueCase {
    const char *name;
    const char *lines;  // extra lines, sections included
    std::function<QString(const IniSetupRec &)> field;
    const char *expected;
};

class RecordValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RecordValues, KeyFillsItsField)
{
    const ValueCase &c = GetParam();
    basetest::SettingsFolder folder;
    const IniSetupRec r = readWith(folder, c.lines);
    EXPECT_EQ(c.field(r), QString::fromUtf8(c.expected));
}

// QString::number uses six significant digits in 'g' form, so 12.5 prints "12.5" and 40 prints
// "40".
QString num(double d) { return QString::number(d); }

// Path keys gain a trailing '/', so "/data/in" reads as "/data/in/". LinguaPath is compared on its
// last two '/' sections, "Lingue/". A malformed or absent number keeps its default, such as
// LabelOutVersion 2. CurrentRack without digits gives -1, CurrentPrinter keeps its trailing blank,
// and only "true" sets ShowParam. FileConfigurazione and EdViewMode land in the globals, not in r.
INSTANTIATE_TEST_SUITE_P(EveryKey, RecordValues, ::testing::Values(
    ValueCase{"Utente", "", [](const R &r) { return r.Utente; }, "Mario"},
    ValueCase{"Lingua", "", [](const R &r) { return r.Lingua; }, "ITA"},
    ValueCase{"UMDef", "", [](const R &r) { return r.UMDef; }, "MM"},
    ValueCase{"LinguaPath", "LinguaPath=Lingue\r\n", [](const R &r) { return r.LinguaPath.section(u'/', -2); }, "Lingue/"},
    ValueCase{"ImportPath", "ImportPath=/data/in\r\n", [](const R &r) { return r.ImportPath; }, "/data/in/"},
    ValueCase{"ExportPath", "ExportPath=/data/out\r\n", [](const R &r) { return r.ExportPath; }, "/data/out/"},
    ValueCase{"LWOutPath", "LWOutPath=/data/lw\r\n", [](const R &r) { return r.LWOutPath; }, "/data/lw/"},
    ValueCase{"ExternShapePostPPath", "ExternShapePostPPath=/data/pp\r\n", [](const R &r) { return r.ExternShapePostPPath; }, "/data/pp/"},
    ValueCase{"LabelOutFileName", "LabelOutFileName=etich.txt\r\n", [](const R &r) { return r.LabelOutFileName; }, "etich.txt"},
    ValueCase{"LabelOutVersion", "LabelOutVersion=5\r\n", [](const R &r) { return num(r.LabelOutVersion); }, "5"},
    ValueCase{"LabelOutVersionAbsent", "", [](const R &r) { return num(r.LabelOutVersion); }, "2"},
    ValueCase{"LabelOutVersionMalformed", "LabelOutVersion=v5\r\n", [](const R &r) { return num(r.LabelOutVersion); }, "2"},
    ValueCase{"DefaultExportShapeFormat", "DefaultExportShapeFormat=3\r\n", [](const R &r) { return num(r.DefaultExportShapeFormat); }, "3"},
    ValueCase{"DefaultExportShapeFormatAbsent", "", [](const R &r) { return num(r.DefaultExportShapeFormat); }, "2"},
    ValueCase{"CurrentPrinter", "CurrentPrinter=PDF \r\n", [](const R &r) { return r.CurrentPrinter; }, "PDF "},
    ValueCase{"CurrentRack", "CurrentRack=7\r\n", [](const R &r) { return num(r.CurrentRack); }, "7"},
    ValueCase{"CurrentRackLetters", "CurrentRack=abc\r\n", [](const R &r) { return num(r.CurrentRack); }, "-1"},
    ValueCase{"CurrentRackBlanks", "CurrentRack=   \r\n", [](const R &r) { return num(r.CurrentRack); }, "-1"},
    ValueCase{"ShowParam", "ShowParam=true\r\n", [](const R &r) { return num(r.ShowParam); }, "1"},
    ValueCase{"ShowParamOther", "ShowParam=yes\r\n", [](const R &r) { return num(r.ShowParam); }, "0"},
    ValueCase{"PedalPort", "PedalPort=3\r\n", [](const R &r) { return num(r.PedalPort); }, "3"},
    ValueCase{"PedalPortMalformedKept", "PedalPort=x\r\n", [](const R &r) { return num(r.PedalPort); }, "0"},
    ValueCase{"LoadSoftware", "LoadSoftware=4\r\n", [](const R &r) { return num(r.LoadSoftware); }, "4"},
    ValueCase{"LoadSoftwareAbsent", "", [](const R &r) { return num(r.LoadSoftware); }, "1"},
    ValueCase{"LabelPrintUM", "LabelPrintUM=2\r\n", [](const R &r) { return num(r.LabelPrintUM); }, "2"},
    ValueCase{"LabelPrintMol", "LabelPrintMol=1\r\n", [](const R &r) { return num(r.LabelPrintMol); }, "1"},
    ValueCase{"TollAngleGradi", "TollAngleGradi=0,5\r\n", [](const R &r) { return num(r.TollAngleGradi); }, "0.5"},
    ValueCase{"TollAngleGradiAbsent", "", [](const R &r) { return num(r.TollAngleGradi); }, "0"},
    ValueCase{"FileConfigurazione", "FileConfigurazione=cfg.ini\r\n", [](const R &) { return gFileConfigurazione; }, "cfg.ini"},
    ValueCase{"OrderDigits", "[GenOrd]\r\nOrderDigits=8\r\n", [](const R &r) { return num(r.OrderDigits); }, "8"},
    ValueCase{"OrderDigitsAbsent", "", [](const R &r) { return num(r.OrderDigits); }, "6"},
    ValueCase{"RackType", "[GenOrd]\r\nRackType=2\r\n", [](const R &r) { return num(r.RackType); }, "2"},
    ValueCase{"RackTypeAbsent", "", [](const R &r) { return num(r.RackType); }, "0"},
    ValueCase{"ArrotMisurePoint", "[GenOrd]\r\nArrotMisure=12.5\r\n", [](const R &r) { return num(r.ArrotMisure); }, "12.5"},
    ValueCase{"ArrotMisureComma", "[GenOrd]\r\nArrotMisure=12,5\r\n", [](const R &r) { return num(r.ArrotMisure); }, "12.5"},
    ValueCase{"ArrotMisureAbsent", "", [](const R &r) { return num(r.ArrotMisure); }, "40"},
    ValueCase{"AutoRefreshQuery", "[GenOrd]\r\nAutoRefreshQuery=-1\r\n", [](const R &r) { return num(r.AutoRefreshQuery); }, "1"},
    ValueCase{"AutoRefreshQueryTrue", "[GenOrd]\r\nAutoRefreshQuery=true\r\n", [](const R &r) { return num(r.AutoRefreshQuery); }, "0"},
    ValueCase{"DeliveryDays", "[GenOrd]\r\nDeliveryDays=12\r\n", [](const R &r) { return num(r.DeliveryDays); }, "12"},
    ValueCase{"DeliveryDaysNotNumber", "[GenOrd]\r\nDeliveryDays=abc\r\n", [](const R &r) { return num(r.DeliveryDays); }, "-1"},
    ValueCase{"DeliveryDaysNotInteger", "[GenOrd]\r\nDeliveryDays=12.5\r\n", [](const R &r) { return num(r.DeliveryDays); }, "-1"},
    ValueCase{"OptOrdElab", "[GenOtt]\r\nOptOrdElab=3\r\n", [](const R &r) { return num(r.OptOrdElab); }, "3"},
    ValueCase{"X_MAX_EXIT_TRAV", "[OPTIONDAT]\r\nX_MAX_EXIT_TRAV=150.0 mm\r\n", [](const R &r) { return r.X_MAX_EXIT_TRAV; }, "150.0 mm"},
    ValueCase{"X_MAX_EXIT_TRAVAbsent", "", [](const R &r) { return r.X_MAX_EXIT_TRAV; }, "200.0 mm"},
    ValueCase{"Y_MAX_EXIT_TRAV", "[OPTIONDAT]\r\nY_MAX_EXIT_TRAV=6 in\r\n", [](const R &r) { return r.Y_MAX_EXIT_TRAV; }, "6 in"},
    ValueCase{"FlagUMOrig", "[EditorFlags]\r\nFlagUMOrig=1\r\n", [](const R &r) { return num(r.FlagUMOrig); }, "1"},
    ValueCase{"HideNavBar", "[EditorFlags]\r\nHideNavBar=1\r\n", [](const R &r) { return num(r.HideNavBar); }, "1"},
    ValueCase{"HideMaskEdit", "[EditorFlags]\r\nHideMaskEdit=1\r\n", [](const R &r) { return num(r.HideMaskEdit); }, "1"},
    ValueCase{"EdViewMode", "[EditorFlags]\r\nEdViewMode=2\r\n", [](const R &) { return num(gIniSetup.EdViewMode); }, "2"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Both files lack UMDef and the first also lacks Lingua, so the read stops early and returns true.
TEST(ReadIniSetup, StopsEarlyWhenUtenteLinguaOrUMDefIsEmpty)
{
    basetest::SettingsFolder folder;
    folder.writeSettings("[GenGen]\r\nUtente=Mario\r\nImportPath=/x\r\n");
    IniSetupRec r;
    // Utente was read before the stop, but ImportPath, which follows it, was not.
    EXPECT_TRUE(ReadIniSetup(folder.path(QStringLiteral("velmora.ini")), r));
    EXPECT_EQ(r.Utente, QStringLiteral("Mario"));
    EXPECT_TRUE(r.ImportPath.isEmpty()) << "no path fetched";

    folder.writeSettings("[GenGen]\r\nUtente=Mario\r\nLingua=ITA\r\nCurrentPrinter=P1\r\n[GenSys]\r\nEnter=true\r\n");
    IniSetupRec s;
    EXPECT_TRUE(ReadIniSetup(folder.path(QStringLiteral("velmora.ini")), s));
    EXPECT_EQ(s.CurrentPrinter, QStringLiteral("P1"));
    // CurrentPrinter is still read from GenGen, but GenSys is 0 rather than 64|128|256, so its
    // default bits are set only by a read that goes on past GenGen.
    EXPECT_EQ(s.GenSys, 0u) << "later sections are not read";
}

TEST(ReadIniSetup, MalformedNumbersKeepTheirDefaultAndTheReadGoesOn)
{
    basetest::SettingsFolder folder;
    bool early = true;
    // Every malformed value sits in a section that is read before GenSys and GenCan, so those two
    // words show whether the read went on.
    const IniSetupRec r = readWith(folder,
        "LoadSoftware=two\r\nTollAngleGradi=1.2.3\r\n[GenOrd]\r\nOrderDigits=six\r\nRackType=x\r\n"
        "ArrotMisure=4o\r\n[GenOtt]\r\nOptOrdElab=?\r\n[EditorFlags]\r\nHideNavBar=yes\r\n"
        "[GenSys]\r\nEnter=true\r\n[GenCan]\r\nCanGenCom=true\r\n", &early);
    EXPECT_FALSE(early);
    // Each bad number keeps its default: LoadSoftware 1, TollAngleGradi 0 (for "1.2.3"),
    // OrderDigits 6, RackType 0, ArrotMisure 40 (for "4o"), OptOrdElab 0 and HideNavBar 0.
    EXPECT_EQ(r.LoadSoftware, 1);
    EXPECT_EQ(r.TollAngleGradi, 0);
    EXPECT_EQ(r.OrderDigits, 6);
    EXPECT_EQ(r.RackType, 0);
    EXPECT_EQ(r.ArrotMisure, 40);
    EXPECT_EQ(r.OptOrdElab, 0);
    EXPECT_EQ(r.HideNavBar, 0);
    // 64 + 128 + 256 + 1 = 449: the default bits plus Enter.
    EXPECT_EQ(r.GenSys, kGenSysDefault | 1) << "sections after the bad values are still read";
    EXPECT_EQ(r.GenCan, 4u);
}

// Each run sets the parameter locale as the default before reading.
class LocaleIndependence : public ::testing::TestWithParam<QLocale::Language> {};

TEST_P(LocaleIndependence, TrueTestsAndRealsReadTheSame)
{
    // The locale is restored right after the two reads, before the checks, so later tests run
    // under the original default.
    const QLocale before;
    QLocale::setDefault(QLocale(GetParam()));
    basetest::SettingsFolder folder;
    // The same folder file is rewritten for each read. In the comma file MolY "TRUE" gives 4 while
    // Shape "true " fails, so GenOrd is 4. In the point file MolY 4 plus Shape 1 gives 5.
    const IniSetupRec comma = readWith(folder, "[GenOrd]\r\nArrotMisure=40,75\r\nMolY=TRUE\r\nShape=true \r\n");
    const IniSetupRec point = readWith(folder, "[GenOrd]\r\nArrotMisure=40.75\r\nMolY=true\r\nShape=True\r\n");
    QLocale::setDefault(before);
    EXPECT_DOUBLE_EQ(comma.ArrotMisure, 40.75);
    EXPECT_DOUBLE_EQ(point.ArrotMisure, 40.75);
    EXPECT_EQ(comma.GenOrd, 4u);
    EXPECT_EQ(point.GenOrd, 5u);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleIndependence,
                         ::testing::Values(QLocale::Italian, QLocale::English),
                         [](const auto &info) { return QLocale::languageToString(info.param).toStdString(); });

// ApplyEditorFlags reads the EditorFlags section and hands each flag to the support library.
// FlagQuote 3 and FlagAsta "True" (as 1) are taken from the file, the malformed
// FlagDimensionePezzo reads as 0, and absent keys come out as PZDESC 1, TIPOQUOTE 1 and
// RESIDUOTYPE 0.
TEST(ApplyEditorFlags, HandsFlagsToTheSupportLibraryWithTheirDefaults)
{
    basetest::SettingsFolder folder;
    folder.writeSettings("[EditorFlags]\r\nFlagQuote=3\r\nFlagAsta=True\r\nFlagDimensionePezzo=bad\r\nEdViewMode=5\r\n");
    TXelVelmoraIniFile file(folder.path(QStringLiteral("velmora.ini")));
    // EdViewMode is reset to 0 so the 5 afterwards can only have come from the file.
    gIniSetup.EdViewMode = 0;
    ApplyEditorFlags(file);
    EXPECT_EQ(GetEditorFlag(CORLITH_FLAG_PZDESC), 1);
    EXPECT_EQ(GetEditorFlag(CORLITH_FLAG_QUOTE), 3);
    EXPECT_EQ(GetEditorFlag(CORLITH_FLAG_TIPOQUOTE), 1);
    EXPECT_EQ(GetEditorFlag(CORLITH_FLAG_ASTA), 1);
    EXPECT_EQ(GetEditorFlag(CORLITH_FLAG_DIMENSIONEPEZZO), 0);
    EXPECT_EQ(GetEditorFlag(CORLITH_FLAG_RESIDUOTYPE), 0);
    EXPECT_EQ(gIniSetup.EdViewMode, 5);
}

// A separator is added only when the path lacks one, and a trailing backslash counts as one, so
// "C:\\Velmora\\" comes back unchanged.
TEST(SettingsFolderPath, AlwaysEndsWithOneSeparator)
{
    SetSetupPath(QStringLiteral("/opt/velmora"));
    EXPECT_EQ(GetSetupPath(), QStringLiteral("/opt/velmora/"));
    SetSetupPath(QStringLiteral("/opt/velmora/"));
    EXPECT_EQ(GetSetupPath(), QStringLiteral("/opt/velmora/"));
    SetSetupPath(QStringLiteral("C:\\Velmora\\"));
    EXPECT_EQ(GetSetupPath(), QStringLiteral("C:\\Velmora\\"));
}

TEST(CurrentPrinter, IsWrittenToTheSettingsFileKeepingTheRest)
{
    basetest::SettingsFolder folder;
    folder.writeSettings("; settings\r\n[GenGen]\r\nUtente=Mario\r\nCurrentPrinter=Old\r\n[Other]\r\nx=1\r\n");
    // Only the CurrentPrinter value is replaced. The comment line, the other section and the CRLF
    // line ends come back byte for byte, and GetCurrentPrinter returns the new name.
    ASSERT_TRUE(SetCurrentPrinter(QStringLiteral("PDF printer")));
    EXPECT_EQ(GetCurrentPrinter(), QStringLiteral("PDF printer"));
    EXPECT_EQ(folder.read(QStringLiteral("velmora.ini")),
              QByteArray("; settings\r\n[GenGen]\r\nUtente=Mario\r\nCurrentPrinter=PDF printer\r\n[Other]\r\nx=1\r\n"));
}

TEST(CurrentPrinter, AFailedSaveIsReportedAndLeavesTheRecord)
{
    basetest::SettingsFolder folder;
    folder.writeSettings("[GenGen]\r\nCurrentPrinter=Old\r\n");
    // The record starts at "Old" so it can be checked after the failed save.
    gIniSetup.CurrentPrinter = QStringLiteral("Old");
    // A folder in place of the file's temporary sibling makes the rename impossible.
    QFile::remove(folder.path(QStringLiteral("velmora.ini")));
    QDir(folder.path(QString())).mkdir(QStringLiteral("velmora.ini"));
    // The save fails and returns false, and the record is not updated to "New".
    EXPECT_FALSE(SetCurrentPrinter(QStringLiteral("New")));
    EXPECT_EQ(GetCurrentPrinter(), QStringLiteral("Old"));
}

// The host hands over a settings folder other than the support library's: "velmora.ini"
// is still the settings the support library holds (same file name), so every read and
// write goes to that one file and the other folder's file is never touched.
TEST(SettingsFolders, AHostFolderOtherThanTheSupportLibrarysStillUsesItsSettings)
{
    basetest::SettingsFolder corlithFolder;
    // The support library's file and the host's file differ in Utente, CurrentPrinter and chkX, so
    // each read shows which file it came from.
    corlithFolder.writeSettings(kRequired + "CurrentPrinter=PA\r\n[Dlg]\r\nchkX=TRUE\r\n");
    QTemporaryDir hostDir;
    ASSERT_TRUE(hostDir.isValid());
    const QString hostIni = hostDir.filePath(QStringLiteral("velmora.ini"));
    const QByteArray hostBefore = "[GenGen]\r\nUtente=Luigi\r\nLingua=ITA\r\nUMDef=MM\r\nCurrentPrinter=PB\r\n[Dlg]\r\nchkX=FALSE\r\n";
    {
        QFile f(hostIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(hostBefore);
    }
    SetSetupPath(hostDir.path());
    // SetSetupPath added the trailing '/' to the host folder.
    ASSERT_EQ(GetSetupPath(), hostDir.path() + QLatin1Char('/'));
    auto hostBytes = [&] {
        QFile f(hostIni);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    IniSetupRec r;
    // The setup path now names the host folder, yet the read returns Mario and PA, not Luigi and
    // PB.
    ReadIniSetup(GetSetupPath() + QStringLiteral("velmora.ini"), r);
    EXPECT_EQ(r.Utente, QStringLiteral("Mario"));
    EXPECT_EQ(r.CurrentPrinter, QStringLiteral("PA"));

    EXPECT_TRUE(SetCurrentPrinter(QStringLiteral("P2")));
    EXPECT_TRUE(corlithFolder.read(QStringLiteral("velmora.ini")).contains("CurrentPrinter=P2"));

    QWidget form;
    auto *box = new components::TCheckBox(&form);
    box->setObjectName(QStringLiteral("chkX"));
    // The check box is found by its object name in section Dlg. TRUE in the support library's file
    // checks it, and saving after unchecking writes FALSE back there.
    LoadControlStates(&form, QStringLiteral("Dlg"));
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    SaveControlStates(&form, QStringLiteral("Dlg"));
    EXPECT_TRUE(corlithFolder.read(QStringLiteral("velmora.ini")).contains("chkX=FALSE"));

    // A byte-for-byte comparison shows that neither the printer save nor the state save touched
    // the host file.
    EXPECT_EQ(hostBytes(), hostBefore) << "the host folder's file is never written";
}
