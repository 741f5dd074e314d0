/*
 * Pulls one named stream out of a compound document held in memory. readCompoundStream builds a
 * Container whose load reads the header, checks the sector sizes and gathers the FAT from the
 * header's entries and any DIFAT sectors. Only after that can stream read the directory, check
 * every entry and return the first type 2 entry whose name matches without regard to case. That
 * entry is read through the FAT, or through the mini FAT inside the root entry's stream when it is
 * below the cutoff. Each chain is checked for sectors outside the file, indexes beyond its table
 * and loops, and every failure is reported as a damaged file.
 */
#include "platform/workbook/compoundfile.h"

#include <QStringList>
#include <QtEndian>

#include <vector>

namespace workbook {

namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// Ends a chain. u32 also returns it for reads past the data, so such a read ends a DIFAT walk
// there.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kMaxRegular = 0xFFFFFFFA;

sys::Error damaged(const QString &detail)
{
    return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook file is damaged"), detail);
}

// Keeps a reference to the file bytes, which readCompoundStream holds for the Container's
// lifetime. load must succeed before stream is called, since it fills m_fat and the sizes.
class Container {
public:
    explicit Container(const QByteArray &bytes) : m_bytes(bytes) {}

    sys::Result<void> load()
    {
        // u16 reads without a bound, so the 512-byte minimum is what keeps the header reads below
        // inside the buffer.
        if (m_bytes.size() < 512 || !isCompoundFile(m_bytes))
            return damaged(QStringLiteral("no compound document header"));
        const int shift = u16(0x1E);
        const int miniShift = u16(0x20);
        // Only 512- or 4096-byte sectors and 64-byte mini sectors are accepted.
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return damaged(QStringLiteral("unknown sector size"));
        m_sectorSize = 1 << shift;
        m_miniSize = 1 << miniShift;
        m_miniCutoff = u32(0x38);
        const quint32 fatSectors = u32(0x2C);
        m_directoryStart = u32(0x30);
        m_miniFatStart = u32(0x3C);
        quint32 difatSector = u32(0x44);
        const quint32 difatCount = u32(0x48);

        // Bound on the FAT sector count: a 2048-byte file with 512-byte sectors gives (2048 - 512)
        // / 512 + 1 = 4.
        const qint64 sectorCount = (m_bytes.size() - m_sectorSize) / m_sectorSize + 1;
        if (fatSectors > quint32(sectorCount))
            return damaged(QStringLiteral("FAT larger than the file"));
        std::vector<quint32> fatList;
        // The header lists up to 109 FAT sector numbers from offset 0x4C; the rest come from DIFAT
        // sectors.
        for (int i = 0; i < 109 && fatList.size() < fatSectors; ++i)
            fatList.push_back(u32(0x4C + 4 * i));
        // Each DIFAT sector holds sectorSize/4 - 1 FAT sector numbers and, in its last slot, the
        // next DIFAT sector: 127 entries with 512-byte sectors.
        const int perDifat = m_sectorSize / 4 - 1;
        for (quint32 n = 0; n < difatCount && fatList.size() < fatSectors; ++n) {
            const qint64 offset = sectorOffset(difatSector);
            if (offset < 0)
                return damaged(QStringLiteral("DIFAT sector outside the file"));
            for (int i = 0; i < perDifat && fatList.size() < fatSectors; ++i)
                fatList.push_back(u32(offset + 4 * i));
            difatSector = u32(offset + 4 * perDifat);
        }
        for (quint32 sector : fatList) {
            const qint64 offset = sectorOffset(sector);
            if (offset < 0)
                return damaged(QStringLiteral("FAT sector outside the file"));
            // Each FAT sector adds sectorSize/4 entries, so m_fat may list more sectors than the
            // file holds; chain checks each one against the file.
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(u32(offset + 4 * i));
        }
        return {};
    }

