#include "report/reports/ottimizza1lastraqr.h"

#include "report/reports/ottimizzasummary.h"
#include "report/reports/positiongroups.h"

#include "report/base/enumtexts.h"
#include "report/base/fileutils.h"
#include "report/base/flags.h"
#include "report/base/inisetup.h"
#include "report/base/umlib.h"
#include "report/base/xelsetup.h"
#include "report/base/xelstrutils.h"

using reporting::Band;
using reporting::Label;

namespace {

struct Column {
    const char *caption;
    const char *handler;
    double x;
    double width;
};

// Columns of a piece line.
const Column kColumns[] = {
    {"DIMXPZ", "DimXVolPrint", 0, 20},       {"DIMYPZ", "DimYVolPrint", 20, 20},  {"TIPOROTAZ", "TipoRotazPrint", 40, 14},
    {"RACK", "RackVolPrint", 54, 12},        {"POSPZ", "PosVolPrint", 66, 12},    {"SAGOMA", "SagomaPrint", 78, 14},
    {"CLIENTE", "ClientePrint", 92, 18},     {"ORDINE", "OrdinePrint", 110, 14}, {"NUMVOL", "NrVolumiPrint", 124, 10},
    {"ID_PZ", "IDPzPrint", 134, 12},         {"EXCEED", "ExPrint", 146, 8},       {"NUMVOLRIM", "QRLabel184Print", 154, 10},
    {"PRIOPZ", "PrioritaPrint", 164, 8},     {"PREFEPZ", "PreferenzaPrint", 172, 8}, {"NOTES", "NotePrint", 180, 10},
};

QString weightText(double value)
{
    QString text;
    FormatWeightUM(GetDefaultUM(), text, value);
    return text;
}

} // namespace

TOttimizza1LastraQR::TOttimizza1LastraQR(QObject *parent) : TBaseQR(parent)
{
    buildForm();
}

Label *TOttimizza1LastraQR::langLabel(Band *band, const QString &caption, const QRectF &mm)
{
    return optreport::langLabel(band, caption, mm, [this](Label &sender, QString &value) { LangLabelPrint(sender, value); });
}

