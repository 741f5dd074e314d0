#pragma once
// The record store behind the job in memory: every record and text is a separately
// allocated byte block named by a 32-bit reference, so blocks never move while they
// exist and a freed reference resolves to nothing. User-interface thread only.
#include "platform/corlith/corlith_api.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace corlith {

/// A 32-bit reference to a record or text; 0 = none.
using Ref = std::uint32_t;

/// One entry of the kind catalogue.
struct KindInfo {
    int size = 0;                     ///< bytes of a record of this kind
    const char *description = "";     ///< shown by the size check
    std::span<const int> texts;       ///< offsets of text fields, freed with the record
    std::span<const int> ownedChains; ///< offsets of links to chains freed with the record
};

/// Catalogue entry of a kind, or null for a number outside 1 to 61.
CORLITH_EXPORT const KindInfo *kindInfo(int kind);

class CORLITH_EXPORT RecordStore {
public:
    /// The process-wide store.
    static RecordStore &instance();

    /// A new zeroed record of a kind with its header filled; null for an unknown kind
    /// or a full store.
    void *create(int kind);
    /// A new text block holding utf8 and a terminating zero; 0 for an empty text.
    Ref createText(std::string_view utf8);

    /// Address of a live record; null for 0, a freed reference or a text reference.
    void *resolve(Ref ref) const;
    /// Reference of a live record; 0 when address is null or not a live record.
    Ref refOf(const void *record) const;
    /// Text of a text reference; "" for 0 or a freed one.
    const char *text(Ref ref) const;

    /// Frees the chain at head (links at offset 4) with the chains and texts it owns.
    void freeChain(void *head);
    /// Frees one text block.
    void freeText(Ref ref);

    /// Number of live records and texts, for leak checks.
    std::size_t liveCount() const { return m_live; }

private:
    struct Slot {
        std::unique_ptr<std::byte[]> block;
        std::uint32_t size = 0;
        std::uint8_t generation = 0;
        bool isText = false;
    };
    Ref allocate(std::uint32_t size, bool isText);
    void release(Ref ref);
    const Slot *slotOf(Ref ref) const;

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::size_t m_live = 0;
};

// Field access at byte offsets: copies, never casts of possibly misaligned addresses.

inline std::int32_t readInt(const void *record, int offset)
{
    std::int32_t v;
    std::memcpy(&v, static_cast<const std::byte *>(record) + offset, sizeof v);
    return v;
}
inline void writeInt(void *record, int offset, std::int32_t v)
{
    std::memcpy(static_cast<std::byte *>(record) + offset, &v, sizeof v);
}
inline double readReal(const void *record, int offset)
{
    double v;
    std::memcpy(&v, static_cast<const std::byte *>(record) + offset, sizeof v);
    return v;
}
inline void writeReal(void *record, int offset, double v)
{
    std::memcpy(static_cast<std::byte *>(record) + offset, &v, sizeof v);
}
inline Ref readRef(const void *record, int offset)
{
    return static_cast<Ref>(readInt(record, offset));
}
inline void writeRef(void *record, int offset, Ref ref)
{
    writeInt(record, offset, static_cast<std::int32_t>(ref));
}

/// The record a link field names, or null.
CORLITH_EXPORT void *linkAt(const void *record, int offset);
/// Points a link field at target (null clears it); the old target is not freed.
CORLITH_EXPORT void setLink(void *record, int offset, const void *target);
/// The text a text field holds; "" when none.
CORLITH_EXPORT const char *textAt(const void *record, int offset);
/// Replaces a text field, freeing the old text.
CORLITH_EXPORT void setText(void *record, int offset, std::string_view utf8);
/// The next record of a list, or null (also for a null record).
CORLITH_EXPORT void *nextRecord(const void *record);
/// Appends a new record of kind to the chain *head; answers it (null for a bad kind).
CORLITH_EXPORT void *appendRecord(void **head, int kind);

} // namespace corlith
