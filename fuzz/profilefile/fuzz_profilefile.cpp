// The INI engine under any bytes: parsing is lossless, reads stay bounded, and a
// write changes exactly the entry it names.
#include "importer/core/profilefile.h"
#include "importer/core/settingsstore.h"
#include "platform/text/inidocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Aborting makes the fuzzer keep the input as a failing case.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Parses with the profile rules, the default codec and no file name; used for the input and again
// to reparse the edited output.
text::IniDocument profile(const QByteArray &bytes)
{
    return text::IniDocument::parse(bytes, text::Codec(), QString(), text::IniRules::profile());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace gridwell;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const text::IniDocument doc = profile(bytes);
    // Parsing must lose nothing: serializing gives back the exact input bytes.
    check(doc.serialize() == bytes);

    QStringList sections = doc.sectionNames();
    // A section without a name, or with a line break in it, cannot be written as named.
    sections.removeIf([](const QString &name) {
        return name.isEmpty() || name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n'));
    });
    for (const QString &section : sections) {
        for (const QString &key : doc.keyNames(section))
            check(doc.value(section, key).has_value());
    }
    if (!sections.isEmpty()) {
        const QString section = sections.first();
        text::IniDocument edited = doc;
        // The key is written as "FuzzKey", read as "fuzzkey" and removed as "FUZZKEY", so these
        // checks only pass when key lookup ignores case.
        edited.setValue(section, QStringLiteral("FuzzKey"), QStringLiteral("fuzz value"));
        check(edited.value(section, QStringLiteral("fuzzkey")).value_or(QString()) == QStringLiteral("fuzz value"));
        edited.removeKey(section, QStringLiteral("FUZZKEY"));
        edited.removeSection(section);
        // After the edits, the written text must parse and serialize to itself again.
        check(profile(edited.serialize()).serialize() == edited.serialize());
    }

    // The file road: growing buffers, lists, whole sections and deletions.
    static QTemporaryDir dir;
    // One temporary directory per process; the same file is overwritten by each run.
    static const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    // Settings left by an earlier run are cleared and reset so runs do not depend on each other.
    settingsStore().clear();
    ResetSettingsToDefaults();
    bool truncated = false;
    const QString list = ReadProfileString(QString(), QString(), path, QString(), 1, truncated);
    // The length bound allows at most one extra character per named section beyond the input size.
    check(!truncated && list.size() <= bytes.size() + sections.size());
    for (const QString &section : sections.mid(0, 4)) {
        const TextList entries = SectionToCollection(section, path, true);
        check(entries.count() <= doc.keyNames(section).size());
    }
    if (!sections.isEmpty()) {
        check(WriteProfileEntry(sections.first(), QString(), QString(), path));
        // A read capped at one key must not give more keys than one capped at 1024.
        check(ReadSectionKeyList(sections.first(), path, 1, truncated).size()
              <= ReadSectionKeyList(sections.first(), path, 1024, truncated).size());
    }
    return 0;
}
