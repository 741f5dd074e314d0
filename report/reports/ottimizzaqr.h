#pragma once
// The full optimisation report of one cutting job: summary and results, sheet formats,
// pieces, plans, then layout by layout its drawing, piece lines and cut sequence (or
// several layouts per band). One pass; each section runs once, in order.
#include "report/reports/baseqr.h"
#include "report/reports/cutsequence.h"
#include "report/reports/layoutwalk.h"
#include "report/reports/optimization.h"
#include "report/reports/ottimizzatexts.h"
#include "report/reports/qrxoptimization.h"

#include "platform/corlith/ownedchain.h"
#include "platform/reporting/barcode.h"

#include <QPointer>

#include "platform/reporting/band.h"

#include <memory>

class TMachinesDM;

class TOttimizzaQR : public TBaseQR {
    Q_OBJECT

public:
    /// Option bits of this report.
    enum OptionBit : std::int32_t {
        optPieces = 1,
        optBarcode = 2,
        optSummary = 8,
        optPlans = 16,
        optLayouts = 32,
        optLayoutPieces = 64,
        optNoLayoutSections = 128,
        optTwoPerBand = 256,
        optCutTable = 512,
        optLayoutPieceExtras = 4096,
        optUsedFormatsOnly = 8192,
        optFourPerBand = 16384,
        optSixPerBand = 32768,
        optEightPerBand = 65536,
        optPieceExtras = 131072,
        optCompact = 262144,
    };

    explicit TOttimizzaQR(QObject *parent = nullptr);
    ~TOttimizzaQR() override;

    /// First and last layout to print, from 1 (set by the print dialog).
    int FirstLayout() const { return m_firstLayout; }
    void SetFirstLayout(int layout) { m_firstLayout = layout; }
    int LastLayout() const { return m_lastLayout; }
    void SetLastLayout(int layout) { m_lastLayout = layout; }
    /// Source of the barcode text (field "CODCOM"), borrowed; null = no barcode.
    void SetBarcodeDataSet(data::DataSet *dataSet) { m_barcodeDataSet = dataSet; }
    /// Source of material prices (fields "CODMAT", "PREZZO"), borrowed; null = no price.
    void SetPriceDataSet(data::DataSet *dataSet) { m_priceDataSet = dataSet; }
    /// The machine park whose current ParcoMemTable record the summary shows, borrowed.
    void SetMachinesDM(TMachinesDM *machines) { m_machines = machines; }

    /// The cut-sequence table of the layout being printed (tests).
    const optreport::CutTable &CutRows() const { return m_cut.rows; }

    // Published handlers of this report, bound by name from its form text.
    Q_INVOKABLE void BaseQRBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void BaseQRAfterPriontOrPreview(QObject *sender);
    Q_INVOKABLE void DetailBandBeforePrint(QObject *sender, bool &print);
    // Value labels print the text their caption names in one of the report's text maps.
    Q_INVOKABLE void HeaderTextPrint(QObject *sender, QString &value);
    Q_INVOKABLE void ResultTextPrint(QObject *sender, QString &value);
    Q_INVOKABLE void PiecesHeaderTextPrint(QObject *sender, QString &value);
    Q_INVOKABLE void LineTextPrint(QObject *sender, QString &value);
    Q_INVOKABLE void LayoutTextPrint(QObject *sender, QString &value);
    Q_INVOKABLE void MachineTextPrint(QObject *sender, QString &value);
    /// A cell of the cut-sequence row being printed, by the cell's name (X2Elab to RElab).
    Q_INVOKABLE void CutCellPrint(QObject *sender, QString &value);
    Q_INVOKABLE void SectionAfterPrint(QObject *sender, bool printed);
    // Summary and sheet formats.
    Q_INVOKABLE void RiepHeaderBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void RiepHeaderChildBandBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void RiepGroupBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void RiepSubDetailNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void RiepSubDetailBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void RiepSubDetailAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void RiepFooterAfterPrint(QObject *sender, bool printed);
    // Pieces.
    Q_INVOKABLE void PezziHeaderBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void PezziGroupBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void PezziSubDetailNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void PezziSubDetailBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void PezziSubDetailAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void PezziFooterAfterPrint(QObject *sender, bool printed);
    // Plans.
    Q_INVOKABLE void PianiHeaderBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void PianiGroupBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void PianiSubDetailNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void PianiSubDetailBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void PianiSubDetailAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void PianiFooterAfterPrint(QObject *sender, bool printed);
    // Layout sections.
    Q_INVOKABLE void PrepareLayoutsBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void MoreLayoutsNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void LayoutListSubDetailBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void LayoutListSubDetailAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void LayoutGroupBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void LayoutSubDetailNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void LayoutSubDetailBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void LayoutSubDetailAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void LayoutFooterAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void QRTraversiGroupBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void QRTraversiSubDetailNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void QRTraversiSubDetailBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void QRTraversiSubDetailAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void TraversiFooterAfterPrint(QObject *sender, bool printed);
    Q_INVOKABLE void TwoSheetsSubDetailBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void TwoSheetsSubDetailAfterPrint(QObject *sender, bool printed);

