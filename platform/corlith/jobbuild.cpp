/*
 * Builds a job's record graph in the record store from JobData. The job record gets its plain
 * fields from the field tables. Chains of sheet, piece and layout records then hang off its head
 * links, and each layout carries its own placement chain and a cut tree whose nodes nest through
 * FirstChild. Index links in the data become record pointers through the sheet and piece vectors
 * that buildList fills, so those two lists are built before any layout. buildJob checks the
 * indices first so that building stays inside those vectors, and replaceCurrentJob swaps the
 * finished job into the root.
 */
#include "platform/corlith/jobbuild.h"

#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobfields.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/ownedchain.h"
#include "platform/corlith/recordstore.h"

namespace corlith {

namespace {

/// Appends a record to a chain kept by its last element, which keeps building linear.
class ChainBuilder {
public:
    ChainBuilder(void *owner, int headOffset) : m_owner(owner), m_headOffset(headOffset) {}
    // The first record goes into the owner's link at headOffset, and each later one into the
    // previous record's Next link. A failed create returns null and leaves the chain as it was.
    void *append(int kind)
    {
        void *record = RecordStore::instance().create(kind);
        if (!record)
            return nullptr;
        if (m_last)
            setLink(m_last, rec::header::Next, record);
        else
            setLink(m_owner, m_headOffset, record);
        m_last = record;
        return record;
    }

private:
    void *m_owner;
    int m_headOffset;
    void *m_last = nullptr;
};

// Recursive: each node becomes a cut-node record in the owner's chain. Its children become a chain
// headed at that record's FirstChild, built before the next sibling is appended. A negative piece
// leaves the Piece link unset.
bool buildCuts(void *owner, int headOffset, const std::vector<CutNodeData> &nodes, const std::vector<void *> &pieces)
{
    ChainBuilder chain(owner, headOffset);
    for (const CutNodeData &node : nodes) {
        void *record = chain.append(rec::KindCutNode);
        if (!record)
            return false;
        writeInt(record, rec::cutnode::CutPosition, node.cutPosition);
        if (node.piece >= 0)
            setLink(record, rec::cutnode::Piece, pieces[std::size_t(node.piece)]);
        if (!buildCuts(record, rec::cutnode::FirstChild, node.children, pieces))
            return false;
    }
    return true;
}

/// Builds the chain of one list of the job; records answers the records in order.
template <class S>
bool buildList(void *job, int headOffset, int kind, const std::vector<S> &items,
               std::span<const FieldSpec<S>> table, std::vector<void *> &records)
{
    // records[i] ends up as the record of items[i], which is what lets an index in the data be
    // turned into a link later.
    records.reserve(items.size());
    ChainBuilder chain(job, headOffset);
    for (const S &item : items) {
        void *record = chain.append(kind);
        if (!record)
            return false;
        storeFields(record, item, table);
        records.push_back(record);
    }
    return true;
}

// Only the upper bound is tested here: buildCuts skips any negative piece, so -1 (no piece named)
// passes.
bool cutLinksHold(const std::vector<CutNodeData> &nodes, std::size_t pieceCount)
{
    for (const CutNodeData &node : nodes)
        if (node.piece >= std::int64_t(pieceCount) || !cutLinksHold(node.children, pieceCount))
            return false;
    return true;
}

// Covers every index that buildRecords turns into a pointer, so the sheets[...] and pieces[...]
// lookups there stay in range.
bool linksHold(const JobData &data)
{
    for (const LayoutData &layout : data.layouts) {
        if (!cutLinksHold(layout.cutTree, data.pieces.size()))
            return false;
        if (layout.sheet < 0 || std::size_t(layout.sheet) >= data.sheets.size())
            return false;
        for (const PlacementData &p : layout.placements)
            if (p.piece < 0 || std::size_t(p.piece) >= data.pieces.size())
                return false;
    }
    return true;
}

// Beyond the table fields, the file path, the packed date and the two counts are written here. On
// a failed create the function stops at once, with the records made so far already linked under
// job.
bool buildRecords(void *job, const JobData &data, const QString &filePath)
{
    using namespace rec;
    storeFields(job, data, jobFields());
    setText(job, job::FilePath, filePath.toUtf8().toStdString());
    writeInt(job, job::PackedDate, packDate(data.date));
    writeInt(job, job::PositionCount, std::int32_t(data.pieces.size()));
    writeInt(job, job::LayoutCount, std::int32_t(data.layouts.size()));

    std::vector<void *> sheets, pieces;
    if (!buildList(job, job::FirstSheet, KindSheet, data.sheets, sheetFields(), sheets)
        || !buildList(job, job::FirstPiece, KindPiece, data.pieces, pieceFields(), pieces))
        return false;
    ChainBuilder layoutChain(job, job::FirstLayout);
    for (const LayoutData &l : data.layouts) {
        void *record = layoutChain.append(KindLayout);
        if (!record)
            return false;
        storeFields(record, l, layoutFields());
        setLink(record, layout::Sheet, sheets[std::size_t(l.sheet)]);
        ChainBuilder placementChain(record, layout::FirstPlacement);
        for (const PlacementData &p : l.placements) {
            void *placementRecord = placementChain.append(KindPlacement);
            if (!placementRecord)
                return false;
            storeFields(placementRecord, p, placementFields());
            setLink(placementRecord, placement::Piece, pieces[std::size_t(p.piece)]);
        }
        if (!buildCuts(record, layout::CutTree, l.cutTree, pieces))
            return false;
    }
    return true;
}

} // namespace

// Example: 2024-03-15 gives (44 << 9) + (3 << 5) + 15 = 22528 + 96 + 15 = 22639. The day takes 5
// bits and the month 4, so the year sits from bit 9 up.
std::int32_t packDate(const QDate &date)
{
    if (!date.isValid() || date.year() < 1980 || date.year() > 9999)
        return 0;
    return ((date.year() - 1980) << 9) + (date.month() << 5) + date.day();
}

// The job record is held by OwnedChain until buildRecords succeeds; release() then passes it to
// the caller.
void *buildJob(const JobData &data, const QString &filePath)
{
    if (!linksHold(data))
        return nullptr;
    OwnedChain job(RecordStore::instance().create(rec::KindJob));
    if (!job || !buildRecords(job.get(), data, filePath))
        return nullptr;
    return job.release();
}

// The root is repointed before the old chain is freed, so it never links a freed job.
void replaceCurrentJob(void *job)
{
    void *root = GetLMain();
    void *previous = linkAt(root, rec::main::CurrentJob);
    setLink(root, rec::main::CurrentJob, job);
    RecordStore::instance().freeChain(previous);
}

} // namespace corlith
