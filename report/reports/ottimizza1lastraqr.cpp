#include "report/reports/ottimizza1lastraqr.h"

#include "report/reports/ottimizzasummary.h"
#include "report/reports/positiongroups.h"

#include "platform/corlith/corlith_counters.h"
#include "platform/corlith/corlith_job.h"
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

TOttimizza1LastraQR::~TOttimizza1LastraQR()
{
    if (m_placements)
        DelAllMEM(m_placements.address());
}

Label *TOttimizza1LastraQR::langLabel(Band *band, const QString &caption, const QRectF &mm)
{
    auto *label = new Label(band);
    label->setObjectName(band->objectName() + QStringLiteral("Cap") + QString::number(band->children().size()));
    label->setCaption(caption);
    label->setGeometry(mm);
    label->setOnPrint([this](Label &sender, QString &value) { LangLabelPrint(sender, value); });
    return label;
}

Label *TOttimizza1LastraQR::valueLabel(Band *band, const QString &handler, const optreport::TextMap *texts,
                                       const QRectF &mm)
{
    auto *label = new Label(band);
    label->setObjectName(band->objectName() + QLatin1Char('_') + handler);
    label->setCaption(handler);
    label->setGeometry(mm);
    label->setOnPrint([texts, handler](Label &, QString &value) { value = texts->value(handler); });
    return label;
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
        Label *value = valueLabel(DetailBand, QString::fromLatin1(header[i].handler), &m_detailTexts,
                                  QRectF(header[i].x + 21, y, 40, 4.5));
        const int tag = QLatin1String(header[i].handler) == QLatin1String("PesoComPrint") ? 99 : 98;
        for (Label *label : {caption, value}) {
            label->setEnabled(false);
            label->setTag(tag);
        }
    }
    for (const char *handler : {"UMPesoPrint", "UMAreaPrint"}) {
        Label *value = valueLabel(DetailBand, QString::fromLatin1(handler), &m_detailTexts,
                                  QRectF(QLatin1String(handler) == QLatin1String("UMPesoPrint") ? 160 : 175, 11, 14, 4.5));
        value->setEnabled(false);
        value->setTag(98);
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
        valueLabel(VolumiSubDetail, QString::fromLatin1(c.handler), &m_lineTexts, QRectF(c.x, 0.3, c.width, 4.5));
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
    static const char *const letters[] = {"X", "Y", "Z", "V", "W", "Q", "R"};
    static const char *const cells[] = {"X2Elab", "Y2Elab", "ZElab", "VElab", "WElab", "QElab", "RElab"};
    for (int i = 0; i < optreport::kCutColumns; ++i) {
        auto *letter = new Label(TagliGroup);
        letter->setObjectName(QStringLiteral("CutLetter") + QString::fromLatin1(letters[i]));
        letter->setCaption(QString::fromLatin1(letters[i]));
        letter->setGeometry(QRectF(i * 27.0, 6.5, 26, 4.5));
        auto *cell = new Label(TagliSubDetail);
        cell->setObjectName(QString::fromLatin1(cells[i]));
        cell->setGeometry(QRectF(i * 27.0, 0.3, 26, 4.5));
        cell->setOnPrint([this, i](Label &, QString &value) { value = m_cutCells[i]; });
    }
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
    VolumiSubDetail->setNeedData([this](reporting::SubDetail &, bool &more) { more = bool(m_curPlacement); });
    VolumiSubDetail->setBeforePrint([this, piecesOn](Band &, bool &print) {
        print = piecesOn();
        const optreport::RecordGroup group = optreport::positionGroupFrom(m_curPlacement, m_curLayout.repetitions());
        m_groupCount = group.count;
        m_nextGroup = group.next;
        if (!m_curPlacement) {
            print = false;
            return;
        }
        m_curPiece = m_curPlacement.piece();
        if (print) {
            m_lineTexts = optreport::layoutPieceLineTexts(m_curPiece, m_groupCount);
            const int u = m_curPiece.unit();
            m_lineTexts.insert(QStringLiteral("DimXVolPrint"), optreport::lengthText(u, m_curPiece.dimX()));
            m_lineTexts.insert(QStringLiteral("DimYVolPrint"), optreport::lengthText(u, m_curPiece.dimY()));
            m_lineTexts.insert(QStringLiteral("RackVolPrint"), m_curPiece.rack());
        }
    });
    VolumiSubDetail->setAfterPrint([this](Band &, bool) { m_curPlacement = m_nextGroup; });
    VolumiFooter->setBeforePrint([piecesOn](Band &, bool &print) { print = piecesOn(); });
    VolumiFooter->setAfterPrint([this](Band &, bool) {
        // Once per layout, whether the piece lines printed or not.
        if (m_placements)
            DelAllMEM(m_placements.address());
        m_placements = PlacementRec();
        m_curPlacement = PlacementRec();
        DecreaseNrUsato(m_curLayout.address());
        ++m_layoutPos;
        m_layoutBlock += m_curLayout.repetitions();
        m_curLayout = Optimization->Next();
    });

    TagliGroup->setBeforePrint([cutsOn](Band &, bool &print) { print = cutsOn(); });
    TagliSubDetail->setNeedData([this](reporting::SubDetail &, bool &more) {
        more = m_hasCutRows && m_cutRow < int(m_cutRows.size());
    });
    TagliSubDetail->setBeforePrint([this, cutsOn](Band &, bool &print) {
        print = cutsOn();
        const optreport::CutRow &row = m_cutRows[size_t(m_cutRow)];
        for (int i = 0; i < optreport::kCutColumns; ++i)
            m_cutCells[i] = row[size_t(i)];
    });
    TagliSubDetail->setAfterPrint([this](Band &, bool) { ++m_cutRow; });
    TagliFooter->setBeforePrint([cutsOn](Band &, bool &print) { print = cutsOn(); });
    TagliFooter->setAfterPrint([this](Band &, bool) {
        m_cutRows.clear();
        m_hasCutRows = false;
        if (m_curLayout)
            prepareCutTable();
    });
}

