#include "report/dictionary/dictionaryresource.h"

#include "platform/components/formresources.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <elf.h>

#include <cstring>

QStringList DictionaryRcLines(const QByteArray &xml)
{
    QStringList out{QStringLiteral("DICTIONARY RCDATA"), QStringLiteral("BEGIN")};
    QString text = QString::fromUtf8(xml);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    for (const QString &line : text.split(u'\n')) {
        // The compiler reads C escapes: a backslash or a line break in a value must
        // come out as it went in.
        QString quoted;
        quoted.reserve(line.size() + 2);
        for (QChar ch : line) {
            if (ch == u'\\')
                quoted += QStringLiteral("\\\\");
            else if (ch == u'"')
                quoted += QStringLiteral("\\\"");
            else if (ch == u'\r')
                quoted += QStringLiteral("\\r");
            else
                quoted += ch;
        }
        out << u'"' + quoted + u'"';
    }
    out << QStringLiteral("END");
    return out;
}

QByteArray DictionaryTextFromRc(const QStringList &fileLines)
{
    // The line break after "END" leaves an empty last line in a file's lines.
    qsizetype end = fileLines.size();
    while (end > 0 && fileLines.at(end - 1).trimmed().isEmpty())
        --end;
    if (end <= 3)
        return {};
    qsizetype size = 0;
    for (qsizetype i = 2; i < end - 1; ++i)
        size += fileLines.at(i).size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 2; i < end - 1; ++i) {
        const QStringView line = QStringView(fileLines.at(i)).trimmed();
        const QStringView body = line.size() >= 2 ? line.mid(1, line.size() - 2) : QStringView();
        // Copy the runs between escapes whole.
        qsizetype from = 0;
        for (qsizetype k = body.indexOf(u'\\'); k >= 0 && k + 1 < body.size(); k = body.indexOf(u'\\', from)) {
            text += body.mid(from, k - from);
            const QChar next = body.at(k + 1);
            text += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
            from = k + 2;
        }
        text += body.mid(from);
    }
    return text.toUtf8();
}

namespace {

// The bytes of the named section of a 64-bit little-endian ELF file.
sys::Result<QByteArray> elfSection(const QByteArray &file, const char *name)
{
    auto bad = [](const char *why) {
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("Not a readable library"), QString::fromLatin1(why));
    };
    if (file.size() < qsizetype(sizeof(Elf64_Ehdr)) || std::memcmp(file.constData(), ELFMAG, SELFMAG) != 0)
        return bad("no ELF header");
    Elf64_Ehdr eh;
    std::memcpy(&eh, file.constData(), sizeof eh);
    if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_shentsize != sizeof(Elf64_Shdr))
        return bad("not a 64-bit ELF file");
    const quint64 tableEnd = quint64(eh.e_shoff) + quint64(eh.e_shnum) * sizeof(Elf64_Shdr);
    if (tableEnd > quint64(file.size()) || eh.e_shstrndx >= eh.e_shnum)
        return bad("section table outside the file");
    auto header = [&](int i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, file.constData() + eh.e_shoff + quint64(i) * sizeof(Elf64_Shdr), sizeof sh);
        return sh;
    };
    const Elf64_Shdr names = header(eh.e_shstrndx);
    if (quint64(names.sh_offset) + names.sh_size > quint64(file.size()))
        return bad("section names outside the file");
    for (int i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr sh = header(i);
        if (sh.sh_name >= names.sh_size)
            continue;
        const char *n = file.constData() + names.sh_offset + sh.sh_name;
        const quint64 room = names.sh_size - sh.sh_name;
        if (qstrnlen(n, uint(room)) >= room || std::strcmp(n, name) != 0)
            continue;
        if (sh.sh_type == SHT_NOBITS || quint64(sh.sh_offset) + sh.sh_size > quint64(file.size()))
            return bad("section outside the file");
        return file.mid(qsizetype(sh.sh_offset), qsizetype(sh.sh_size));
    }
    return QByteArray();
}

sys::Result<QByteArray> findDictionary(const std::vector<components::ResourceEntry> &entries, const QString &where)
{
    for (const components::ResourceEntry &e : entries)
        if (e.type == QLatin1String("RCDATA") && e.name.compare(QLatin1String("DICTIONARY"), Qt::CaseInsensitive) == 0)
            return e.data;
    return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("Resource DICTIONARY not found"), where);
}

} // namespace

sys::Result<QByteArray> DictionaryResourceInFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return sys::makeError(sys::ErrorCode::ReadFailed, QStringLiteral("Cannot read the resource library"), path);
    auto section = elfSection(f.readAll(), components::resourceSectionName);
    if (!section)
        return section.error().withContext(path);
    auto entries = components::readResourceSection(*section);
    if (!entries)
        return entries.error().withContext(path);
    return findDictionary(*entries, path);
}

sys::Result<QByteArray> DictionaryResource()
{
    const QString library = QCoreApplication::applicationDirPath() + QStringLiteral("/libDictResources.so");
    if (QFileInfo::exists(library))
        return DictionaryResourceInFile(library);
    return findDictionary(components::embeddedResources(), QStringLiteral("this module"));
}
