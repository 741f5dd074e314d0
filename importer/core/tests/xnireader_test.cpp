// The export configuration reader: general settings, fields, output columns, chains,
// allowed values, and the reasons a configuration is refused.
#include "importer/core/texttable.h"
#include "importer/core/xnireader.h"
#include "gridwelltest.h"

namespace gridwell {
namespace {

// This configuration exercises the reader's edge cases. H1 and N1 hold placeholders rather than
// fields. "country" repeats COUNTRY, ignoring case. The map names an unknown key and repeats CODE
// in lower case. BAD chains to a missing field. V4 names an unknown field, V5 has an empty list
// and V6 no list at all.
const QByteArray kFull = "[XNI_GENERAL]\r\n"
                         "OUTPUT_EXTENSION=ORD\r\n"
                         "FORMAT=ORDERS\r\n"
                         "TITLE=Orders\r\n"
                         "FILE_VERSION=3\r\n"
                         "OUTPUT_FOLDER=%OUT%\r\n"
                         "[XNI_FIELDS]\r\n"
                         "COUNTRY=Country|S2\r\n"
                         "CITY=City|S3\r\n"
                         "H1=shidden\r\n"
                         "CODE=Code|S6|KEY\r\n"
                         "country=Repeated|N5\r\n"
                         "QTY=Qty|ON5+2\r\n"
                         "N1= SNIDDEN \r\n"
                         "[XNI_OUT_FIELDS_MAP]\r\n"
                         "O1=CODE\r\n"
                         "O2=H1\r\n"
                         "O3=QTY\r\n"
                         "O4=nothing\r\n"
                         "O5=code\r\n"
                         "O6=COUNTRY\r\n"
                         "[XNI_TREE_FIELDS]\r\n"
                         "GEO=COUNTRY|CITY\r\n"
                         "BAD=COUNTRY|NOPE\r\n"
                         "[XNI_VALUES]\r\n"
                         "V1=COUNTRY|IT|FR\r\n"
                         "V2=GEO|IT|MI|ignored\r\n"
                         "V3=GEO|FR|PAR\r\n"
                         "V4=UNKNOWN|x\r\n"
                         "V5=QTY|\r\n"
                         "V6=CODE\r\n";

class XniReader : public ::testing::Test {
protected:
    // The out folder is created first, because a folder that does not exist leaves the default
    // folder in place. %OUT% becomes the real path so the reader can find it.
    QString write(const QByteArray &text, const QString &name = QStringLiteral("cfg.xni"))
    {
        QDir().mkpath(env.path(QStringLiteral("out")));
        QByteArray bytes = text;
        bytes.replace("%OUT%", env.path(QStringLiteral("out")).toLocal8Bit());
        return env.write(name, bytes);
    }
    test::Environment env;
    ConfigurationState state;
    QString reason;
};

TEST_F(XniReader, ReadsFieldsMapChainsAndValues)
{
    ASSERT_TRUE(test::loads(write(kFull), state, reason)) << reason.toStdString();
    EXPECT_TRUE(state.ConfigLoaded);
    EXPECT_EQ(state.OutputExtension, QStringLiteral("ORD"));
    EXPECT_EQ(state.ExportFormat, QStringLiteral("ORDERS"));
    EXPECT_EQ(state.ExportTitle, QStringLiteral("Orders"));
    EXPECT_EQ(state.FileVersion, QStringLiteral("3"));
    EXPECT_EQ(state.OutputFolder, env.path(QStringLiteral("out")));
    EXPECT_FALSE(state.OutputFolderIsDefault);

    // Only COUNTRY, CITY, CODE and QTY count. Placeholders and the repeated key are skipped, and
    // order numbers follow the fields kept, giving CODE 3.
    EXPECT_EQ(state.FieldCount, 4);
    EXPECT_EQ(state.FieldKeys.items(), (std::vector<QString>{"COUNTRY", "CITY", "CODE", "QTY"}));
    const clsField &code = **state.FieldsByKey.find(QStringLiteral("code"));
    EXPECT_EQ(code.TheOrder(), 3);
    EXPECT_TRUE(code.IsUnivoque());
    EXPECT_EQ((*state.FieldsByKey.find(QStringLiteral("COUNTRY")))->Name(), QStringLiteral("Country"))
        << "the first definition of a key wins";

    // The map turns each output column into a field's order number. A placeholder is written
    // upper-cased. The unknown key and the second CODE give "0".
    EXPECT_EQ(state.OutFieldsMap.items(), (std::vector<QString>{"3", "SHIDDEN", "4", "0", "0", "1"}));

    // BAD is refused, so only GEO remains.
    ASSERT_EQ(state.TreeFields.count(), 1);
    EXPECT_EQ((*state.TreeFields.find(QStringLiteral("GEO")))->GetData(), (QStringList{"COUNTRY", "CITY"}));
    QList<qint32> positions;
    QStringList keys;
    (*state.DepsByKey.find(QStringLiteral("CITY")))->GetDataPrev(positions, keys);
    EXPECT_EQ(positions, QList<qint32>{1});
    EXPECT_EQ(keys, QStringList{"COUNTRY"});
    (*state.DepsByKey.find(QStringLiteral("COUNTRY")))->GetDataNext(positions, keys);
    EXPECT_EQ(keys, QStringList{"CITY"});
    // There is one dependency entry per field. Only fields in a chain have earlier or later
    // neighbours.
    EXPECT_EQ(state.DepsByKey.count(), 4);

    const clsValue &country = **state.ValuesByKey.find(QStringLiteral("COUNTRY"));
    EXPECT_EQ(country.Singles().items(), (std::vector<QString>{"IT", "FR"}));
    const clsValue &city = **state.ValuesByKey.find(QStringLiteral("CITY"));
    // V2 puts MI under the IT path of COUNTRY, and its part after MI is ignored. The value goes to
    // CITY, the last field of GEO.
    EXPECT_TRUE(city.Contains(QStringLiteral("MI"), QStringLiteral("IT|"), QStringLiteral("COUNTRY|")));
    EXPECT_TRUE(city.Contains(QStringLiteral("PAR"), QStringLiteral("FR|"), QStringLiteral("COUNTRY|")));
    EXPECT_FALSE(city.Contains(QStringLiteral("PAR"), QStringLiteral("IT|"), QStringLiteral("COUNTRY|")));
    EXPECT_EQ(city.CountSingles(), 0);
    EXPECT_FALSE(state.ValuesByKey.contains(QStringLiteral("QTY"))) << "a list without values is dropped";
    EXPECT_EQ(state.ValuesByKey.count(), 2);
}

TEST_F(XniReader, DefaultsAndDefaultOutputMap)
{
    // With no XNI_GENERAL section every general setting takes its default. The default map lists
    // fields and placeholders in definition order.
    ASSERT_TRUE(test::loads(write("[XNI_FIELDS]\r\nF1=\r\nH=SHIDDEN\r\nF2=B|N3\r\nZ=snidden\r\n"), state, reason));
    EXPECT_EQ(state.OutputExtension, QStringLiteral("IMX"));
    EXPECT_EQ(state.ExportTitle, QStringLiteral("Importazione da Excel"));
    EXPECT_EQ(state.FileVersion, QStringLiteral("1"));
    EXPECT_EQ(state.ExportFormat, QString());
    EXPECT_EQ(state.OutputFolder, env.folder());
    EXPECT_TRUE(state.OutputFolderIsDefault);
    // An empty definition gives a name of one space.
    EXPECT_EQ((*state.FieldsByKey.find(QStringLiteral("F1")))->Name(), QStringLiteral(" "));
    EXPECT_EQ(state.OutFieldsMap.items(), (std::vector<QString>{"1", "SHIDDEN", "2", "SNIDDEN"}));
    EXPECT_TRUE(settingsStore().UnivocalKeySwitch(kNoChangeMarker));
}

TEST_F(XniReader, GeneralSettingsReachTheStore)
{
    // DATA_SEPARATOR ";" changes how field definitions, chains and value lists are split. "Beta|S"
    // therefore stays whole as a name. "A" gets a total length of 6, from four digits, one decimal
    // and the separator.
    const QByteArray text = "[XNI_GENERAL]\r\nDATA_SEPARATOR=;\r\nCREATE_UNIVOCAL_KEY=yes\r\n"
                            "OUTPUT_DECIMAL_SEPARATOR=,\r\nVALUES_THOUSAND_SEPARATOR='\r\n"
                            "OUTPUT_FOLDER=/no/such/folder\r\nLANGUAGE=espanol\r\n"
                            "[XNI_FIELDS]\r\nA=Alpha;N4+1;KEY\r\nB=Beta|S\r\n"
                            "[XNI_TREE_FIELDS]\r\nT=A;B\r\n"
                            "[XNI_VALUES]\r\nV=T;1;x\r\n";
    ASSERT_TRUE(test::loads(write(text), state, reason));
    SettingsStore &s = settingsStore();
    EXPECT_EQ(s.DataSeparator(kNoChangeMarker), QStringLiteral(";"));
    // The test expects "yes" to leave the univocal key switch off.
    EXPECT_FALSE(s.UnivocalKeySwitch(kNoChangeMarker));
    EXPECT_EQ(s.OutputDecimalSeparator(kNoChangeMarker), QStringLiteral(","));
    EXPECT_EQ(s.ValuesThousandSeparator(kNoChangeMarker), QStringLiteral("'"));
    // The named folder does not exist, so the default is kept.
    EXPECT_TRUE(state.OutputFolderIsDefault);
    // The language is stored upper-cased.
    EXPECT_EQ(s.languageName(), QStringLiteral("ESPANOL"));
    const clsField &a = **state.FieldsByKey.find(QStringLiteral("A"));
    EXPECT_EQ(a.Name(), QStringLiteral("Alpha"));
    EXPECT_EQ(a.TotalLength(), 6);
    EXPECT_EQ((*state.FieldsByKey.find(QStringLiteral("B")))->Name(), QStringLiteral("Beta|S"));
    // Paths are built with ";" as well, so the value x sits under "1;" for key "A;".
    EXPECT_TRUE((*state.ValuesByKey.find(QStringLiteral("B")))->Contains(QStringLiteral("x"), QStringLiteral("1;"),
                                                                         QStringLiteral("A;")));
}

TEST_F(XniReader, SentinelKeyIsSkippedInEverySection)
{
    // LAST_SENTINEL_KEY names a key that is skipped in every section.
    const QByteArray text = "[XNI_GENERAL]\r\nLAST_SENTINEL_KEY=END\r\n"
                            "[XNI_FIELDS]\r\nA=Alpha\r\nEND=x\r\nB=Beta\r\n";
    ASSERT_TRUE(test::loads(write(text), state, reason));
    EXPECT_EQ(state.FieldKeys.items(), (std::vector<QString>{"A", "B"}));
}

// A configuration named on the command line is the user's file: loading keeps it.
TEST_F(XniReader, ConfigurationFromTheCommandLineIsKept)
{
    const QString file = write("[XNI_FIELDS]\r\nA=Alpha\r\n", QStringLiteral("hand over.xni"));
    // The file name contains a space. The brackets and the spaces inside them around the path must
    // not become part of it.
    setCommandLine(QStringLiteral("/INI=[ ") + file + QStringLiteral(" ]"));
    ASSERT_TRUE(test::loads(QString(), state, reason)) << reason.toStdString();
    EXPECT_EQ(state.ConfigFile, file);
    EXPECT_TRUE(QFileInfo::exists(file));
}

struct RefusedRow {
    const char *name;
    // The text is written as the file, except when it is null, in which case the path is one never
    // written.
    const char *text; // nullptr: no file at all
    const char *reason;
};

class XniRefused : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(XniRefused, GivesFalseAndAReason)
{
    const RefusedRow &r = GetParam();
    test::Environment env;
    // A null text points at a file that does not exist.
    const QString file = r.text ? env.write(QStringLiteral("bad.xni"), QByteArray(r.text)) : env.path(QStringLiteral("none.xni"));
    ConfigurationState state;
    QString reason;
    EXPECT_FALSE(test::loads(file, state, reason));
    EXPECT_FALSE(state.ConfigLoaded);
    EXPECT_TRUE(reason.contains(QString::fromUtf8(r.reason))) << reason.toStdString();
}

// Sections without fields and files of only placeholders are refused for different reasons.
// Unreadable lines and binary content end up in one of those two cases.
INSTANTIATE_TEST_SUITE_P(
    Rows, XniRefused,
    ::testing::Values(RefusedRow{"MissingFile", nullptr, "The configuration file does not exist"},
                      RefusedRow{"NoFieldsSection", "[XNI_GENERAL]\r\nTITLE=x\r\n", "no field in section XNI_FIELDS"},
                      RefusedRow{"OnlyPlaceholders", "[XNI_FIELDS]\r\nA=SHIDDEN\r\nB=SNIDDEN\r\n", "no usable field"},
                      RefusedRow{"Garbage", "\x01\xff[[[\r\n==\r\n[XNI_FIELDS]\r\n\x01\xff=shidden\r\nno equals\r\n",
                                 "no usable field"},
                      RefusedRow{"Binary", "\x00\x00\x00\x00", "no field in section XNI_FIELDS"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(XniReset, ResetEmptiesStateAndRestoresDefaults)
{
    test::Environment env;
    ConfigurationState state;
    state.ConfigLoaded = true;
    state.FieldKeys.add(QStringLiteral("A"), QStringLiteral("A"));
    // A separator set before the reset must not survive it.
    settingsStore().DataSeparator(QStringLiteral(";"));
    ResetConfiguration(state);
    EXPECT_FALSE(state.ConfigLoaded);
    EXPECT_TRUE(state.FieldKeys.isEmpty());
    // After the reset the data separator is "|" again.
    EXPECT_EQ(settingsStore().DataSeparator(kNoChangeMarker), QStringLiteral("|"));
}

} // namespace
} // namespace gridwell
