/*
 * Gives every numbered text of the program. GetUIText first looks for entry "M_<id>" in the
 * section named after the current language inside the current language file. It then falls back to
 * the built-in English table, and last to a placeholder. SetLanguage chooses the language name and
 * language file and keeps both in the settings store. Until it finds a file, GetUIText uses the
 * built-in texts only.
 */
#include "importer/core/texttable.h"

#include "importer/core/profilefile.h"
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"

#include <QHash>

namespace gridwell {

namespace {

const QHash<qint32, QString> &builtInTexts()
{
    // The table is built once, on the first call, and then shared. The numbers come in groups with
    // gaps between them.
    static const QHash<qint32, QString> texts = {
        {1, QStringLiteral("LOAD Excel \u00AE sheet")},
        {2, QStringLiteral("Empty import")},
        {3, QStringLiteral("IMPORT from Excel \u00AE")},
        {4, QStringLiteral("Save import")},
        {5, QStringLiteral("Save import as ...")},
        {6, QStringLiteral("Exit")},
        {7, QStringLiteral("Fields Configuration")},
        {8, QStringLiteral("Load Configuration")},
        {9, QStringLiteral("Language Setup")},
        {10, QStringLiteral("Italian")},
        {11, QStringLiteral("English")},
        {12, QStringLiteral("Spanish")},
        {13, QStringLiteral("About Gridwell")},
        {14, QStringLiteral("Local Separators Characters")},
        {31, QStringLiteral("Excel Column")},
        {32, QStringLiteral("Field to be exported")},
        {33, QStringLiteral("Fixed value or default")},
        {34, QStringLiteral("Type")},
        {35, QStringLiteral("Dependencies")},
        {36, QStringLiteral("Substitute column")},
        {37, QStringLiteral("Add column")},
        {41, QStringLiteral("IMPORT from EXCEL \u00AE")},
        {42, QStringLiteral("Configuration of fields to be exported")},
        {43, QStringLiteral("Fixed value --->")},
        {44, QStringLiteral("Excel column --->")},
        {45, QStringLiteral("EXCEL \u00AE sheet")},
        {46, QStringLiteral("Load")},
        {47, QStringLiteral("Rows")},
        {48, QStringLiteral("Columns")},
        {49, QStringLiteral("Import from EXCEL \u00AE")},
        {50, QStringLiteral("Import Description")},
        {51, QStringLiteral("Saved on file")},
        {52, QStringLiteral("Empty")},
        {53, QStringLiteral("IMPORT")},
        {54, QStringLiteral("Save")},
        {55, QStringLiteral("Save as...")},
        {56, QStringLiteral("COLUMN")},
        {81, QStringLiteral("GRIDWELL")},
        {82, QStringLiteral("Data Import from EXCEL \u00AE")},
        {83, QStringLiteral("Version")},
        {84, QStringLiteral("Date")},
        {91, QStringLiteral("Save on file ...")},
        {92, QStringLiteral("with description ...")},
        {93, QStringLiteral("Save")},
        {94, QStringLiteral("Cancel")},
        {95, QStringLiteral("File already existing! Overwrite?")},
        {98, QStringLiteral("Decimal separator")},
        {99, QStringLiteral("Thousand separator")},
        {1001, QStringLiteral("EXCEL IS MISSING! CANNOT CONTINUE.")},
        {1002, QStringLiteral("ERROR DURING THE FILE LOADING! CANNOT CONTINUE.")},
        {1003, QStringLiteral("Error")},
        {1004, QStringLiteral("NO CELL")},
        {1005, QStringLiteral("Configuration Files")},
        {1006, QStringLiteral("Excel Files")},
        {1007, QStringLiteral("COMPULSORY fields NOT associated to any Excel column and/or WITHOUT fixed value:")},
        {1008, QStringLiteral("Cannot continue to import!")},
        {1009, QStringLiteral("Import stopped!")},
        {1010, QStringLiteral("Folder NOT defined")},
        {1011, QStringLiteral("in which to save the import!")},
        {1012, QStringLiteral("SAVING INTERRUPTED!")},
        {1013, QStringLiteral("MISSING import to save!")},
        {1014, QStringLiteral("Save Import")},
        {1015, QStringLiteral("ERROR during file saving")},
        {1016, QStringLiteral("successfully saved")},
        {1017, QStringLiteral("File missing")},
        {1018, QStringLiteral("<no one>")},
        {1019, QStringLiteral("numeric")},
        {1020, QStringLiteral("character")},
        {1021, QStringLiteral("univocal")},
        {1022, QStringLiteral("optional")},
        {1023, QStringLiteral("[for new value]")},
        {1024, QStringLiteral("EXCEL IS ALREADY ON AND MUST BE QUITTED BEFORE BY THE USER!")},
        {1025, QStringLiteral("<join columns> mode")},
        {1026, QStringLiteral("separator for <join columns>")},
        {1027, QStringLiteral("(no one)")},
        {1028, QStringLiteral("(minus)")},
        {1029, QStringLiteral("(equal)")},
        {1030, QStringLiteral("(underscore)")},
        {1031, QStringLiteral("(greater)")},
        {1032, QStringLiteral("(less)")},
        {1033, QStringLiteral("Reset Schema")},
        {1034, QStringLiteral("checked rows were left out: a compulsory field stayed empty.")},
        {1035, QStringLiteral("checked row was left out: a compulsory field stayed empty.")},
        {1036, QStringLiteral("Row")},
        {1037, QStringLiteral("Workbooks")},
        {1038, QStringLiteral("All files")},
        {1039, QStringLiteral("Edit / Create")},
        {1040, QStringLiteral("no file name was given")},
        {1041, QStringLiteral("the file name may not name a folder")},
        {1042, QStringLiteral("the output extension may hold letters and digits only")},
        {1043, QStringLiteral("The workbook file does not exist")},
        {1044, QStringLiteral("The workbook file cannot be read")},
        {1045, QStringLiteral("The workbook file is damaged or not a workbook")},
        {1046, QStringLiteral("This workbook cannot be read here")},
        {1047, QStringLiteral("The workbook cannot be loaded")},
        {1048, QStringLiteral("The configuration file does not exist")},
        {1049, QStringLiteral("The configuration defines no field in section XNI_FIELDS")},
        {1050, QStringLiteral("The configuration defines no usable field in section XNI_FIELDS")},
        {1051, QStringLiteral("The configuration gives no output column")},
    };
    return texts;
}

QString inProgramFolder(const QString &name)
{
    // The program folder and the name are always joined with '/'.
    return ProgramFolder() + QLatin1Char('/') + name;
}

QString languageListValue(const QString &langIni, const QString &name)
{
    // No name is no entry: an empty key would read the list of every key instead.
    if (name.isEmpty())
        return QString();
    bool truncated = false;
    // The entry is read from section LANGUAGES with the language name as key, an empty default and
    // room for 1024 characters. The truncation flag is not looked at.
    return ReadProfileString(QStringLiteral("LANGUAGES"), name, langIni, QString(), 1024, truncated);
}

} // namespace

QString BuiltInText(qint32 id)
{
    // A number missing from the table gives an empty text, which GetUIText treats as no text.
    return builtInTexts().value(id);
}

QString GetUserLanguageAbbreviation()
{
    const QLocale::Language language = settingsStore().locale().language();
    // These two have no language code, so the abbreviation is empty. SetLanguage then stores an
    // empty name, and the lookup that follows falls back to ENGLISH.
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QString();
    // Two letters of the language, a third telling it apart, as the platform gives it.
    const QString two = QLocale::languageToCode(language, QLocale::ISO639Part1);
    const QString three = QLocale::languageToCode(language, QLocale::ISO639Part2T);
    // Italian gives "it" and "ita", so "it" plus "a" makes "ITA". German gives "de" and "deu",
    // which makes "DEU". A language without a two-letter code uses its three-letter code as it is.
    const QString abbreviation = two.size() == 2 && three.size() == 3 ? two + three.right(1) : three;
    return abbreviation.trimmed().toUpper().left(3);
}

QString SetLanguage(const QString &name)
{
    SettingsStore &store = settingsStore();
    // Only the no-change marker keeps the stored name. Any other name, even an empty one, replaces
    // it.
    if (name != kNoChangeMarker)
        store.setLanguageName(name);
    // With no name, the first two letters of the locale abbreviation choose one of the three known
    // languages. Any other locale stores its abbreviation, such as "DEU", as the name to look up
    // in "Lang.ini".
    if (store.languageName().isEmpty()) {
        const QString abbreviation = GetUserLanguageAbbreviation();
        const QString two = abbreviation.left(2);
        if (two == QLatin1String("IT"))
            store.setLanguageName(kItalian);
        else if (two == QLatin1String("EN"))
            store.setLanguageName(kEnglish);
        else if (two == QLatin1String("ES"))
            store.setLanguageName(kSpanish);
        else
            store.setLanguageName(abbreviation);
    }

    const QString langIni = inProgramFolder(QStringLiteral("Lang.ini"));
    // The file is cleared first, so any early return leaves no language file and GetUIText uses
    // the built-in texts.
    store.setLanguageFile(QString());
    if (!FileExists(langIni))
        return store.languageName();
    QString value = languageListValue(langIni, store.languageName());
    // A name that "Lang.ini" does not list is replaced by ENGLISH in the store as well, so the
    // returned name shows the fall-back.
    if (value.isEmpty()) {
        store.setLanguageName(kEnglish);
        value = languageListValue(langIni, kEnglish);
        if (value.isEmpty())
            return store.languageName();
    }
    // The entry names a file in the program folder. It becomes the language file only when that
    // file exists.
    const QString file = inProgramFolder(value);
    if (FileExists(file))
        store.setLanguageFile(file);
    return store.languageName();
}

QString GetLanguageFile(QString &name)
{
    name = settingsStore().languageName();
    return settingsStore().languageFile();
}

QString GetUIText(qint32 id)
{
    QString name;
    const QString file = GetLanguageFile(name);
    QString text;
    if (!file.isEmpty()) {
        bool truncated = false;
        // The section is the language name and the key is "M_" with the number, so 95 reads
        // "M_95", with room for 2048 characters.
        text = ReadProfileString(name, QStringLiteral("M_") + QString::number(id), file, QString(), 2048, truncated);
    }
    // An empty entry counts as missing, so a language file cannot blank out a built-in text.
    if (text.isEmpty()) {
        text = BuiltInText(id);
        if (text.isEmpty())
            text = QStringLiteral(" < ") + QString::number(id) + QStringLiteral(" ? > ");
    }
    return text;
}

} // namespace gridwell
