/*
 * Keeps every record and text as its own zeroed byte block in a vector of slots, and hands out
 * 32-bit references that pack the slot number + 1 with the slot's generation byte. allocate reuses
 * the most recently freed slot first. release drops the block, bumps the generation and queues the
 * slot, so slotOf turns away any reference made before the free. create stamps the kind and the
 * record's own reference into its header, which lets refOf map an address back to its reference.
 * freeChain follows Next links and the catalogue's texts and owned chains to free a whole tree.
 * The free functions at the end all go through the process-wide instance.
 */
#include "platform/corlith/recordstore.h"

#include "platform/corlith/jobrecords.h"

#include <bit>

// Fields are copied to and from native integers and doubles by memcpy, so the stored byte order
// matches the machine's only on little-endian targets.
static_assert(std::endian::native == std::endian::little, "records are little-endian");

namespace corlith {

namespace {
// A reference holds the slot number + 1 in its low 24 bits and the slot's generation
// in its high 8, so a reference kept past a free no longer resolves. A slot whose
// generation would wrap is retired instead of reused: a stale reference never matches.
constexpr std::uint32_t IndexBits = 24;
constexpr std::uint32_t IndexMask = (1u << IndexBits) - 1;
// A slot freed at this generation is never pushed back on the free list, so it stays empty for
// good.
constexpr std::uint8_t LastGeneration = 0xFF;

Ref makeRef(std::uint32_t index, std::uint8_t generation)
{
    // Slot 0 at generation 0 gives 1, so 0 never names a slot; slot 4 at generation 2 gives 5 + (2
    // << 24) = 33554437.
    return (index + 1) | (std::uint32_t(generation) << IndexBits);
}
} // namespace

RecordStore &RecordStore::instance()
{
    static RecordStore store;
    return store;
}

Ref RecordStore::allocate(std::uint32_t size, bool isText)
{
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        // The slot count stops at IndexMask, so index + 1 always fits in 24 bits; past that
        // allocate answers 0 and create answers null.
        if (m_slots.size() >= IndexMask)
            return 0;
        index = std::uint32_t(m_slots.size());
        m_slots.emplace_back();
    }
    Slot &slot = m_slots[index];
    // Zeroing also gives a text block its terminating zero, since createText copies only the
    // text's own bytes into size + 1.
    slot.block = std::make_unique<std::byte[]>(size); // zeroed
    slot.size = size;
    slot.isText = isText;
    ++m_live;
    return makeRef(index, slot.generation);
}

const RecordStore::Slot *RecordStore::slotOf(Ref ref) const
{
    const std::uint32_t low = ref & IndexMask;
    if (low == 0 || low > m_slots.size())
        return nullptr;
    const Slot &slot = m_slots[low - 1];
    // A null block marks a freed or retired slot, and a different generation marks a reference
    // older than the slot's last free.
    if (!slot.block || slot.generation != std::uint8_t(ref >> IndexBits))
        return nullptr;
    return &slot;
}

void RecordStore::release(Ref ref)
{
    if (!slotOf(ref))
        return;
    const std::uint32_t index = (ref & IndexMask) - 1;
    Slot &slot = m_slots[index];
    slot.block.reset();
    slot.size = 0;
    slot.isText = false;
    --m_live;
    if (slot.generation == LastGeneration)
        return;
    ++slot.generation;
    m_freeSlots.push_back(index);
}

void *RecordStore::create(int kind)
{
    const KindInfo *info = kindInfo(kind);
    if (!info)
        return nullptr;
    const Ref ref = allocate(std::uint32_t(info->size), false);
    if (!ref)
        return nullptr;
    void *record = slotOf(ref)->block.get();
    writeInt(record, rec::header::Kind, kind);
    writeRef(record, rec::header::Self, ref);
    return record;
}

Ref RecordStore::createText(std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    const Ref ref = allocate(std::uint32_t(utf8.size() + 1), true);
    if (const Slot *slot = slotOf(ref))
        std::memcpy(slot->block.get(), utf8.data(), utf8.size());
    return ref;
}

void *RecordStore::resolve(Ref ref) const
{
    // Records only: a text block is far smaller than any record header.
    const Slot *slot = slotOf(ref);
    return slot && !slot->isText ? slot->block.get() : nullptr;
}

Ref RecordStore::refOf(const void *record) const
{
    if (!record)
        return 0;
    const Ref ref = readRef(record, rec::header::Self);
    const Slot *slot = slotOf(ref);
    // The address check keeps a pointer whose Self bytes name some other live slot from being
    // taken for that record.
    return slot && !slot->isText && slot->block.get() == record ? ref : 0;
}

const char *RecordStore::text(Ref ref) const
{
    const Slot *slot = slotOf(ref);
    return slot && slot->isText ? reinterpret_cast<const char *>(slot->block.get()) : "";
}

void RecordStore::freeText(Ref ref)
{
    const Slot *slot = slotOf(ref);
    if (slot && slot->isText)
        release(ref);
}

void RecordStore::freeChain(void *head)
{
    // A work list instead of recursion: cut trees may nest deeply. A link to a record
    // freed already resolves to null, so a looped chain ends too; a text reference where
    // a link belongs resolves to null as well.
    std::vector<Ref> pending;
    if (Ref first = refOf(head))
        pending.push_back(first);
    while (!pending.empty()) {
        Ref ref = pending.back();
        pending.pop_back();
        // Next is read before release because release frees the block it lives in; owned chains
        // pushed on pending are walked after the current chain ends. A record of an unknown kind
        // frees no texts or chains but is still released.
        while (void *record = resolve(ref)) {
            if (const KindInfo *info = kindInfo(readInt(record, rec::header::Kind))) {
                for (int offset : info->texts)
                    freeText(readRef(record, offset));
                for (int offset : info->ownedChains)
                    if (Ref child = readRef(record, offset))
                        pending.push_back(child);
            }
            const Ref next = readRef(record, rec::header::Next);
            release(ref);
            ref = next;
        }
    }
}

void *linkAt(const void *record, int offset)
{
    return record ? RecordStore::instance().resolve(readRef(record, offset)) : nullptr;
}

void setLink(void *record, int offset, const void *target)
{
    // A null target writes 0, because refOf answers 0 for null.
    writeRef(record, offset, RecordStore::instance().refOf(target));
}

const char *textAt(const void *record, int offset)
{
    return record ? RecordStore::instance().text(readRef(record, offset)) : "";
}

void setText(void *record, int offset, std::string_view utf8)
{
    RecordStore &store = RecordStore::instance();
    // The old text is freed first; an empty utf8 then leaves the field at 0, which reads back as
    // "".
    store.freeText(readRef(record, offset));
    writeRef(record, offset, store.createText(utf8));
}

void *nextRecord(const void *record)
{
    return linkAt(record, rec::header::Next);
}

void *appendRecord(void **head, int kind)
{
    if (!head)
        return nullptr;
    void *record = RecordStore::instance().create(kind);
    if (!record)
        return nullptr;
    void *last = *head;
    if (!last) {
        *head = record;
        return record;
    }
    // Walks to the tail each time, so appending costs the chain's length; the new record's Next is
    // 0 from its zeroed block.
    while (void *next = nextRecord(last))
        last = next;
    setLink(last, rec::header::Next, record);
    return record;
}

} // namespace corlith
