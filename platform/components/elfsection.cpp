/*
 * Extracts the bytes of one named section from an ELF image in memory, checking every header
 * offset and size against the image length before reading there. elfSection checks the signature,
 * byte order and class, then calls findSection, instantiated for the 32- or 64-bit header layouts.
 * elfSectionOfFile maps the file, or reads it when mapping fails, and puts the path in front of
 * any error detail. Headers are copied out with memcpy, so the image needs no particular
 * alignment.
 */
#include "platform/components/elfsection.h"

#include <QFile>
#include <QFileInfo>

#include <elf.h>

#include <cstring>

namespace components {

namespace {

sys::Error notElf(const char *why)
{
    return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("Not a readable program or library file"),
                          QString::fromLatin1(why));
}

template <typename Ehdr, typename Shdr>
sys::Result<QByteArray> findSection(QByteArrayView image, const char *name)
{
    const quint64 fileSize = quint64(image.size());
    if (fileSize < sizeof(Ehdr))
        return notElf("truncated ELF header");
    Ehdr eh;
    std::memcpy(&eh, image.data(), sizeof eh);
    // No section table means no sections, which is not an error: the result is an empty array.
    if (eh.e_shoff == 0)
        return QByteArray();
    if (eh.e_shentsize != sizeof(Shdr))
        return notElf("unexpected section header size");
    // The test is written as a subtraction so that e_shoff plus a header size cannot overflow, and
    // at least header 0 must fit before it is read below.
    if (eh.e_shoff > fileSize || fileSize - eh.e_shoff < sizeof(Shdr))
        return notElf("section table outside the file");
    auto header = [&](quint64 i) {
        Shdr sh;
        std::memcpy(&sh, image.data() + eh.e_shoff + i * sizeof(Shdr), sizeof sh);
        return sh;
    };
    // Large files keep the count and the names' index in the first header.
    const Shdr first = header(0);
    // A 0 in e_shnum, or SHN_XINDEX in e_shstrndx, means the real value lies in header 0's sh_size
    // or sh_link.
    const quint64 count = eh.e_shnum != 0 ? eh.e_shnum : quint64(first.sh_size);
    const quint64 namesIndex = eh.e_shstrndx != SHN_XINDEX ? eh.e_shstrndx : quint64(first.sh_link);
    // Dividing instead of multiplying keeps count * sizeof(Shdr) from overflowing when count is
    // huge.
    if (count > (fileSize - eh.e_shoff) / sizeof(Shdr))
        return notElf("section table outside the file");
    if (namesIndex >= count)
        return notElf("no section names");
    const Shdr names = header(namesIndex);
    if (names.sh_offset > fileSize || names.sh_size > fileSize - names.sh_offset)
        return notElf("section names outside the file");
    const char *table = image.data() + names.sh_offset;
    const size_t wanted = std::strlen(name);
    for (quint64 i = 0; i < count; ++i) {
        const Shdr sh = header(i);
        // Skips names that start outside the string table or leave no more than wanted bytes, so
        // the memcmp below, which also compares the terminating zero, stays inside the table; e.g.
        // with a 20-byte table, wanted 5 and sh_name 15, only 5 bytes remain and the entry is
        // skipped.
        if (sh.sh_name >= names.sh_size || names.sh_size - sh.sh_name <= wanted)
            continue;
        if (std::memcmp(table + sh.sh_name, name, wanted + 1) != 0)
            continue;
        // SHT_NOBITS sections occupy no bytes in the file, so their offset and size are not
        // checked and an empty array is returned.
        if (sh.sh_type == SHT_NOBITS)
            return QByteArray();
        if (sh.sh_offset > fileSize || sh.sh_size > fileSize - sh.sh_offset)
            return notElf("section outside the file");
        return QByteArray(image.data() + sh.sh_offset, qsizetype(sh.sh_size));
    }
    return QByteArray();
}

} // namespace

sys::Result<QByteArray> elfSection(QByteArrayView image, const char *name)
{
    if (image.size() < EI_NIDENT || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0)
        return notElf("no ELF signature");
    if (image[EI_DATA] != ELFDATA2LSB)
        return notElf("not a little-endian ELF file");
    switch (image[EI_CLASS]) {
    case ELFCLASS64: return findSection<Elf64_Ehdr, Elf64_Shdr>(image, name);
    case ELFCLASS32: return findSection<Elf32_Ehdr, Elf32_Shdr>(image, name);
    default: return notElf("unknown ELF class");
    }
}

sys::Result<QByteArray> elfSectionOfFile(const QString &path, const char *name)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("No such file"), path);
    if (!file.open(QIODevice::ReadOnly))
        return sys::makeError(sys::ErrorCode::ReadFailed, QStringLiteral("Cannot read the file"),
                              path + QStringLiteral(": ") + file.errorString());
    const qint64 size = file.size();
    if (size == 0)
        return notElf("empty file").withContext(path);
    // A read-only mapping reads the file as data; the loader never sees it.
    const uchar *mapped = file.map(0, size);
    // The temporary from readAll lives until the end of the full expression, so elfSection has
    // built its own QByteArray from the view before that buffer is freed.
    sys::Result<QByteArray> section = mapped ? elfSection(QByteArrayView(mapped, size), name)
                                             : elfSection(QByteArrayView(file.readAll()), name);
    if (!section)
        return sys::Error{section.error().code, section.error().message, path + QStringLiteral(": ") + section.error().detail};
    return section;
}

} // namespace components
