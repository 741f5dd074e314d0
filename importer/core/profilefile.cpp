#include "importer/core/profilefile.h"

#include "importer/core/settingsstore.h"

#include "platform/text/inidocument.h"
#include "platform/text/safesave.h"

#include <QFile>
#include <QHash>

#include <memory>

namespace gridwell {

namespace {

using text::IniDocument;

IniDocument parseProfile(const QByteArray &bytes)
{
    return IniDocument::parse(bytes, text::Codec(), QString(), text::IniRules::profile());
}

QString nativePath(const QString &file)
{
    QString path = file;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Every read goes to the file again; the parse of unchanged bytes is reused. A few files
// are kept, since reads of one file are interleaved with reads of the program's settings.
// Shared, so a reader keeps its document while a later read replaces the cache.
std::shared_ptr<const IniDocument> loadDocument(const QString &file)
{
    struct Cached {
        QByteArray bytes;
        std::shared_ptr<const IniDocument> doc;
    };
    static QHash<QString, Cached> cache;
    constexpr qsizetype kCachedFiles = 4;

    QFile in(nativePath(file));
    if (!in.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = in.readAll();
    const auto it = cache.constFind(file);
    if (it != cache.constEnd() && it->bytes == bytes)
        return it->doc;
    if (cache.size() >= kCachedFiles && !cache.contains(file))
        cache.clear();
    auto doc = std::make_shared<const IniDocument>(parseProfile(bytes));
    cache.insert(file, Cached{bytes, doc});
    return doc;
}

// The platform's read into a buffer of size characters: the number of characters
// stored, a value cut at size - 1, a list cut at size - 2.
QString platformRead(const IniDocument *doc, const QString &section, const QString &key, const QString &defaultValue,
                     qint32 size, qint32 &stored)
{
    const bool list = section.isEmpty() || key.isEmpty();
    QString full;
    if (list) {
        if (doc) {
            const QStringList names = section.isEmpty() ? doc->sectionNames() : doc->keyNames(section);
            for (const QString &name : names)
                full += name + QChar(0);
        }
        if (full.size() + 1 > size)
            full.truncate(qMax(0, size - 2));
    } else {
        const std::optional<QString> v = doc ? doc->value(section, key) : std::nullopt;
        full = v ? *v : defaultValue;
        if (full.size() > size - 1)
            full.truncate(qMax(0, size - 1));
    }
    stored = static_cast<qint32>(full.size());
    return full;
}

// The read with a growing buffer, on a document already read (null: the file is missing).
QString readGrowing(const IniDocument *doc, const QString &section, const QString &key, const QString &defaultValue,
                    qint32 firstSize, bool &truncated)
{
    truncated = false;
    const bool list = section.isEmpty() || key.isEmpty();
    const QString readKey = section.isEmpty() ? QString() : key;
    qint64 size = firstSize;
    QString result;
    for (;;) {
        size *= 2;
        if (size > kProfileBufferLimit) {
            truncated = true;
            break;
        }
        if (size < 1) {
            // A first size of 0 or less can never grow; read nothing.
            break;
        }
        qint32 stored = 0;
        result = platformRead(doc, section, readKey, defaultValue, static_cast<qint32>(size), stored);
        if (stored < size - (list ? 2 : 1))
            break;
    }
    return result;
}

} // namespace

bool WriteProfileEntry(const QString &section, const QString &key, const QString &value, const QString &file)
{
    if (section.isEmpty() || file.trimmed().isEmpty())
        return false;
    const QString path = nativePath(file);
    QFile in(path);
    QByteArray bytes;
    const bool exists = in.exists();
    if (exists) {
        if (!in.open(QIODevice::ReadOnly))
            return false;
        bytes = in.readAll();
        in.close();
    }
    IniDocument doc = parseProfile(bytes);
    if (key.isEmpty())
        doc.removeSection(section);
    else if (value.isEmpty())
        doc.removeKey(section, key);
    else
        doc.setValue(section, key, value);
    const QByteArray out = doc.serialize();
    if (out == bytes && (exists || key.isEmpty() || value.isEmpty()))
        return true;

    return text::saveFile(path, out).ok();
}

QString ReadProfileString(const QString &section, const QString &key, const QString &file, const QString &defaultValue,
                          qint32 firstSize, bool &truncated)
{
    const std::shared_ptr<const IniDocument> doc = loadDocument(file);
    return readGrowing(doc.get(), section, key, defaultValue, firstSize, truncated);
}

QString ReadSectionKeys(const QString &section, const QString &file, const QString &defaultValue, qint32 firstSize,
                        bool &truncated)
{
    return ReadProfileString(section, QString(), file, defaultValue, firstSize, truncated);
}

QString ReadSectionKeyList(const QString &section, const QString &file, qint32 firstSize, bool &truncated)
{
    return ReadSectionKeys(section, file, QString(), firstSize, truncated);
}

TextList KeyListToKeyedList(const QString &list)
{
    TextList keys;
    if (list.isEmpty())
        return keys;
    const QString sentinel = settingsStore().LastSentinelKey(kNoChangeMarker);
    const QStringList parts = list.split(QChar(0));
    for (const QString &part : parts) {
        if (part.isEmpty() || (!sentinel.isEmpty() && part == sentinel))
            continue;
        keys.add(part, part);
    }
    return keys;
}

TextList SectionToCollection(const QString &section, const QString &file, bool keyInFront)
{
    // One read of the file for the whole section, not one per key.
    const std::shared_ptr<const IniDocument> doc = loadDocument(file);
    bool truncated = false;
    const TextList keys = KeyListToKeyedList(readGrowing(doc.get(), section, QString(), QString(), 2048, truncated));
    const QString sep = settingsStore().DataSeparator(kNoChangeMarker);
    TextList values;
    for (int i = 1; i <= keys.count(); ++i) {
        const QString k = *keys.at(i);
        QString v = readGrowing(doc.get(), section, k, QString(), 256, truncated);
        if (keyInFront)
            v = k + sep + v;
        values.add(v, k);
    }
    return values;
}

} // namespace gridwell
