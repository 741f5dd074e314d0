#pragma once
// What the two optimisation reports share while they walk the layouts of a range: the
// current layout's placements in print order, the position group being printed, the
// numbering of layouts and sheets and the cut-sequence table.
#include "report/reports/cutsequence.h"
#include "report/reports/ottimizzatexts.h"

#include "report/base/records.h"

#include "platform/corlith/ownedchain.h"

#include <QHash>

#include <vector>

class TOptimization;

namespace optreport {

/// The piece lines of the layout being printed.
class LayoutWalk {
public:
    LayoutWalk() = default;
    LayoutWalk(const LayoutWalk &) = delete;
    LayoutWalk &operator=(const LayoutWalk &) = delete;

    /// Prepares the used counters for the range from firstLayout (from 1): every piece
    /// of job counts what the layouts before the range cut (SetNrUsatoForUse, then
    /// DecreaseNrUsato of each earlier layout). Notes first what all layouts place.
    void prepareCounters(const JobRec &job, int firstLayout);
    /// The pieces of piece's position that the job's layouts place in all.
    int placedOf(const PieceRec &of) const { return m_placed.value(of.address()); }

    /// Takes the print-order placements of layout (freed through the support library
    /// when replaced, at finishLayout and at destruction) and starts at the first.
    void startPlacements();
    /// Counts the group that starts at current and finds the placement after it.
    void nextGroup();
    /// Frees the placements, counts the layout as cut, numbers the next one and moves
    /// layout to the cursor's next layout.
    void finishLayout(TOptimization &cursor);
    /// Numbers the next layout's first sheet: the block moves on by the repetitions.
    void countBlock();

    LayoutRec layout;       ///< CurLayout
    PlacementRec current;   ///< CurPlacement
    PlacementRec next;      ///< NextGroup
    PieceRec piece;         ///< CurPiece of the piece lines
    int groupCount = 0;     ///< GroupCount
    int layoutPos = 1;      ///< LayoutPos
    int layoutBlock = 1;    ///< LayoutBlock

private:
    corlith::OwnedChain m_placements;
    QHash<void *, int> m_placed;
};

/// The host's counters of a job, taken at the start of a run and put back when the run
/// ends: the job in memory belongs to the host, and the reports reuse the pieces' Used
/// counters (and the job's SoldArea) as working fields. Restores on destruction too.
class SavedCounters {
public:
    SavedCounters() = default;
    explicit SavedCounters(const JobRec &job);
    ~SavedCounters();
    SavedCounters(const SavedCounters &) = delete;
    SavedCounters &operator=(const SavedCounters &) = delete;
    SavedCounters(SavedCounters &&other) noexcept;
    SavedCounters &operator=(SavedCounters &&other) noexcept;

    /// Writes the saved values back (once; later calls do nothing).
    void restore();

private:
    JobRec m_job;
    std::vector<std::int32_t> m_used;
    double m_soldArea = 0;
    bool m_saved = false;
};

/// The pieces of each position that the job's layouts place in all (ClearNrUsato, then
/// NumTotPZUsed): what the summary and the pieces list print as used.
void countPlacedPieces(const JobRec &job);

/// The cut-sequence table of the layout being printed and the row to print next.
struct CutTableCursor {
    CutTable rows;
    bool prepared = false;
    int row = 0;
    QString cells[kCutColumns]; ///< the texts of the row being printed

    /// A fresh table for layout (no rows without a cut tree, or for a nil layout).
    void prepare(const LayoutRec &layout);
    /// Frees the table (nothing more prints until prepare).
    void clear();
    bool more() const { return prepared && row < int(rows.size()); }
    /// Takes row's texts into cells.
    void takeRow();
    /// The text of the cell of that name in the row taken ("X2Elab" to "RElab"; empty
    /// for another name).
    QString cellOf(const QString &cellName) const;
};

} // namespace optreport