    /// Tags of the optional columns of the piece lines: the extra columns, and among them
    /// the grinding total and the four grinding sides, one of which GenOrd's MolY leaves out.
    static constexpr int kTagExtraColumn = 10;
    static constexpr int kTagGrindTotal = 11;
    static constexpr int kTagGrindSides = 12;

    TOptimization *Optimization = nullptr;
    TQRXOptimization *QRXOptimization = nullptr;
    TQRXOptimization *QRXOptimization2 = nullptr;
    reporting::Barcode *BarCode1 = nullptr;

    reporting::SubDetail *RiepSubDetail = nullptr;
    reporting::Band *RiepHeader = nullptr;
    reporting::ChildBand *RiepHeaderChildBand = nullptr;
    reporting::GroupBand *RiepGroup = nullptr;
    reporting::Band *RiepFooter = nullptr;
    reporting::SubDetail *PezziSubDetail = nullptr;
    reporting::Band *PezziHeader = nullptr;
    reporting::GroupBand *PezziGroup = nullptr;
    reporting::Band *PezziFooter = nullptr;
    reporting::SubDetail *PianiSubDetail = nullptr;
    reporting::Band *PianiHeader = nullptr;
    reporting::GroupBand *PianiGroup = nullptr;
    reporting::Band *PianiFooter = nullptr;
    reporting::SubDetail *LayoutListSubDetail = nullptr;
    reporting::SubDetail *LayoutSubDetail = nullptr;
    reporting::GroupBand *LayoutGroup = nullptr;
    reporting::SubDetail *TwoSheetsSubDetail = nullptr;
    reporting::Label *PrezzoQRLab = nullptr;
    reporting::Label *PrezzoValQRLab = nullptr;
    reporting::Label *RifiloX = nullptr;
    reporting::Label *RifiloY = nullptr;
    reporting::Shape *PezziGroupLine = nullptr;
    reporting::Shape *LayoutGroupLine = nullptr;

private:
    bool layoutSectionsOn() const;
    bool cutTableOn() const;
    bool sectionStarts(reporting::Band &band, bool print);
    /// Sizes a column header and its line band for the extra columns, or without them.
    void showExtraColumns(reporting::Band &header, reporting::Band &lines, reporting::Shape &line, bool extras);


    optreport::SavedCounters m_savedCounters; ///< the host's counters during a run
    optreport::CutTableCursor m_cut;   ///< CutRows and CutRow
    bool m_sectionPrinted = false;
    JobRec m_job;
    SheetRec m_curSheet;
    PieceRec m_curPiece;               ///< cursor of the pieces section
    // The walks of the sections that print a record per pass: each ends at a loop.
    ChainCursor<SheetRec> m_sheetWalk{"sheet formats section"};
    ChainCursor<PieceRec> m_pieceWalk{"pieces section"};
    ChainCursor<LayoutRec> m_planWalk{"plans section"};
    optreport::LayoutWalk m_walk;      ///< CurLayout, CurPlacement, Placements, NextGroup, GroupCount, LayoutPos, LayoutBlock
    int m_firstLayout = 1;
    int m_lastLayout = 1;
    QPointer<data::DataSet> m_barcodeDataSet;
    QPointer<data::DataSet> m_priceDataSet;
    TMachinesDM *m_machines = nullptr;
    corlith::OwnedChain m_printPieces; ///< gPrintPieces: the pieces in print order

    optreport::TextMap m_headerTexts;
    optreport::TextMap m_resultTexts;
    optreport::TextMap m_piecesHeaderTexts;
    optreport::TextMap m_lineTexts;
    optreport::TextMap m_layoutTexts;
    optreport::TextMap m_machineTexts;
};
