#pragma once
// Small ELF images made here, for the readers of program files: a header, the given
// sections' bytes, the section names and the section table (null section first, the
// names last). Nothing in them runs; they only carry sections.
#include <QByteArray>

#include <elf.h>

#include <cstring>
#include <utility>
#include <vector>

namespace testsupport {

/// A 64-bit little-endian shared-object image holding sections (name, bytes) in order.
inline QByteArray elfImage(const std::vector<std::pair<QByteArray, QByteArray>> &sections)
{
    QByteArray names(1, '\0');
    QByteArray body;
    std::vector<Elf64_Shdr> headers(1);
    std::memset(headers.data(), 0, sizeof(Elf64_Shdr));
    auto add = [&](const QByteArray &name, const QByteArray &bytes, Elf64_Word type) {
        Elf64_Shdr sh{};
        sh.sh_name = Elf64_Word(names.size());
        sh.sh_type = type;
        sh.sh_offset = sizeof(Elf64_Ehdr) + body.size();
        sh.sh_size = bytes.size();
        names += name + '\0';
        body += bytes;
        headers.push_back(sh);
    };
    for (const auto &[name, bytes] : sections)
        add(name, bytes, SHT_PROGBITS);
    // The names section names itself, so its size is known before it is added.
    const QByteArray ownName(".shstrtab");
    Elf64_Shdr strtab{};
    strtab.sh_name = Elf64_Word(names.size());
    names += ownName + '\0';
    strtab.sh_type = SHT_STRTAB;
    strtab.sh_offset = sizeof(Elf64_Ehdr) + body.size();
    strtab.sh_size = names.size();
    body += names;
    headers.push_back(strtab);

    Elf64_Ehdr eh{};
    std::memcpy(eh.e_ident, ELFMAG, SELFMAG);
    eh.e_ident[EI_CLASS] = ELFCLASS64;
    eh.e_ident[EI_DATA] = ELFDATA2LSB;
    eh.e_ident[EI_VERSION] = EV_CURRENT;
    eh.e_type = ET_DYN;
    eh.e_machine = EM_X86_64;
    eh.e_version = EV_CURRENT;
    eh.e_ehsize = sizeof(Elf64_Ehdr);
    eh.e_shentsize = sizeof(Elf64_Shdr);
    eh.e_shoff = sizeof(Elf64_Ehdr) + body.size();
    eh.e_shnum = Elf64_Half(headers.size());
    eh.e_shstrndx = Elf64_Half(headers.size() - 1);

    QByteArray out(reinterpret_cast<const char *>(&eh), sizeof eh);
    out += body;
    out.append(reinterpret_cast<const char *>(headers.data()), qsizetype(headers.size() * sizeof(Elf64_Shdr)));
    return out;
}

} // namespace testsupport
