/*
 * Keeps the state the optimisation reports share while they walk a range of layouts. LayoutWalk
 * steps through one layout's print-order placements group by group, then moves on to the next
 * layout. SavedCounters takes a snapshot of the pieces' Used counters and the job's SoldArea and
 * writes it back later. CutTableCursor steps through a layout's cut-sequence rows. prepareCounters
 * runs before the walk, and then startPlacements, nextGroup and finishLayout run for each layout.
 */
#include "report/reports/layoutwalk.h"

#include "report/reports/optimization.h"

#include "platform/corlith/corlith_counters.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/counts.h"

namespace optreport {

namespace {

// Offset of a piece's Used counter (PieceRec::used()).
constexpr int kPieceUsedOffset = 124;

} // namespace

void LayoutWalk::prepareCounters(const JobRec &job, int firstLayout)
{
    countPlacedPieces(job);
    m_placed.clear();
    // Read right after countPlacedPieces, so each piece's Used then holds the total that all
    // layouts place; placedOf keeps answering from this table after Used is rewound below.
    forEachRec(job.firstPiece(), "prepareCounters", [&](const PieceRec &p) { m_placed.insert(p.address(), p.used()); });
    SetNrUsatoForUse(job.firstPiece().address());
    ChainCursor<LayoutRec> layouts("prepareCounters");
    LayoutRec before = layouts.start(job.firstLayout());
    // Starts at layout 1 and stops before firstLayout: firstLayout 3 takes away layouts 1 and 2,
    // and firstLayout 1 or less takes away none. The loop also stops when the chain ends.
    for (int i = 1; i < firstLayout && before; ++i, before = layouts.advance(before))
        DecreaseNrUsato(before.address());
}

// m_saved is false for a nil job, so restore then writes nothing.
SavedCounters::SavedCounters(const JobRec &job) : m_job(job), m_soldArea(job.soldArea()), m_saved(bool(job))
{
    forEachRec(job.firstPiece(), "SavedCounters", [&](const PieceRec &p) { m_used.push_back(p.used()); });
}

SavedCounters::~SavedCounters()
{
    restore();
}

SavedCounters::SavedCounters(SavedCounters &&other) noexcept
    : m_job(other.m_job), m_used(std::move(other.m_used)), m_soldArea(other.m_soldArea), m_saved(other.m_saved)
{
    // Disarms the moved-from object, so only one of the two writes the values back.
    other.m_saved = false;
}

SavedCounters &SavedCounters::operator=(SavedCounters &&other) noexcept
{
    if (this != &other) {
        // Puts back this object's own snapshot before taking over the other's.
        restore();
        m_job = other.m_job;
        m_used = std::move(other.m_used);
        m_soldArea = other.m_soldArea;
        m_saved = other.m_saved;
        other.m_saved = false;
    }
    return *this;
}

void SavedCounters::restore()
{
    if (!m_saved)
        return;
    // Cleared before writing, so a later call, including the destructor's, does nothing.
    m_saved = false;
    size_t i = 0;
    // A handler may have cut the list short; never write past what was saved.
    forEachRec(m_job.firstPiece(), "SavedCounters", [&](const PieceRec &p) {
        if (i < m_used.size())
            p.setIntAt(kPieceUsedOffset, m_used[i++]);
    });
    m_job.setSoldArea(m_soldArea);
}

void countPlacedPieces(const JobRec &job)
{
    ClearNrUsato(job.firstPiece().address());
    NumTotPZUsed(job.address());
}

void LayoutWalk::startPlacements()
{
    if (!layout)
        return;
    m_placements.reset(OrdXPrintVOL(layout.address()));
    current = PlacementRec(m_placements.get());
    next = PlacementRec();
    piece = current.piece();
}

void LayoutWalk::nextGroup()
{
    const RecordGroup group = positionGroupFrom(current, layout.repetitions());
    groupCount = group.count;
    next = group.next;
}

void LayoutWalk::finishLayout(TOptimization &cursor)
{
    m_placements.reset();
    current = PlacementRec();
    DecreaseNrUsato(layout.address());
    ++layoutPos;
    // Runs before layout moves on, so the block grows by the finished layout's repetitions: with
    // layoutBlock 1 and 3 repetitions, the next layout's first sheet is 4.
    countBlock();
    layout = cursor.Next();
}

void LayoutWalk::countBlock()
{
    // Summed in 64 bits before capCount narrows the result back to int.
    layoutBlock = corlith::capCount(std::int64_t(layoutBlock) + layout.repetitions());
}

void CutTableCursor::prepare(const LayoutRec &layout)
{
    rows.clear();
    // Set even when no rows are built, so more() is simply false for a nil layout or one without a
    // cut tree.
    prepared = true;
    row = 0;
    if (layout && layout.cutTree())
        rows = buildLayoutCutTable(layout);
}

void CutTableCursor::clear()
{
    rows.clear();
    prepared = false;
}

void CutTableCursor::takeRow()
{
    const CutRow &r = rows[size_t(row)];
    // row must be below rows.size(), which more() checks before a row is taken.
    for (int i = 0; i < kCutColumns; ++i)
        cells[i] = r[size_t(i)];
}

QString CutTableCursor::cellOf(const QString &cellName) const
{
    // Names match exactly and with case; a name's position in this list is its column index.
    static const char *const names[kCutColumns] = {"X2Elab", "Y2Elab", "ZElab", "VElab", "WElab", "QElab", "RElab"};
    for (int i = 0; i < kCutColumns; ++i)
        if (cellName == QLatin1String(names[i]))
            return cells[i];
    return {};
}

} // namespace optreport
