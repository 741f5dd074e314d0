#pragma once
// The one-sheet report: one detail band per layout of the chosen range, with its
// drawing, the lines of the pieces cut from it and its cut-sequence table.
#include "report/reports/baseqr.h"
#include "report/reports/cutsequence.h"
#include "report/reports/layoutwalk.h"
#include "report/reports/optimization.h"
#include "report/reports/ottimizzatexts.h"
#include "report/reports/qrxoptimization.h"

#include "report/base/flags.h"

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

    // Published handlers of this report, bound by name from its form text.
    Q_INVOKABLE void BaseQRBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void BaseQRAfterPriontOrPreview(QObject *sender);
    Q_INVOKABLE void QuickRepNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void DetailBandBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void DetailBandAfterPrint(QObject *sender, bool printed);
    // Value labels print the text their caption names.
    Q_INVOKABLE void DetailTextPrint(QObject *sender, QString &value);
    Q_INVOKABLE void LineTextPrint(QObject *sender, QString &value);
    /// A cell of the cut-sequence row being printed, by the cell's name (X2Elab to RElab).
    Q_INVOKABLE void CutCellPrint(QObject *sender, QString &value);
    Q_INVOKABLE void VolumiGroupBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void VolumiSubDetailNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void VolumiSubDetailBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void VolumiSubDetailAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void VolumiFooterBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void VolumiFooterAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void TagliGroupBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void TagliSubDetailNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void TagliSubDetailBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void TagliSubDetailAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void TagliFooterBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void TagliFooterAfterPrint(QObject *sender, bool printed);

    TOptimization *Optimization = nullptr;
    TQRXOptimization *QRXOptimization = nullptr;
    reporting::SubDetail *VolumiSubDetail = nullptr;
    reporting::GroupBand *VolumiGroup = nullptr;
    reporting::Band *VolumiFooter = nullptr;
    reporting::SubDetail *TagliSubDetail = nullptr;
    reporting::GroupBand *TagliGroup = nullptr;
    reporting::Band *TagliFooter = nullptr;

private:
    bool piecesOn() const { return HasFlags(Options(), optLayoutPieces); }
    bool cutsOn() const { return HasFlags(Options(), optCutTable); }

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

