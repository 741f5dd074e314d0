#pragma once
// The one-sheet report: one detail band per layout of the chosen range, with its
// drawing, the lines of the pieces cut from it and its cut-sequence table.
#include "report/reports/baseqr.h"
#include "report/reports/cutsequence.h"
#include "report/reports/layoutwalk.h"
#include "report/reports/optimization.h"
#include "report/reports/ottimizzatexts.h"
#include "report/reports/qrxoptimization.h"

class TOttimizza1LastraQR : public TBaseQR {
    Q_OBJECT

public:
    /// Option bits read by this report.
    enum OptionBit : std::int32_t { optLayoutPieces = 64, optCutTable = 512 };

    explicit TOttimizza1LastraQR(QObject *parent = nullptr);

    /// First and last layout to print, from 1 (set by the print dialog).
    int FirstLayout() const { return m_firstLayout; }
    void SetFirstLayout(int layout) { m_firstLayout = layout; }
    int LastLayout() const { return m_lastLayout; }
    void SetLastLayout(int layout) { m_lastLayout = layout; }

    // Published handlers of this report.
    void BaseQRBeforePrint(reporting::Report &sender, bool &print);
    void BaseQRAfterPriontOrPreview(reporting::Report &sender);
    void QuickRepNeedData(reporting::Report &sender, bool &more);
    void DetailBandAfterPrint(reporting::Band &sender, bool printed);

    TOptimization *Optimization = nullptr;
    TQRXOptimization *QRXOptimization = nullptr;
    reporting::SubDetail *VolumiSubDetail = nullptr;
    reporting::GroupBand *VolumiGroup = nullptr;
    reporting::Band *VolumiFooter = nullptr;
    reporting::SubDetail *TagliSubDetail = nullptr;
    reporting::GroupBand *TagliGroup = nullptr;
    reporting::Band *TagliFooter = nullptr;

private:
    void buildForm();
    reporting::Label *langLabel(reporting::Band *band, const QString &caption, const QRectF &mm);

    optreport::SavedCounters m_savedCounters; ///< the host's counters during a run
    optreport::CutTableCursor m_cut;   ///< CutRows and CutRow
    bool m_sectionPrinted = false;
    JobRec m_job;
    SheetRec m_curSheet;
    optreport::LayoutWalk m_walk;      ///< CurLayout, CurPiece, CurPlacement, Placements, NextGroup, GroupCount, LayoutPos, LayoutBlock
    int m_firstLayout = 1;
    int m_lastLayout = 1;

    optreport::TextMap m_detailTexts;
    optreport::TextMap m_lineTexts;
};

