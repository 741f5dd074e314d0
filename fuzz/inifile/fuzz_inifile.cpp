// Feeds bytes to the settings and language file parser. Checks that nothing is lost:
// an unchanged document is written back byte for byte, and a changed value reads back
// after a rewrite.
#include "platform/text/inidocument.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>
#include <memory>

using text::IniDocument;
using TextCodec = text::Codec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("pranzel.text.warning=false"));
        return true;
    }();
    (void)quiet;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first byte picks the code page: most files are Windows-1252, some language
    // files are multi-byte.
    const bool multiByte = size > 0 && (data[0] & 1);
    const TextCodec codec(multiByte ? QByteArrayLiteral("Shift_JIS") : QByteArrayLiteral("windows-1252"));

    auto doc = std::make_unique<IniDocument>(IniDocument::parse(bytes, codec, QStringLiteral("fuzz.ini")));
    if (doc->serialize() != bytes)
        std::abort();

    for (const auto &section : doc->sections()) {
        for (const auto &entry : section->entries()) {
            if (entry->kind != text::IniLineKind::Data || entry->name.isEmpty())
                continue;
            if (!section->find(entry->name))
                std::abort();
        }
    }

    if (multiByte || doc->sections().empty())
        return 0;
    text::IniSection *first = doc->section(doc->sections().front()->name());
    text::IniEntry *target = nullptr;
    for (const auto &entry : first->entries()) {
        if (entry->kind == text::IniLineKind::Data && !entry->name.isEmpty()) {
            target = first->find(entry->name);
            break;
        }
    }
    QString fresh = codec.decode(bytes.first(qMin<qsizetype>(32, bytes.size())));
    fresh.remove(u'\r').remove(u'\n');
    if (target)
        text::IniSection::setValue(target, fresh);
    doc->appendSection(QStringLiteral("FuzzAdded"))->append(QStringLiteral("k"), fresh);

    const IniDocument again = IniDocument::parse(doc->serialize(), codec, QStringLiteral("fuzz.ini"));
    if (target) {
        const text::IniSection *s = again.section(first->name());
        const text::IniEntry *e = s ? s->find(target->name) : nullptr;
        if (!e || e->value != fresh)
            std::abort();
    }
    return 0;
}