void TOttimizza1LastraQR::prepareCutTable()
{
    m_cutRows.clear();
    m_hasCutRows = true;
    m_cutLevel = 1;
    m_cutRow = 0;
    if (m_curLayout && m_curLayout.cutTree())
        m_cutRows = optreport::buildLayoutCutTable(m_curLayout);
}

void TOttimizza1LastraQR::BaseQRBeforePrint(reporting::Report &, bool &)
{
    SetLangFonts();
    if (isPreviewing())
        setPreviewPrintEnabled(false);
    m_job = mainRec().currentJob();
    m_curSheet = m_job.firstSheet();
    m_curPiece = m_job.firstPiece();
    m_curLayout = m_job.firstLayout();
    m_curPlacement = m_curLayout.firstPlacement();
    TXelVelmoraIniFile ini(AddBackslash(GetSetupPath()) + QStringLiteral("velmora.ini"));
    ApplyEditorFlags(ini);
    m_sectionPrinted = false;

    QRXOptimization->SetActive(true);
    SetNrUsatoForUse(m_job.firstPiece().address());
    // The counters start from what the layouts before the range cut (see the full report).
    LayoutRec before = m_job.firstLayout();
    for (int i = 1; i < m_firstLayout && before; ++i, before = before.next())
        DecreaseNrUsato(before.address());
    Optimization->SetItem(m_firstLayout - 1);
    m_curLayout = Optimization->Element();
    // Piece lines start from the detail band's after-print.
    m_curPlacement = PlacementRec();
    m_layoutPos = 1;
    m_layoutBlock = 1;
    prepareCutTable();
}

void TOttimizza1LastraQR::QuickRepNeedData(reporting::Report &, bool &more)
{
    more = Optimization->Active() && !Optimization->PastEnd() && Optimization->Item() < m_lastLayout;
}

void TOttimizza1LastraQR::DetailBandAfterPrint(reporting::Band &, bool)
{
    if (!m_curLayout)
        return;
    if (m_placements)
        DelAllMEM(m_placements.address());
    m_placements = PlacementRec(OrdXPrintVOL(m_curLayout.address()));
    m_curPlacement = m_placements;
    m_nextGroup = PlacementRec();
    m_curPiece = m_placements.piece();
}

void TOttimizza1LastraQR::BaseQRAfterPriontOrPreview(reporting::Report &)
{
    if (QRXOptimization)
        QRXOptimization->SetActive(false);
    if (Optimization)
        Optimization->SetActive(false);
}
