/*
 * Counts the pieces a job's layouts use into each piece's Used field, and builds sorted copies of
 * piece and placement chains for printing. Every walk goes through forEachRecord with a LoopGuard
 * labelled by its entry point's name. Counting adds to Used without clearing it, so to count from
 * zero a caller first clears Used with ClearNrUsato or SetNrUsatoForUse. Sums go through addCounts
 * and are capped with capCount. The sorted lists are new chains built by appendCopy, which the
 * caller has to free.
 */
#include "platform/corlith/corlith_counters.h"

#include "platform/corlith/chainwalk.h"
#include "platform/corlith/counts.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace corlith {

namespace {

using namespace rec;

// placedPieces combines CountA and CountB with the layout's repetitions into the number of pieces
// this placement yields.
std::int64_t placementCount(const void *placement, std::int32_t repetitions)
{
    return placedPieces(readInt(placement, placement::CountA), readInt(placement, placement::CountB), repetitions);
}

// The sum is made in 64 bits and capped before it is written back to the 32-bit Used field.
void addUsed(void *piece, std::int64_t count)
{
    writeInt(piece, piece::Used, capCount(addCounts(readInt(piece, piece::Used), count)));
}

void setUsedToZero(void *firstPiece)
{
    LoopGuard guard("ClearNrUsato");
    forEachRecord(firstPiece, guard, [](void *p) { writeInt(p, piece::Used, 0); });
}

/// Adds each placement's pieces cut repetitions times to its piece's Used; answers the sum.
std::int64_t countPlacements(void *layoutRecord, const char *walk)
{
    // Repetitions is read once per layout and applies to all of its placements.
    const std::int32_t repetitions = readInt(layoutRecord, layout::Repetitions);
    std::int64_t total = 0;
    LoopGuard guard(walk);
    forEachRecord(linkAt(layoutRecord, layout::FirstPlacement), guard, [&](void *p) {
        const std::int64_t count = placementCount(p, repetitions);
        // A placement with no piece still adds to the total, but not to any Used.
        if (void *piece = linkAt(p, placement::Piece))
            addUsed(piece, count);
        total = addCounts(total, count);
    });
    return total;
}

// Appends a copy of record after *tail (the chain's head when *tail is null) and makes it
// the tail: the body is copied, the header (kind, link, own reference) is the new
// record's, and texts get blocks of their own. Keeping the tail keeps the copy linear.
void *appendCopy(void **head, void **tail, const void *record)
{
    const int kind = readInt(record, header::Kind);
    const KindInfo *info = kindInfo(kind);
    // On an unknown kind or a failed create, the chain is left unchanged and the caller's copy
    // list simply lacks that record.
    if (!info)
        return nullptr;
    RecordStore &store = RecordStore::instance();
    void *copy = store.create(kind);
    if (!copy)
        return nullptr;
    // Only the header is the new record's: the memcpy starts after header::Size, so the link set
    // here and the kind survive.
    if (*tail)
        setLink(*tail, header::Next, copy);
    else
        *head = copy;
    *tail = copy;
    std::memcpy(static_cast<std::byte *>(copy) + header::Size, static_cast<const std::byte *>(record) + header::Size,
                std::size_t(info->size - header::Size));
    // Texts get fresh blocks and owned chains are zeroed, so freeing the copy frees neither the
    // original's texts nor its chains. Other links are copied as they are.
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
    LoopGuard guard("NumTotPZUsed");
    // Each layout also adds to its pieces' Used, so two calls without clearing double every Used.
    forEachRecord(linkAt(job, job::FirstLayout), guard,
                  [&](void *l) { total = addCounts(total, countPlacements(l, "NumTotPZUsed")); });
    return capCount(total);
}

void *OrdXPrintPZ(void *job)
{
    if (!job)
        return nullptr;
    std::vector<void *> pieces;
    LoopGuard guard("OrdXPrintPZ");
    forEachRecord(linkAt(job, job::FirstPiece), guard, [&](void *p) { pieces.push_back(p); });
    // The sort is stable, so pieces with equal Position keep their chain order.
    std::stable_sort(pieces.begin(), pieces.end(), [](const void *a, const void *b) {
        return readInt(a, piece::Position) < readInt(b, piece::Position);
    });
    void *head = nullptr, *tail = nullptr;
    for (const void *p : pieces)
        appendCopy(&head, &tail, p);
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
    LoopGuard guard("OrdXPrintVOL");
    forEachRecord(linkAt(layoutRecord, layout::FirstPlacement), guard, [&](void *p) {
        const void *piece = linkAt(p, placement::Piece);
        // A placement without a piece sorts as position 0. Ties are broken by PositionKey, then by
        // chain order.
        entries.push_back({p, piece ? readInt(piece, piece::Position) : 0, readInt(p, placement::PositionKey)});
    });
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.position != b.position ? a.position < b.position : a.key < b.key;
    });
    void *head = nullptr, *tail = nullptr;
    for (const Entry &e : entries)
        appendCopy(&head, &tail, e.placement);
    return head;
}

void SetNrUsatoForUse(void *firstPiece)
{
    setUsedToZero(firstPiece);
}

void DecreaseNrUsato(void *layoutRecord)
{
    // Adds this layout's placements to their pieces' Used as countPlacements does; the total is
    // dropped.
    if (layoutRecord)
        countPlacements(layoutRecord, "DecreaseNrUsato");
}
