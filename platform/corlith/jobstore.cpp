// The C functions of the job in memory and its record chains.
#include "platform/corlith/corlith_job.h"

#include "platform/corlith/chainwalk.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"

#include <algorithm>
#include <map>

using corlith::RecordStore;

void *GetLMain(void)
{
    // The root lives as long as the library; created on first use.
    static void *root = RecordStore::instance().create(corlith::rec::KindMain);
    return root;
}

// Frees every record of the chain from head on, and returns null so the caller can assign the
// result back to its head pointer.
void *DelAllMEM(void *head)
{
    RecordStore::instance().freeChain(head);
    return nullptr;
}

void *NewEndMEM(void **head, int32_t kind)
{
    return corlith::appendRecord(head, kind);
}

// Follows index links from head; an index of 0 or below returns head itself, and an index past the
// end returns null (for example, index 5 in a chain of 3).
void *GetElmMEM(void *head, int32_t index)
{
    void *record = head;
    for (int32_t i = 0; i < index && record; ++i)
        record = corlith::nextRecord(record);
    return record;
}

// Counts records starting from -1, so the result is the index of the last record: 2 for a chain of
// 3, and -1 for a null head. The guard stops a chain that links back on itself.
int32_t NumEndMEM(void *head)
{
    int32_t last = -1;
    corlith::LoopGuard guard("NumEndMEM");
    corlith::forEachRecord(head, guard, [&](void *) { ++last; });
    return last;
}

namespace {
// Sizes set through CorlithSetReportedSize, keyed by kind; they take precedence over the kind
// table.
std::map<int32_t, int32_t> &reportedSizes()
{
    static std::map<int32_t, int32_t> sizes;
    return sizes;
}
} // namespace

// A reported size wins over the table size; a kind that is in neither gives 0.
int32_t CSizeOfMEM(int32_t kind)
{
    const auto it = reportedSizes().find(kind);
    if (it != reportedSizes().end())
        return it->second;
    const corlith::KindInfo *info = corlith::kindInfo(kind);
    return info ? info->size : 0;
}

// A negative size removes the override, so the table size applies again; 0 or more replaces it.
void CorlithSetReportedSize(int32_t kind, int32_t size)
{
    if (size < 0)
        reportedSizes().erase(kind);
    else
        reportedSizes()[kind] = size;
}

// An unknown kind gives an empty string rather than null.
const char *CDescOfMEM(int32_t kind)
{
    const corlith::KindInfo *info = corlith::kindInfo(kind);
    return info ? info->description : "";
}

void *CorlithResolve(uint32_t ref)
{
    return RecordStore::instance().resolve(ref);
}

uint32_t CorlithRefOf(const void *record)
{
    return RecordStore::instance().refOf(record);
}

const char *CorlithText(uint32_t ref)
{
    return RecordStore::instance().text(ref);
}

// Returns -1 when the record is not in the store or the offset is not one of its kind's text
// fields, and 0 after storing the text. A null string is stored as empty.
int32_t CorlithSetText(void *record, int32_t offset, const char *utf8)
{
    if (!RecordStore::instance().refOf(record))
        return -1;
    const corlith::KindInfo *info = corlith::kindInfo(corlith::readInt(record, corlith::rec::header::Kind));
    if (!info || std::find(info->texts.begin(), info->texts.end(), offset) == info->texts.end())
        return -1; // only text fields: anything else would be overwritten or leak
    corlith::setText(record, offset, utf8 ? std::string_view(utf8) : std::string_view());
    return 0;
}