void TOttimizza1LastraQR::buildForm()
{
    setObjectName(QStringLiteral("Ottimizza1LastraQR"));
    setReportTitle(QStringLiteral("Report Ottimizzazione"));
    TitleLab->setCaption(QStringLiteral("Report Ottimizzazione"));
    for (Band *band : {ColumnHeaderBand, SummaryBand}) {
        band->setEnabled(false);
        band->setBeforePrint([](Band &, bool &print) { print = false; });
    }
    Optimization = new TOptimization(this);
    Optimization->setObjectName(QStringLiteral("Optimization"));

    // The detail band: one layout.
    DetailBand->setHeight(200);
    static const Column header[] = {{"CODCOM", "CodComPrint", 0, 20},   {"DESCCOM", "DescComPrint", 64, 20},
                                    {"DATA", "DataComPrint", 128, 20}, {"CODMAT", "CodMatPrint", 0, 20},
                                    {"SPESMAT", "SpesMatPrint", 64, 20}, {"SPESSEC", "SpesSecPrint", 128, 20},
                                    {"SPESPLAS", "SpesPlasPrint", 0, 20}, {"Peso", "PesoComPrint", 64, 20},
                                    {"U.M.", "UMLinearPrint", 128, 20}};
    for (int i = 0; i < int(std::size(header)); ++i) {
        const double y = 1 + (i / 3) * 5.0;
        Label *caption = langLabel(DetailBand, QString::fromLatin1(header[i].caption), QRectF(header[i].x, y, 20, 4.5));
        Label *value = optreport::valueLabel(DetailBand, QString::fromLatin1(header[i].handler), &m_detailTexts,
                                  QRectF(header[i].x + 21, y, 40, 4.5));
        const int tag = QLatin1String(header[i].handler) == QLatin1String("PesoComPrint") ? 99 : 98;
        for (Label *label : {caption, value}) {
            label->setEnabled(false);
            label->setTag(tag);
        }
    }
    for (const char *handler : {"UMPesoPrint", "UMAreaPrint"}) {
        Label *value = optreport::valueLabel(DetailBand, QString::fromLatin1(handler), &m_detailTexts,
                                  QRectF(QLatin1String(handler) == QLatin1String("UMPesoPrint") ? 160 : 175, 11, 14, 4.5));
        value->setEnabled(false);
        value->setTag(kTagPrinted);
    }
    QRXOptimization = new TQRXOptimization(DetailBand);
    QRXOptimization->setObjectName(QStringLiteral("QRXOptimization"));
    QRXOptimization->setGeometry(QRectF(0, 17, 190, 180));
    QRXOptimization->SetBox(false);
    QRXOptimization->SetDescription(dPosizione | dRack);
    QRXOptimization->SetOptions(oTraversi | oQuoteAssolute);
    QRXOptimization->SetOptimization(Optimization);

    // Piece lines.
    VolumiSubDetail = new reporting::SubDetail(this);
    VolumiSubDetail->setObjectName(QStringLiteral("VolumiSubDetail"));
    VolumiSubDetail->setMaster(this);
    VolumiSubDetail->setHeight(5);
    VolumiGroup = new reporting::GroupBand(this);
    VolumiGroup->setObjectName(QStringLiteral("VolumiGroup"));
    VolumiGroup->setMaster(VolumiSubDetail);
    VolumiGroup->setReprintOnNewPage(true);
    VolumiGroup->setHeight(12);
    langLabel(VolumiGroup, QStringLiteral("ELENCO PEZZI AL TAGLIO"), QRectF(0, 1, 100, 5));
    for (const Column &c : kColumns) {
        langLabel(VolumiGroup, QString::fromLatin1(c.caption), QRectF(c.x, 6.5, c.width, 4.5));
        optreport::valueLabel(VolumiSubDetail, QString::fromLatin1(c.handler), &m_lineTexts, QRectF(c.x, 0.3, c.width, 4.5));
    }
    VolumiFooter = new Band(reporting::BandType::GroupFooter, this);
    VolumiFooter->setObjectName(QStringLiteral("VolumiFooter"));
    VolumiFooter->setHeight(2);
    VolumiSubDetail->setFooterBand(VolumiFooter);

    // Cut-sequence rows.
    TagliSubDetail = new reporting::SubDetail(this);
    TagliSubDetail->setObjectName(QStringLiteral("TagliSubDetail"));
    TagliSubDetail->setMaster(this);
    TagliSubDetail->setHeight(5);
    TagliGroup = new reporting::GroupBand(this);
    TagliGroup->setObjectName(QStringLiteral("TagliGroup"));
    TagliGroup->setMaster(TagliSubDetail);
    TagliGroup->setReprintOnNewPage(true);
    TagliGroup->setHeight(12);
    langLabel(TagliGroup, QStringLiteral("ELENCO TAGLI"), QRectF(0, 1, 60, 5));
    optreport::addCutTableColumns(TagliGroup, TagliSubDetail, &m_cut);
    TagliFooter = new Band(reporting::BandType::GroupFooter, this);
    TagliFooter->setObjectName(QStringLiteral("TagliFooter"));
    TagliFooter->setHeight(2);
    TagliSubDetail->setFooterBand(TagliFooter);

    // Handlers.
    setBeforePrint([this](Report &sender, bool &print) { BaseQRBeforePrint(sender, print); });
    setAfterPrint([this](Report &sender) { BaseQRAfterPriontOrPreview(sender); });
    setAfterPreview([this](Report &sender) { BaseQRAfterPriontOrPreview(sender); });
    setNeedData([this](Report &sender, bool &more) { QuickRepNeedData(sender, more); });
    DetailBand->setBeforePrint([this](Band &sender, bool &print) {
        DetailBandBeforePrint(sender, print);
        if (print) {
            m_detailTexts = optreport::jobHeaderTexts(m_job, m_curSheet);
            const int um = GetDefaultUM();
            m_detailTexts.insert(QStringLiteral("DataComPrint"), m_detailTexts.value(QStringLiteral("DatacomPrint")));
            m_detailTexts.insert(QStringLiteral("SpesMatPrint"), optreport::lengthText(um, m_job.thicknessFirst()));
            m_detailTexts.insert(QStringLiteral("SpesSecPrint"), optreport::lengthText(um, m_job.thicknessSecond()));
            m_detailTexts.insert(QStringLiteral("SpesPlasPrint"), optreport::lengthText(um, m_job.thicknessInterlayer()));
            m_detailTexts.insert(QStringLiteral("PesoComPrint"), weightText(m_job.specificWeight() / 10));
            m_detailTexts.insert(QStringLiteral("UMLinearPrint"), GetUMLinearText(um));
        }
    });
    DetailBand->setAfterPrint([this](Band &sender, bool printed) { DetailBandAfterPrint(sender, printed); });

    const auto piecesOn = [this] { return HasFlags(Options(), optLayoutPieces); };
    const auto cutsOn = [this] { return HasFlags(Options(), optCutTable); };
    VolumiGroup->setBeforePrint([piecesOn](Band &, bool &print) { print = piecesOn(); });
    VolumiSubDetail->setNeedData([this](reporting::SubDetail &, bool &more) { more = bool(m_walk.current); });
    VolumiSubDetail->setBeforePrint([this, piecesOn](Band &, bool &print) {
        print = piecesOn();
        m_walk.nextGroup();
        if (!m_walk.current) {
            print = false;
            return;
        }
        const PieceRec piece = m_walk.piece = m_walk.current.piece();
        if (print) {
            m_lineTexts = optreport::layoutPieceLineTexts(piece, m_walk.groupCount, m_walk.placedOf(piece));
            m_lineTexts.insert(QStringLiteral("DimXVolPrint"), optreport::lengthText(piece.unit(), piece.dimX()));
            m_lineTexts.insert(QStringLiteral("DimYVolPrint"), optreport::lengthText(piece.unit(), piece.dimY()));
            m_lineTexts.insert(QStringLiteral("RackVolPrint"), piece.rack());
        }
    });
    VolumiSubDetail->setAfterPrint([this](Band &, bool) { m_walk.current = m_walk.next; });
    VolumiFooter->setBeforePrint([piecesOn](Band &, bool &print) { print = piecesOn(); });
    VolumiFooter->setAfterPrint([this](Band &, bool) {
        // Once per layout, whether the piece lines printed or not.
        m_walk.finishLayout(*Optimization);
    });

    TagliGroup->setBeforePrint([cutsOn](Band &, bool &print) { print = cutsOn(); });
    TagliSubDetail->setNeedData([this](reporting::SubDetail &, bool &more) { more = m_cut.more(); });
    TagliSubDetail->setBeforePrint([this, cutsOn](Band &, bool &print) {
        print = cutsOn();
        m_cut.takeRow();
    });
    TagliSubDetail->setAfterPrint([this](Band &, bool) { ++m_cut.row; });
    TagliFooter->setBeforePrint([cutsOn](Band &, bool &print) { print = cutsOn(); });
    TagliFooter->setAfterPrint([this](Band &, bool) {
        m_cut.clear();
        if (m_walk.layout)
            m_cut.prepare(m_walk.layout);
    });
}

