// The example configurations and language files that ship with Gridwell.
#include "importer/core/profilefile.h"
#include "importer/core/texttable.h"
#include "importer/core/valueformat.h"
#include "importer/core/xnireader.h"
#include "gridwelltest.h"

#include "testsupport/testfiles.h"

namespace gridwell {
namespace {

// The example files are read from the source tree, not from a copy.
QString examples()
{
    return testsupport::sourcePath(QStringLiteral("examples/gridwell"));
}

TEST(Examples, OrdersConfigurationLoadsWithItsConstraints)
{
    test::Environment env(test::italian());
    // Language files and other shared files are looked up in the program folder, so it points at
    // the examples.
    setProgramFolder(examples());
    ConfigurationState state;
    const auto loaded = LoadConfiguration(examples() + QStringLiteral("/orders.xni"), state);
    ASSERT_TRUE(loaded) << loaded.error().toString().toStdString();
    EXPECT_EQ(state.FieldCount, 11);
    // The FINE entry closes the field list without becoming a field itself.
    EXPECT_FALSE(state.FieldKeys.contains(QStringLiteral("FINE"))) << "the sentinel entry ends nothing but itself";
    // The output map has 13 positions. Positions 10 and 13 hold the two hidden kinds instead of
    // field keys.
    EXPECT_EQ(state.OutFieldsMap.count(), 13);
    EXPECT_EQ(*state.OutFieldsMap.at(10), QStringLiteral("SHIDDEN"));
    EXPECT_EQ(*state.OutFieldsMap.at(13), QStringLiteral("SNIDDEN"));
    EXPECT_EQ(state.TreeFields.count(), 2);
    const clsValue &city = **state.ValuesByKey.find(QStringLiteral("CITY"));
    EXPECT_TRUE(city.Contains(QStringLiteral("torino"), QStringLiteral("IT|"), QStringLiteral("COUNTRY|")));
    const clsValue &thick = **state.ValuesByKey.find(QStringLiteral("THICK"));
    EXPECT_TRUE(thick.Contains(QStringLiteral("8,8"), QStringLiteral("LAMI|"), QStringLiteral("GLASS|")));

    // A thickness typed as the configuration writes numbers, written with a point.
    const clsField &field = **state.FieldsByKey.find(QStringLiteral("THICK"));
    // "8,8" is written in the configuration's own number style and comes out with a point,
    // right-aligned in five characters.
    EXPECT_EQ(FormatCellValue(QStringLiteral("8,8"), field, false, true), QStringLiteral("  8.8"));
    EXPECT_EQ(field.Name(), QStringLiteral("Spessore"));
    // The accented letter of the 8-bit file must come back intact as "Città".
    EXPECT_EQ((*state.FieldsByKey.find(QStringLiteral("CITY")))->Name(), QString::fromUtf8("Città"));
}

TEST(Examples, ArticlesConfigurationUsesTheDefaultMap)
{
    test::Environment env;
    setProgramFolder(examples());
    ConfigurationState state;
    ASSERT_TRUE(LoadConfiguration(examples() + QStringLiteral("/articles.xni"), state).ok());
    EXPECT_EQ(state.OutFieldsMap.items(), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(state.OutputExtension, QStringLiteral("ART"));
}

// Each language must round-trip through SetLanguage. Text 97 has no entry in any language, so
// GetUIText returns its placeholder form.
TEST(Examples, EachLanguageFileGivesItsTexts)
{
    test::Environment env;
    setProgramFolder(examples());
    struct Row {
        const char *language;
        const char *save;
        const char *overwrite;
    };
    for (const Row &r : {Row{"ITALIANO", "Salva", "File già esistente! Sovrascrivere?"},
                         Row{"ENGLISH", "Save", "File already existing! Overwrite?"},
                         Row{"ESPANOL", "Guardar", "¡El archivo ya existe! ¿Sobrescribir?"}}) {
        EXPECT_EQ(SetLanguage(QString::fromUtf8(r.language)), QString::fromUtf8(r.language));
        EXPECT_EQ(GetUIText(54), QString::fromUtf8(r.save));
        EXPECT_EQ(GetUIText(95), QString::fromUtf8(r.overwrite));
        EXPECT_EQ(GetUIText(97), QStringLiteral(" < 97 ? > "));
        // Every text the program has in English is in each language's own file.
        QString name;
        // GetLanguageFile returns the file path and sets name, which then serves as the section to
        // read from.
        const QString file = GetLanguageFile(name);
        // For every id below 1100 that has a built-in English text, the language file needs a
        // non-empty "M_<id>" entry, read with a limit of 2048 characters.
        for (qint32 id = 1; id < 1100; ++id) {
            bool truncated = false;
            if (BuiltInText(id).isEmpty())
                continue;
            EXPECT_FALSE(ReadProfileString(name, QStringLiteral("M_%1").arg(id), file, QString(), 2048, truncated).isEmpty())
                << r.language << " lacks text " << id;
        }
    }
}

} // namespace
} // namespace gridwell
