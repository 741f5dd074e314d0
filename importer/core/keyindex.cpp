#include "importer/core/keyindex.h"

#include <QHashFunctions>

namespace gridwell {

namespace {

// Folded text holds no ASCII capital, so lowering ASCII alone matches the fold.
char16_t lower(char16_t c) noexcept
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// The hash of text with its ASCII capitals lowered; ascii tells whether text is all
// ASCII. Seeded per process, as QHash is, so that a sheet cannot be made to pile its
// keys onto one slot.
quint32 hashOf(QStringView text, bool &ascii) noexcept
{
    static const quint64 seed = QHashSeed::globalSeed();
    quint64 h = 0xcbf29ce484222325ull ^ seed;
    char16_t any = 0;
    for (const QChar c : text) {
        any |= c.unicode();
        h = (h ^ lower(c.unicode())) * 0x100000001b3ull;
    }
    ascii = any <= 0x7f;
    // The multiplication leaves the low bits, which pick the slot, poorly mixed.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return quint32(h);
}

// The form keys compare in, up to ASCII capitals, and its hash: the key itself when it
// is ASCII, else its case fold, kept in folded.
QStringView comparable(QStringView key, QString &folded, quint32 &hash)
{
    bool ascii = true;
    hash = hashOf(key, ascii);
    if (ascii)
        return key;
    folded = key.toString().toCaseFolded();
    hash = hashOf(folded, ascii);
    return folded;
}

bool sameLowered(QStringView a, QStringView b) noexcept
{
    if (a.size() != b.size())
        return false;
    const char16_t *x = a.utf16();
    const char16_t *y = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lower(x[i]) != lower(y[i]))
            return false;
    return true;
}

// Whether the stored key compares equal to a key already in comparable form: in one
// pass while the stored key is ASCII, else through its fold.
bool matches(QStringView wanted, QStringView stored)
{
    const char16_t *x = wanted.utf16();
    const char16_t *y = stored.utf16();
    bool same = wanted.size() == stored.size();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (y[i] > 0x7f)
            return sameLowered(wanted, stored.toString().toCaseFolded());
        same = same && lower(x[i]) == lower(y[i]);
    }
    return same;
}

} // namespace

void KeyIndex::reserve(int count)
{
    if (count <= 0)
        return;
    std::size_t slotCount = 16;
    while (slotCount < 2 * std::size_t(count))
        slotCount *= 2;
    if (slotCount > m_slots.size())
        rehash(slotCount);
}

void KeyIndex::clear()
{
    m_slots.clear();
    m_count = 0;
}

int KeyIndex::findAt(QStringView key, const void *keyAt, KeyAtFunction function) const
{
    if (m_count == 0 || key.isEmpty())
        return -1;
    QString folded;
    quint32 hash = 0;
    const QStringView wanted = comparable(key, folded, hash);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.position < 0)
            return -1;
        if (slot.hash == hash && matches(wanted, function(keyAt, slot.position)))
            return slot.position;
    }
}

bool KeyIndex::insertAt(QStringView key, int position, const void *keyAt, KeyAtFunction function)
{
    if (key.isEmpty())
        return false;
    if (2 * std::size_t(m_count + 1) > m_slots.size())
        rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
    QString folded;
    quint32 hash = 0;
    const QStringView wanted = comparable(key, folded, hash);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.position < 0) {
            slot = {hash, position};
            ++m_count;
            return true;
        }
        if (slot.hash == hash && matches(wanted, function(keyAt, slot.position)))
            return false;
    }
}

void KeyIndex::rehash(std::size_t slotCount)
{
    std::vector<Slot> old(slotCount);
    old.swap(m_slots);
    const std::size_t mask = slotCount - 1;
    for (const Slot &slot : old) {
        if (slot.position < 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].position >= 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

} // namespace gridwell
