// Export configurations from outside: any bytes must load or be refused with a
// reason, never crash or hang; what loads must be usable by the formatter.
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/valueformat.h"
#include "importer/core/xnireader.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace gridwell;
    static QTemporaryDir dir;
    // One temporary directory per process; each run rewrites the same file.
    static const QString path = dir.filePath(QStringLiteral("fuzz.xni"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    // Points the program folder at the temporary directory and resets the settings, so no run
    // inherits state from the one before it.
    setProgramFolder(dir.path());
    settingsStore().clear();
    ResetSettingsToDefaults();

    ConfigurationState state;
    const sys::Result<void> loaded = LoadConfiguration(path, state);
    if (!loaded && loaded.error().message.isEmpty())
        std::abort(); // a refusal must say why
    if (!loaded)
        return 0;
    // A loaded configuration must hold exactly one field per key and at least one output column.
    if (state.FieldKeys.count() != state.FieldsByKey.count() || state.OutFieldsMap.isEmpty())
        std::abort();

    TextList used;
    // The keyed list is read from index 1 to its count.
    for (int i = 1; i <= state.FieldsByKey.count(); ++i) {
        const clsField &field = **state.FieldsByKey.at(i);
        // Three values per field: a text with a comma decimal, a negative number and a null
        // variant.
        for (const QVariant &v : {QVariant(QStringLiteral("1.234,5")), QVariant(-12.5), QVariant()}) {
            const QString text = FormatCellValue(v, field, false, true);
            // A field with a width must format every value to exactly that width.
            if (field.TotalLength() > 0 && text.size() != field.TotalLength())
                std::abort();
            QString key;
            bool changed = false;
            // A key made for a field with a width must fit within it.
            if (CreateUnivocalKey(v, used, key, QString(), changed, field.TotalLength()) && field.TotalLength() > 0
                && key.size() > field.TotalLength())
                std::abort();
        }
    }
    return 0;
}