void TOttimizza1LastraQR::BaseQRBeforePrint(reporting::Report &, bool &)
{
    SetLangFonts();
    if (isPreviewing())
        setPreviewPrintEnabled(false);
    m_job = mainRec().currentJob();
    m_savedCounters = optreport::SavedCounters(m_job);
    m_curSheet = m_job.firstSheet();
    m_walk.piece = m_job.firstPiece();
    m_walk.layout = m_job.firstLayout();
    m_walk.current = m_walk.layout.firstPlacement();
    TXelVelmoraIniFile ini(AddBackslash(GetSetupPath()) + QStringLiteral("velmora.ini"));
    ApplyEditorFlags(ini);
    m_sectionPrinted = false;

    QRXOptimization->SetActive(true);
    // The counters start from what the layouts before the range cut (see the full report).
    m_walk.prepareCounters(m_job, m_firstLayout);
    Optimization->SetItem(m_firstLayout - 1);
    m_walk.layout = Optimization->Element();
    // Piece lines start from the detail band's after-print.
    m_walk.current = PlacementRec();
    m_walk.layoutPos = 1;
    m_walk.layoutBlock = 1;
    m_cut.prepare(m_walk.layout);
}

void TOttimizza1LastraQR::QuickRepNeedData(reporting::Report &, bool &more)
{
    more = Optimization->Active() && !Optimization->PastEnd() && Optimization->Item() < m_lastLayout;
}

void TOttimizza1LastraQR::DetailBandAfterPrint(reporting::Band &, bool)
{
    m_walk.startPlacements();
}

void TOttimizza1LastraQR::BaseQRAfterPriontOrPreview(reporting::Report &)
{
    m_savedCounters.restore();
    if (QRXOptimization)
        QRXOptimization->SetActive(false);
    if (Optimization)
        Optimization->SetActive(false);
}
