/*
 * Reads an export configuration file into a ConfigurationState. LoadConfiguration resets settings
 * and state and takes the general settings, the data separator among them, from XNI_GENERAL. It
 * then parses the sections in order: fields, which give the keys and output columns; the output
 * map, built from those columns; the chains, which give the dependencies; and the allowed values,
 * which need both chains and keys. Each entry is split at its first data separator into a key and
 * the rest.
 */
#include "importer/core/xnireader.h"

#include "importer/core/profilefile.h"
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/texttable.h"

namespace gridwell {

namespace {

const QString kGeneral = QStringLiteral("XNI_GENERAL");

QString separator()
{
    return settingsStore().DataSeparator(kNoChangeMarker);
}

// Splits at the first data separator; false when there is none.
bool splitFirst(const QString &text, QString &head, QString &rest)
{
    const QString sep = separator();
    const qsizetype at = text.indexOf(sep);
    if (at < 0)
        return false;
    head = text.left(at);
    rest = text.mid(at + sep.size());
    return true;
}

sys::Error refusal(sys::ErrorCode code, const QString &text, const QString &file = {})
{
    return sys::makeError(code, text, file);
}

std::shared_ptr<clsValue> valueOf(KeyedList<std::shared_ptr<clsValue>> &values, const QString &fieldKey)
{
    // Finds the field's value list or makes and registers one, so repeated calls for one field
    // fill the same object.
    if (auto *found = values.find(fieldKey))
        return *found;
    auto made = std::make_shared<clsValue>();
    made->Define(fieldKey);
    values.add(made, fieldKey);
    return made;
}

} // namespace

void ResetConfiguration(ConfigurationState &state)
{
    ResetSettingsToDefaults();
    state = ConfigurationState();
    SetLanguage(kNoChangeMarker);
}

void ParseFieldsSection(const TextList &entries, TextList &fieldKeys, KeyedList<std::shared_ptr<clsField>> &fieldsByKey,
                        TextList &outputColumns)
{
    const QString sep = separator();
    for (int i = 1; i <= entries.count(); ++i) {
        QString key;
        QString definition;
        if (!splitFirst(*entries.at(i), key, definition))
            continue;
        const QString word = definition.trimmed().toUpper();
        // A hidden word adds only an output column carrying the word in place of a position; no
        // field is made, so that key never enters fieldKeys.
        if (word == SettingsStore::HiddenTextWord() || word == SettingsStore::HiddenNumberWord()) {
            outputColumns.add(key + sep + word, key);
            continue;
        }
        if (!fieldKeys.add(key, key))
            continue;
        auto field = std::make_shared<clsField>();
        const bool defined = field->Define(key, definition, fieldsByKey.count() + 1);
        // A refused definition takes the key back out of fieldKeys, keeping fieldKeys and
        // fieldsByKey the same length, as LoadConfiguration checks.
        if (!defined || !fieldsByKey.add(field, key)) {
            fieldKeys.remove(key);
            continue;
        }
        outputColumns.add(key + sep + QString::number(fieldKeys.count()), key);
    }
}

TextList ParseOutFieldsMap(const TextList &entries, const KeyedList<std::shared_ptr<clsField>> &fieldsByKey,
                           const TextList &outputColumns)
{
    Q_UNUSED(fieldsByKey);
    TextList map;
    if (outputColumns.isEmpty())
        return map;
    QStringList mapped;
    // With no map entries, every output column is mapped by its key, in the order of
    // outputColumns.
    if (entries.isEmpty()) {
        for (int i = 1; i <= outputColumns.count(); ++i) {
            QString head;
            QString rest;
            splitFirst(*outputColumns.at(i), head, rest);
            mapped.append(head.trimmed());
        }
    } else {
        const std::vector<QString> values = entries.items();
        mapped = QStringList(values.begin(), values.end());
    }
    for (const QString &k : mapped) {
        const QString *column = outputColumns.find(k);
        QString head;
        QString position;
        // Each mapped key yields its column's position, or the hidden word of a placeholder
        // column; a key with no column, or one mapped a second time, yields 0. With columns A at 1
        // and B at 2, entries B, X, B give 2, 0, 0.
        if (!column || !splitFirst(*column, head, position) || !map.add(position.trimmed(), k))
            map.append(QStringLiteral("0"));
    }
    return map;
}

KeyedList<std::shared_ptr<clsDepField>> ParseTreeFields(const TextList &entries, const TextList &fieldKeys,
                                                         KeyedList<std::shared_ptr<clsTreeField>> &treeFields)
{
    bool complete = false;
    const std::unique_ptr<TextList> keys = CopyList(&fieldKeys, true, complete);
    for (int i = 1; i <= entries.count(); ++i) {
        QString treeKey;
        QString chain;
        if (!splitFirst(*entries.at(i), treeKey, chain))
            continue;
        auto tree = std::make_shared<clsTreeField>();
        if (tree->Define(treeKey, chain, *keys))
            treeFields.add(tree, treeKey);
    }

    KeyedList<std::shared_ptr<clsDepField>> deps;
    for (int i = 1; i <= fieldKeys.count(); ++i) {
        auto dep = std::make_shared<clsDepField>();
        dep->Define(*fieldKeys.at(i));
        deps.add(dep, *fieldKeys.at(i));
    }

    auto positionOf = [&](const QString &key) {
        int position = 0;
        FindInList<QString>(&fieldKeys, std::nullopt, nullptr, key, &position);
        // Position stays 0 when the exact key is not found, and 0 is also the result when no key
        // matches in any case.
        if (position == 0) {
            // The chain names keys as written; find the field whatever its case.
            for (int p = 1; p <= fieldKeys.count(); ++p)
                if (fieldKeys.at(p)->compare(key, Qt::CaseInsensitive) == 0)
                    return p;
        }
        return position;
    };

    for (int t = 1; t <= treeFields.count(); ++t) {
        const QStringList chain = (*treeFields.at(t))->GetData();
        QList<qint32> positions;
        for (const QString &key : chain)
            positions.append(positionOf(key));
        // For each link, every earlier field becomes a predecessor of chain[j] and every later
        // field a successor of chain[j-1]. Chain A, B, C at positions 1, 2, 3 gives B the
        // predecessor A at 1 and the successor C at 3, C the predecessors A and B, and A the
        // successors B and C. A field in several chains gathers entries from each.
        for (qsizetype j = 1; j < chain.size(); ++j) {
            if (auto *dep = deps.find(chain[j]))
                (*dep)->AddPrev(positions.mid(0, j), chain.mid(0, j));
            if (auto *dep = deps.find(chain[j - 1]))
                (*dep)->AddNext(positions.mid(j), chain.mid(j));
        }
    }
    return deps;
}

KeyedList<std::shared_ptr<clsValue>> ParseValuesSection(const TextList &entries,
                                                         const KeyedList<std::shared_ptr<clsTreeField>> &treeFields,
                                                         const TextList &fieldKeys)
{
    const QString sep = separator();
    KeyedList<std::shared_ptr<clsValue>> result;
    for (int e = 1; e <= entries.count(); ++e) {
        QString head;
        QString rest;
        if (!splitFirst(*entries.at(e), head, rest) || rest.isEmpty())
            continue;
        const QStringList values = rest.split(sep);
        // A key naming a field is read as that field even when a chain has the same key: all
        // values become singles of the field.
        if (fieldKeys.contains(head)) {
            valueOf(result, head)->AddArrayItemsToSingles(values);
            continue;
        }
        const auto *tree = treeFields.find(head);
        if (!tree)
            continue;
        const QStringList chain = (*tree)->GetData();
        // Values are taken along the chain up to the shorter of the two lists; every chain key
        // used must be a field key, otherwise the whole entry is dropped.
        const qsizetype n = qMin(chain.size(), values.size());
        if (n < 1)
            continue;
        bool known = true;
        for (qsizetype i = 0; i < n; ++i)
            known = known && fieldKeys.contains(chain[i]);
        if (!known)
            continue;
        // The first value is a single; each later one is filed under the path of the earlier
        // values and earlier keys. Chain A, B with values x, y makes x a single of A and files y
        // under x and A.
        for (qsizetype i = 0; i < n; ++i) {
            const auto value = valueOf(result, chain[i]);
            if (i == 0)
                value->Add(values[0], QString(), QString());
            else
                value->Add(values[i], BuildPath(values.mid(0, i)), BuildPath(chain.mid(0, i)));
        }
    }
    // Lists left empty, where every add was refused, are removed; walking backwards keeps the
    // unvisited indexes in place.
    for (int i = result.count(); i >= 1; --i)
        if ((*result.at(i))->Count() == 0)
            result.removeAt(i);
    return result;
}

sys::Result<void> LoadConfiguration(const QString &fileArgument, ConfigurationState &state)
{
    // Resetting first means a refused load leaves defaults rather than the previous file's state.
    ResetConfiguration(state);
    QString file = fileArgument;
    if (file.isEmpty()) {
        QString egosum = kNoChangeMarker;
        QString status = kNoChangeMarker;
        ParseSwitches(file, egosum, status);
    }
    if (file.isEmpty())
        return refusal(sys::ErrorCode::Invalid, QStringLiteral("no configuration file was named"));
    if (!FileExists(file))
        return refusal(sys::ErrorCode::NotFound, GetUIText(1048), file);

    state.ConfigFile = file;
    // The output folder stays the program folder unless OUTPUT_FOLDER is given and FolderState
    // gives 1 for it.
    state.OutputFolder = ProgramFolder();
    state.OutputFolderIsDefault = true;

    SettingsStore &store = settingsStore();
    auto general = [&](const char *key) {
        bool truncated = false;
        // Reads one key of the general section with an empty default; a truncated value is not
        // reported.
        return ReadProfileString(kGeneral, QLatin1String(key), file, QString(), 1024, truncated);
    };
    const QString folder = general("OUTPUT_FOLDER");
    if (!folder.isEmpty() && FolderState(folder) == 1) {
        state.OutputFolder = folder;
        state.OutputFolderIsDefault = false;
    }
    const QString extension = general("OUTPUT_EXTENSION");
    state.OutputExtension = extension.isEmpty() ? QStringLiteral("IMX") : extension;
    state.ExportFormat = general("FORMAT");
    const QString title = general("TITLE");
    state.ExportTitle = title.isEmpty() ? QStringLiteral("Importazione da Excel") : title;
    const QString version = general("FILE_VERSION");
    state.FileVersion = version.isEmpty() ? QStringLiteral("1") : version;
    // The separators go to the store before any section is parsed, since the parsing splits at the
    // data separator.
    store.DataSeparator(general("DATA_SEPARATOR"));
    store.OutputDecimalSeparator(general("OUTPUT_DECIMAL_SEPARATOR"));
    store.OutputThousandSeparator(general("OUTPUT_THOUSAND_SEPARATOR"));
    store.ValuesDecimalSeparator(general("VALUES_DECIMAL_SEPARATOR"));
    store.ValuesThousandSeparator(general("VALUES_THOUSAND_SEPARATOR"));
    store.LastSentinelKey(general("LAST_SENTINEL_KEY"));
    store.UnivocalKeySwitch(general("CREATE_UNIVOCAL_KEY"));

    const TextList fieldEntries = SectionToCollection(QStringLiteral("XNI_FIELDS"), file, true);
    if (fieldEntries.isEmpty())
        return refusal(sys::ErrorCode::BadFormat, GetUIText(1049), file);
    TextList outputColumns;
    ParseFieldsSection(fieldEntries, state.FieldKeys, state.FieldsByKey, outputColumns);
    // Refused when no output column or field was kept, or when the keys and the fields differ in
    // number.
    if (outputColumns.isEmpty() || state.FieldKeys.isEmpty() || state.FieldKeys.count() != state.FieldsByKey.count())
        return refusal(sys::ErrorCode::BadFormat, GetUIText(1050), file);

    state.OutFieldsMap = ParseOutFieldsMap(SectionToCollection(QStringLiteral("XNI_OUT_FIELDS_MAP"), file, false),
                                           state.FieldsByKey, outputColumns);
    if (state.OutFieldsMap.isEmpty())
        return refusal(sys::ErrorCode::BadFormat, GetUIText(1051), file);

    state.DepsByKey = ParseTreeFields(SectionToCollection(QStringLiteral("XNI_TREE_FIELDS"), file, true),
                                      state.FieldKeys, state.TreeFields);
    state.ValuesByKey = ParseValuesSection(SectionToCollection(QStringLiteral("XNI_VALUES"), file, false),
                                           state.TreeFields, state.FieldKeys);
    state.FieldCount = static_cast<qint16>(qMin(state.FieldKeys.count(), 32767));

    const QString language = general("LANGUAGE");
    if (!language.isEmpty())
        SetLanguage(language.toUpper());
    // Set only once every check has passed; the chains and values sections cannot refuse the load.
    state.ConfigLoaded = true;
    return {};
}

} // namespace gridwell
