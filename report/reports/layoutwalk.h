#pragma once
// What the two optimisation reports share while they walk the layouts of a range: the
// current layout's placements in print order, the position group being printed, the
// numbering of layouts and sheets, the cut-sequence table, and the labels they print.
#include "report/reports/cutsequence.h"
#include "report/reports/ottimizzatexts.h"

#include "platform/reporting/band.h"
#include "platform/reporting/reportcontrols.h"
#include "report/base/records.h"

#include <functional>

class TOptimization;

namespace optreport {

/// The piece lines of the layout being printed.
class LayoutWalk {
public:
    LayoutWalk() = default;
    ~LayoutWalk();
    LayoutWalk(const LayoutWalk &) = delete;
    LayoutWalk &operator=(const LayoutWalk &) = delete;

    /// Prepares the used counters for the range from firstLayout (from 1): every piece
    /// of job counts what the layouts before the range cut (SetNrUsatoForUse, then
    /// DecreaseNrUsato of each earlier layout).
    static void prepareCounters(const JobRec &job, int firstLayout);

    /// Takes the print-order placements of layout (freed through the support library
    /// when replaced, at finishLayout and at destruction) and starts at the first.
    void startPlacements();
    /// Counts the group that starts at current and finds the placement after it.
    void nextGroup();
    /// Frees the placements, counts the layout as cut, numbers the next one and moves
    /// layout to the cursor's next layout.
    void finishLayout(TOptimization &cursor);

    LayoutRec layout;       ///< CurLayout
    PlacementRec current;   ///< CurPlacement
    PlacementRec next;      ///< NextGroup
    PieceRec piece;         ///< CurPiece of the piece lines
    int groupCount = 0;     ///< GroupCount
    int layoutPos = 1;      ///< LayoutPos
    int layoutBlock = 1;    ///< LayoutBlock

private:
    void freePlacements();
    PlacementRec m_placements;
};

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
};

/// A static label translated by translate (the report's LangLabelPrint).
reporting::Label *langLabel(reporting::Band *band, const QString &caption, const QRectF &mm,
                            const std::function<void(reporting::Label &, QString &)> &translate);
/// A label printing the text of texts under handler; named band + "_" + handler.
reporting::Label *valueLabel(reporting::Band *band, const QString &handler, const TextMap *texts, const QRectF &mm,
                             int alignment = Qt::AlignLeft);
/// The column letters X to R in header and the seven cells of rows, printing cursor's cells.
void addCutTableColumns(reporting::Band *header, reporting::Band *rows, const CutTableCursor *cursor);

} // namespace optreport