    sys::Result<QByteArray> stream(const QStringList &names)
    {
        auto directory = chain(m_directoryStart, m_fat, -1);
        if (!directory)
            return directory.error();
        const QByteArray &dir = *directory;
        // Every entry is checked first: the .xls library trusts these lengths.
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            const int nameBytes = qFromLittleEndian<quint16>(dir.constData() + at + 0x40);
            // An odd name length, one over 64 bytes, or a type above 5 rejects the whole file,
            // even for entries the lookup would skip.
            if (nameBytes > 64 || nameBytes % 2 != 0 || quint8(dir[at + 0x42]) > 5)
                return damaged(QStringLiteral("broken directory entry"));
        }
        quint32 miniStart = kEndOfChain;
        qint64 miniStreamSize = 0;
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            const int type = quint8(dir[at + 0x42]);
            const int nameBytes = qFromLittleEndian<quint16>(dir.constData() + at + 0x40);
            QString name;
            // nameBytes includes a 2-byte terminator that the loop leaves out. Example: 18 bytes
            // run i from 0 to 14, giving eight characters.
            for (int i = 0; i + 1 < nameBytes - 1; i += 2)
                name += QChar(qFromLittleEndian<quint16>(dir.constData() + at + i));
            const quint32 start = qFromLittleEndian<quint32>(dir.constData() + at + 0x74);
            const quint32 size = qFromLittleEndian<quint32>(dir.constData() + at + 0x78);
            // The type 5 entry gives the mini stream's start and size. It must come before a
            // matching small stream in the directory for that stream to be found.
            if (type == 5) {
                miniStart = start;
                miniStreamSize = size;
                continue;
            }
            if (type != 2 || !names.contains(name, Qt::CaseInsensitive))
                continue;
            // Streams below the cutoff (4096 unless the header says otherwise) live in the mini
            // stream: it is read through the FAT, the mini FAT is turned into a table, and the
            // stream is followed through 64-byte mini sectors.
            if (size < m_miniCutoff) {
                auto mini = chain(miniStart, m_fat, miniStreamSize);
                if (!mini)
                    return mini.error();
                auto miniFat = chain(m_miniFatStart, m_fat, -1);
                if (!miniFat)
                    return miniFat.error();
                std::vector<quint32> table;
                for (qsizetype i = 0; i + 4 <= miniFat->size(); i += 4)
                    table.push_back(qFromLittleEndian<quint32>(miniFat->constData() + i));
                return miniChain(*mini, start, table, size);
            }
            return chain(start, m_fat, size);
        }
        // Reached when no entry matched; the detail lists every name asked for, e.g. "no stream
        // named A or B".
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The file holds no workbook"),
                              QStringLiteral("no stream named %1").arg(names.join(QStringLiteral(" or "))));
    }

private:
    int u16(qint64 offset) const { return qFromLittleEndian<quint16>(m_bytes.constData() + offset); }
    quint32 u32(qint64 offset) const
    {
        return offset + 4 <= m_bytes.size() ? qFromLittleEndian<quint32>(m_bytes.constData() + offset) : kEndOfChain;
    }
    // Sector n sits after the one-sector header at (n + 1) * sectorSize, e.g. sector 0 at 512.
    // Special values above kMaxRegular and sectors not wholly inside the file give -1.
    qint64 sectorOffset(quint32 sector) const
    {
        if (sector > kMaxRegular)
            return -1;
        const qint64 offset = (qint64(sector) + 1) * m_sectorSize;
        return offset + m_sectorSize <= m_bytes.size() ? offset : -1;
    }

    // Follows a chain of regular sectors; size < 0 takes the whole chain.
    sys::Result<QByteArray> chain(quint32 start, const std::vector<quint32> &fat, qint64 size) const
    {
        QByteArray out;
        std::vector<bool> seen(fat.size(), false);
        // fat[sector] is read only after the checks in the body have put sector inside fat.
        for (quint32 sector = start; sector != kEndOfChain; sector = fat[sector]) {
            // Stops once size bytes are gathered, so later sectors are never checked. Example:
            // size 1000 with 512-byte sectors reads two sectors and truncates to 1000.
            if (size >= 0 && out.size() >= size)
                break;
            const qint64 offset = sectorOffset(sector);
            // A chain that comes back on itself is damaged even when it is long enough.
            if (offset < 0 || sector >= fat.size() || seen[sector])
                return damaged(QStringLiteral("broken sector chain"));
            seen[sector] = true;
            out.append(m_bytes.constData() + offset, m_sectorSize);
        }
        if (size >= 0) {
            if (out.size() < size)
                return damaged(QStringLiteral("stream shorter than its size"));
            out.truncate(size);
        }
        return out;
    }

    sys::Result<QByteArray> miniChain(const QByteArray &mini, quint32 start, const std::vector<quint32> &table,
                                      qint64 size) const
    {
        QByteArray out;
        std::vector<bool> seen(table.size(), false);
        // The same walk over the mini FAT table: mini sector n lies at n * 64 within the mini
        // stream's bytes.
        for (quint32 sector = start; sector != kEndOfChain && out.size() < size; sector = table[sector]) {
            const qint64 offset = qint64(sector) * m_miniSize;
            if (sector >= table.size() || offset + m_miniSize > mini.size() || seen[sector])
                return damaged(QStringLiteral("broken mini sector chain"));
            seen[sector] = true;
            out.append(mini.constData() + offset, m_miniSize);
        }
        if (out.size() < size)
            return damaged(QStringLiteral("stream shorter than its size"));
        out.truncate(size);
        return out;
    }

    const QByteArray &m_bytes;
    int m_sectorSize = 512;
    int m_miniSize = 64;
    quint32 m_miniCutoff = 4096;
    quint32 m_directoryStart = kEndOfChain;
    quint32 m_miniFatStart = kEndOfChain;
    std::vector<quint32> m_fat;
};

} // namespace

bool isCompoundFile(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray(kSignature, 8));
}

sys::Result<QByteArray> readCompoundStream(const QByteArray &bytes, const QStringList &names)
{
    Container container(bytes);
    if (auto loaded = container.load(); !loaded)
        return loaded.error();
    return container.stream(names);
}

} // namespace workbook
