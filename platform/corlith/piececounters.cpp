#include "platform/corlith/corlith_counters.h"

#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace corlith {

namespace {

using namespace rec;

std::int32_t saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void addUsed(void *piece, std::int64_t count)
{
    writeInt(piece, piece::Used, saturate(readInt(piece, piece::Used) + count));
}

void setUsedToZero(void *firstPiece)
{
    for (void *p = firstPiece; p; p = nextRecord(p))
        writeInt(p, piece::Used, 0);
}

std::int64_t placementCount(const void *placement, std::int32_t repetitions)
{
    return std::int64_t(readInt(placement, placement::CountA)) * readInt(placement, placement::CountB) * repetitions;
}

// Appends a copy of record to *head: the body is copied, the header (kind, link, own
// reference) is the new record's, and texts get blocks of their own.
void *appendCopy(void **head, const void *record)
{
    const int kind = readInt(record, header::Kind);
    const KindInfo *info = kindInfo(kind);
    if (!info)
        return nullptr;
    void *copy = appendRecord(head, kind);
    if (!copy)
        return nullptr;
    std::memcpy(static_cast<std::byte *>(copy) + header::Size, static_cast<const std::byte *>(record) + header::Size,
                std::size_t(info->size - header::Size));
    RecordStore &store = RecordStore::instance();
    for (int offset : info->texts)
        writeRef(copy, offset, store.createText(textAt(record, offset)));
    for (int offset : info->ownedChains)
        writeRef(copy, offset, 0);
    return copy;
}

} // namespace

} // namespace corlith

using namespace corlith;
using namespace corlith::rec;

void ClearNrUsato(void *firstPiece)
{
    setUsedToZero(firstPiece);
}

int32_t NumTotPZUsed(void *job)
{
    if (!job)
        return 0;
    std::int64_t total = 0;
    for (void *l = linkAt(job, job::FirstLayout); l; l = nextRecord(l)) {
        const std::int32_t repetitions = readInt(l, layout::Repetitions);
        for (void *p = linkAt(l, layout::FirstPlacement); p; p = nextRecord(p)) {
            const std::int64_t count = placementCount(p, repetitions);
            if (void *piece = linkAt(p, placement::Piece))
                addUsed(piece, count);
            total += count;
        }
    }
    return saturate(total);
}

void *OrdXPrintPZ(void *job)
{
    if (!job)
        return nullptr;
    std::vector<void *> pieces;
    for (void *p = linkAt(job, job::FirstPiece); p; p = nextRecord(p))
        pieces.push_back(p);
    std::stable_sort(pieces.begin(), pieces.end(), [](const void *a, const void *b) {
        return readInt(a, piece::Position) < readInt(b, piece::Position);
    });
    void *head = nullptr;
    for (const void *p : pieces)
        appendCopy(&head, p);
    return head;
}

void *OrdXPrintVOL(void *layoutRecord)
{
    if (!layoutRecord)
        return nullptr;
    struct Entry {
        void *placement;
        std::int32_t position;
        std::int32_t key;
    };
    std::vector<Entry> entries;
    for (void *p = linkAt(layoutRecord, layout::FirstPlacement); p; p = nextRecord(p)) {
        const void *piece = linkAt(p, placement::Piece);
        entries.push_back({p, piece ? readInt(piece, piece::Position) : 0, readInt(p, placement::PositionKey)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.position != b.position ? a.position < b.position : a.key < b.key;
    });
    void *head = nullptr;
    for (const Entry &e : entries)
        appendCopy(&head, e.placement);
    return head;
}

void SetNrUsatoForUse(void *firstPiece)
{
    setUsedToZero(firstPiece);
}

void DecreaseNrUsato(void *layoutRecord)
{
    if (!layoutRecord)
        return;
    const std::int32_t repetitions = readInt(layoutRecord, layout::Repetitions);
    for (void *p = linkAt(layoutRecord, layout::FirstPlacement); p; p = nextRecord(p))
        if (void *piece = linkAt(p, placement::Piece))
            addUsed(piece, placementCount(p, repetitions));
}
