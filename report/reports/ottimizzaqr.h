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

#include "platform/reporting/barcode.h"

#include <QPointer>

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

    // Published handlers of this report.
    void BaseQRBeforePrint(reporting::Report &sender, bool &print);
    void BaseQRAfterPriontOrPreview(reporting::Report &sender);

    TOptimization *Optimization = nullptr;
    TQRXOptimization *QRXOptimization = nullptr;
    TQRXOptimization *QRXOptimization2 = nullptr;
    reporting::Barcode *BarCode1 = nullptr;

private:
    struct Bands;
    void buildForm();
    void buildSummary();
    void buildLists();
    void buildLayouts();
    void bindSections();

    /// A static label translated in section "Report".
    reporting::Label *langLabel(reporting::Band *band, const QString &caption, const QRectF &mm);
    /// The job-header texts of a section header, in a row at top.
    void jobHeaderLabels(reporting::Band *band, double top);

    bool layoutSectionsOn() const;
    bool sectionStarts(reporting::Band &band, bool print);

    std::unique_ptr<Bands> m_bands;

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
    PieceRec m_printPieces; ///< gPrintPieces: the pieces in print order, owned

    optreport::TextMap m_headerTexts;
    optreport::TextMap m_resultTexts;
    optreport::TextMap m_piecesHeaderTexts;
    optreport::TextMap m_lineTexts;
    optreport::TextMap m_layoutTexts;
    optreport::TextMap m_machineTexts;
};
