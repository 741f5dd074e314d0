/*
 * Encodes and decodes the blocks of the resource section. writeResourceBlock lays out a vector of
 * entries as one block: length-prefixed names and data behind a 12-byte header.
 * readResourceSection walks a whole section and skips zero padding between blocks. It checks every
 * length against its block before taking any bytes, so one broken block yields a BadFormat error
 * naming the offset and no entries at all.
 */
#include "platform/components/formresourceblob.h"

#include <QtEndian>

namespace components {

namespace {

constexpr char blockMagic[] = "PZRS";

void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putName(QByteArray &out, const QString &text)
{
    // Cut to 0xFFFF bytes so the length fits the u16 prefix; a longer name is stored shortened.
    const QByteArray bytes = text.toUtf8().left(0xFFFF);
    putU16(out, quint16(bytes.size()));
    out.append(bytes);
}

sys::Error broken(qsizetype at, const QString &what)
{
    return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("Resource section: ") + what,
                          QStringLiteral("offset %1").arg(at));
}

} // namespace

QByteArray writeResourceBlock(const std::vector<ResourceEntry> &entries)
{
    QByteArray body;
    for (const ResourceEntry &e : entries) {
        putName(body, e.name);
        putName(body, e.type);
        putU32(body, quint32(e.data.size()));
        body.append(e.data);
    }
    QByteArray out(blockMagic, 4);
    // The size counts the 12 header bytes (magic, size, count) too: one entry named "A" of type
    // "RCDATA" with 3 data bytes gives a body of 2+1+2+6+4+3 = 18 and a size of 30.
    putU32(out, quint32(12 + body.size()));
    putU32(out, quint32(entries.size()));
    out.append(body);
    return out;
}

sys::Result<std::vector<ResourceEntry>> readResourceSection(const QByteArray &section)
{
    std::vector<ResourceEntry> result;
    const auto *data = reinterpret_cast<const uchar *>(section.constData());
    const qsizetype size = section.size();
    qsizetype at = 0;
    while (at < size) {
        // A block starts with its magic, never with zero, so any run of zero padding is stepped
        // over byte by byte.
        if (data[at] == 0) {
            ++at;
            continue;
        }
        if (size - at < 12 || section.mid(at, 4) != blockMagic)
            return broken(at, QStringLiteral("no block header"));
        const quint32 blockSize = qFromLittleEndian<quint32>(data + at + 4);
        const quint32 count = qFromLittleEndian<quint32>(data + at + 8);
        // Compared as quint64 so a large u32 size cannot wrap, and a size under 12 is refused
        // because it would start p beyond end.
        if (blockSize < 12 || blockSize > quint64(size - at))
            return broken(at, QStringLiteral("block size beyond the section"));
        const qsizetype end = at + blockSize;
        qsizetype p = at + 12;
        auto readName = [&](QString &out) {
            if (end - p < 2)
                return false;
            const quint16 n = qFromLittleEndian<quint16>(data + p);
            p += 2;
            // Names and data are bounded by the block's end, not the section's, so an entry never
            // reads into the next block.
            if (end - p < n)
                return false;
            out = QString::fromUtf8(section.mid(p, n));
            p += n;
            return true;
        };
        for (quint32 i = 0; i < count; ++i) {
            ResourceEntry e;
            if (!readName(e.name) || !readName(e.type) || end - p < 4)
                return broken(p, QStringLiteral("truncated entry"));
            const quint32 length = qFromLittleEndian<quint32>(data + p);
            p += 4;
            if (length > quint64(end - p))
                return broken(p, QStringLiteral("entry longer than its block"));
            e.data = section.mid(p, length);
            p += length;
            result.push_back(std::move(e));
        }
        // The entries must fill the block exactly; leftover bytes mean that count and size
        // disagree.
        if (p != end)
            return broken(p, QStringLiteral("block size does not match its entries"));
        at = end;
    }
    return result;
}

} // namespace components
