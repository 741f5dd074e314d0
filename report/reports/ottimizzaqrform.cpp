// The bands and controls of the full optimisation report, laid out in millimetres on
// the 190 mm wide body of an A4 page.
#include "report/reports/ottimizzaqrbands.h"

#include "report/base/language.h"

namespace {

using reporting::Band;
using reporting::BandType;
using reporting::Label;
using reporting::Shape;

// Draws a full-width 190 mm rule, 1 mm high, at the given top. The object name lets handlers and
// tests find it.
Shape *line(Band *band, const char *name, double top)
{
    auto *shape = new Shape(band);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setShape(Shape::ShapeKind::HorizontalLine);
    shape->setGeometry(QRectF(0, top, 190, 1));
    return shape;
}

// Sizes are in points; the line bands use 7 for values, and the bold titles use 10.
QFont arial(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A caption and the handler of its value, placed as a pair.
struct Pair {
    // The caption is a translation key, and the handler names the text the value label prints.
    const char *caption;
    const char *handler;
};

// A caption with one or two values beside it.
struct PairRow {
    // When second is null, the row has one value.
    const char *caption;
    const char *first;
    const char *second;
};

} // namespace

// Wraps optreport::langLabel so that LangLabelPrint translates the caption key at print time, not
// when the form is built.
Label *TOttimizzaQR::langLabel(Band *band, const QString &caption, const QRectF &mm)
{
    Label *label =
        optreport::langLabel(band, caption, mm, [this](Label &sender, QString &value) { LangLabelPrint(sender, value); });
    // Captions are set smaller than their values, so that translated keys keep to their box.
    label->setFont(arial(7));
    return label;
}

void TOttimizzaQR::jobHeaderLabels(Band *band, double top)
{
    // Two rows of three pairs at a 64 mm pitch. A caption is 24 mm wide and its value starts 1 mm
    // later and is 37 mm wide, so for i = 2 the value spans 153 to 190 mm, the right edge of the
    // body.
    static const Pair row1[] = {{"CODCOM", "CodComPrint"}, {"DESCCOM", "DescComPrint"}, {"DATA", "DatacomPrint"}};
    static const Pair row2[] = {{"CODMAT", "CodMatPrint"}, {"DESCMAT", "DescMatComPrint"}, {"SPESMAT", "SpesmatPrint"}};
    // The second row sits 5 mm below the first, so a header placed at top 7 takes 7 to 16.5 mm.
    for (int i = 0; i < 3; ++i) {
        const double x = i * 64.0;
        langLabel(band, QString::fromLatin1(row1[i].caption), QRectF(x, top, 24, 4.5))->setAutoSize(false);
        optreport::valueLabel(band, QString::fromLatin1(row1[i].handler), &m_headerTexts, QRectF(x + 25, top, 37, 4.5))
            ->setAutoSize(false);
        langLabel(band, QString::fromLatin1(row2[i].caption), QRectF(x, top + 5, 24, 4.5))->setAutoSize(false);
        optreport::valueLabel(band, QString::fromLatin1(row2[i].handler), &m_headerTexts, QRectF(x + 25, top + 5, 37, 4.5))
            ->setAutoSize(false);
    }
}

void TOttimizzaQR::buildForm()
{
    setObjectName(QStringLiteral("OttimizzaQR"));
    setReportTitle(QStringLiteral("Report Ottimizzazione"));
    // QRShape4 comes from the base form and is hidden here.
    TitleLab->setCaption(QStringLiteral("Report Ottimizzazione"));
    QRShape4->setEnabled(false);
    // The report has no dataset and no need-data handler: one pass.
    setNeedData({});
    // The base bands are disabled and also given handlers that refuse to print, so they stay
    // silent even if something enables them again.
    for (Band *band : {ColumnHeaderBand, DetailBand, SummaryBand})
        band->setEnabled(false);
    ColumnHeaderBand->setBeforePrint([](Band &, bool &print) { print = false; });
    SummaryBand->setBeforePrint([](Band &, bool &print) { print = false; });
    // DetailBand still runs DetailBandBeforePrint for the base's bookkeeping, but nothing from it
    // reaches the page.
    DetailBand->setBeforePrint([this](Band &sender, bool &print) {
        DetailBandBeforePrint(sender, print);
        print = false;
    });

    // Optimization must exist before buildLayouts, whose drawing controls are bound to it with
    // SetOptimization.
    Optimization = new TOptimization(this);
    Optimization->setObjectName(QStringLiteral("Optimization"));

    // m_bands must exist before the three builders, which store every band and control into it.
    m_bands = std::make_unique<Bands>();
    buildSummary();
    buildLists();
    buildLayouts();
    // Column captions and lines keep to their columns: a text wider than its column is
    // elided, never printed over the next one.
    Bands &b = *m_bands;
    // Only captions under 10 pt lose auto-size, so the 10 pt bold section titles keep it and can
    // grow to fit their text.
    for (Band *group : {static_cast<Band *>(b.RiepGroup), static_cast<Band *>(b.PezziGroup),
                        static_cast<Band *>(b.PianiGroup), static_cast<Band *>(b.LayoutGroup)})
        for (Label *caption : group->findChildren<Label *>())
            if (caption->font().pointSizeF() < 10)
                caption->setAutoSize(false);
    for (Band *lines : {static_cast<Band *>(b.RiepSubDetail), static_cast<Band *>(b.PezziSubDetail),
                        static_cast<Band *>(b.PianiSubDetail), static_cast<Band *>(b.LayoutSubDetail)})
        for (Label *value : lines->findChildren<Label *>()) {
            // This covers every label of the line bands, the "%" labels included, so values print
            // at 7 pt.
            value->setFont(arial(7));
            value->setAutoSize(false);
        }
}

void TOttimizzaQR::buildSummary()
{
    Bands &b = *m_bands;
    // The sheet-format lines are 5 mm sub-detail records mastered by the report itself.
    auto *detail = new reporting::SubDetail(this);
    detail->setObjectName(QStringLiteral("RiepSubDetail"));
    detail->setMaster(this);
    detail->setHeight(5);
    b.RiepSubDetail = detail;

    b.RiepHeader = new Band(BandType::GroupHeader, this);
    b.RiepHeader->setObjectName(QStringLiteral("RiepHeader"));
    b.RiepHeader->setHeight(62);
    Band *h = b.RiepHeader;
    // Nine rows on a 5 mm pitch from y = 2, so the last pair, U.M., sits at y = 42, the height of
    // the two unit labels below.
    static const Pair header[] = {{"MATRICOLA", "CodComPrint"}, {"MATERIALE", "CodMatPrint"}, {"DESCCOM", "DescComPrint"},
                                  {"DATA", "DatacomPrint"},     {"STATO", "StatoComPrint"},  {"DESCMAT", "DescMatComPrint"},
                                  {"SPESMAT", "SpesmatPrint"},  {"Peso", "PesoComPrint"},    {"U.M.", "UMLinearePrint"}};
    for (int i = 0; i < int(std::size(header)); ++i) {
        const double y = 2 + i * 5.0;
        langLabel(h, QString::fromLatin1(header[i].caption), QRectF(0, y, 28, 4.5));
        optreport::valueLabel(h, QString::fromLatin1(header[i].handler), &m_headerTexts, QRectF(30, y, 60, 4.5));
    }
    optreport::valueLabel(h, QStringLiteral("UMPesoPrint"), &m_headerTexts, QRectF(52, 42, 15, 4.5));
    optreport::valueLabel(h, QStringLiteral("UMAreaPrint"), &m_headerTexts, QRectF(68, 42, 15, 4.5));
    // Caption and value are both fields of the job datasets: neither prints without the other.
    langLabel(h, QStringLiteral("Tempo di Taglio"), QRectF(0, 48, 28, 4.5))->setTag(kTagJobDataSet);
    optreport::valueLabel(h, QStringLiteral("TempoDiTaglioPrint"), &m_headerTexts, QRectF(30, 48, 40, 4.5))->setTag(kTagJobDataSet);
    // The machine park (fields of the park's current machine).
    static const Pair park[] = {{"BANCO", "DESCRPARCO"},          {"Tipo", "DESCRCN"},
                                {"DESCRCN_H", "DESCRCN"},         {"DESCRUM_H", "DESCRUM"},
                                {"Tipo Trasmissione", "TARGETUNIT"}, {"TARGETUNIT", "TARGETUNIT2"},
                                {"NUMCUTLEVEL", "NUMCUTLEVEL"},   {"DOPPIOZERO", "DOPPIOZERO"},
                                {"POSZEROLAS", "POSZEROLAS"},     {"Traversi", "CODSERVDAT"},
                                {"Sagome", "CODSERVDAT2"}};
    for (int i = 0; i < int(std::size(park)); ++i) {
        const double y = 2 + i * 5.0;
        // Captions and values share kTagMachinePark, so both can be switched as a group.
        langLabel(h, QString::fromLatin1(park[i].caption), QRectF(100, y, 38, 4.5))->setTag(kTagMachinePark);
        optreport::valueLabel(h, QString::fromLatin1(park[i].handler), &m_machineTexts, QRectF(140, y, 50, 4.5))->setTag(kTagMachinePark);
    }
    BarCode1 = new reporting::Barcode(h);
    BarCode1->setObjectName(QStringLiteral("BarCode1"));
    // Placeholder text; RiepHeaderBeforePrint replaces it with the job code or hides the barcode.
    BarCode1->setText(QStringLiteral("0700001"));
    BarCode1->setGeometry(QRectF(100, 57, 60, 4.5));
    // At 61 mm the rule is the last mm of the 62 mm header.
    line(h, "RiepHeaderLine", 61);

    auto *child = new reporting::ChildBand(this);
    child->setObjectName(QStringLiteral("RiepHeaderChildBand"));
    child->setParentBand(h);
    // Its last row of counts ends at 91.7 mm.
    child->setHeight(93);
    b.RiepHeaderChildBand = child;
    // One caption per row; a pair of values (X and Y, 1 and 2) share it.
    static const PairRow params[] = {
        {"RIFX1Y1_H", "RifX1Print", "RifY1Print"}, {"RIFX2Y2_H", "RifX2Print", "RifY2Print"},
        {"DISTMIN_H", "DistMinPrint", nullptr},    {"TRAVX_H", "TravXPrint", nullptr},
        {"TRAVY_H", "TravYPrint", nullptr},        {"DIMOFFXY", "DimOffXPrint", "DimOffYPrint"},
        {"ASTAX1X2", "AstaX1Print", "AstaX2Print"}, {"ASTAY1Y2", "AstaY1Print", "AstaY2Print"},
        {"ASTAX3", "AstaX3Print", nullptr},        {"SFONDLAMAXY", "SfondLamaXPrint", "SfondLamaYPrint"},
        {"Utensile", "UtensilePrint", nullptr},    {"TI", "TIPrint", nullptr}};
    for (int i = 0; i < int(std::size(params)); ++i) {
        const double x = (i % 2) * 95.0, y = 1 + (i / 2) * 4.5;
        langLabel(child, QString::fromLatin1(params[i].caption), QRectF(x, y, 40, 4.2));
        optreport::valueLabel(child, QString::fromLatin1(params[i].first), &m_resultTexts, QRectF(x + 42, y, 24, 4.2))
            ->setAutoSize(false);
        if (params[i].second)
            optreport::valueLabel(child, QString::fromLatin1(params[i].second), &m_resultTexts, QRectF(x + 67, y, 24, 4.2))
                ->setAutoSize(false);
    }
    // The compaction pair is built but disabled.
    langLabel(child, QStringLiteral("Compattazione"), QRectF(0, 42, 40, 4.2))->setEnabled(false);
    optreport::valueLabel(child, QStringLiteral("CompattazionePrint"), &m_resultTexts, QRectF(42, 42, 30, 4.2))->setEnabled(false);
    // Release and algorithm are tagged like the other job-dataset fields, so each caption can be
    // switched with its value.
    langLabel(child, QStringLiteral("Release"), QRectF(95, 42, 40, 4.2))->setTag(kTagJobDataSet);
    optreport::valueLabel(child, QStringLiteral("ReleasePrint"), &m_resultTexts, QRectF(137, 42, 50, 4.2))->setTag(kTagJobDataSet);
    langLabel(child, QStringLiteral("Algoritmo Ottimizzazione"), QRectF(0, 46.5, 40, 4.2))->setTag(kTagJobDataSet);
    optreport::valueLabel(child, QStringLiteral("AlgoritmoPrint"), &m_resultTexts, QRectF(42, 46.5, 20, 4.2))->setTag(kTagJobDataSet);
    langLabel(child, QStringLiteral("Lung. Taglio Lineare"), QRectF(95, 46.5, 40, 4.2));
    optreport::valueLabel(child, QStringLiteral("LungTaglioPrint"), &m_resultTexts, QRectF(137, 46.5, 50, 4.2));
    langLabel(child, QStringLiteral("Spostamento Rapido"), QRectF(95, 51, 40, 4.2));
    optreport::valueLabel(child, QStringLiteral("SpostRapidoPrint"), &m_resultTexts, QRectF(137, 51, 50, 4.2));
    // Areas, percentages and weights.
    static const Pair areas[] = {{"WREAL_H", "Real"},   {"WTRIM_H", "Trim"},    {"WTOT_H", "TotWaste"},
                                 {"WTOOL_H", "UsefulWaste"}, {"WOFFC_H", "Offcut"}, {"WFIN_H", "FinWaste"},
                                 {"Area Pezzi Usati", "Pezzi"}};
    for (int i = 0; i < int(std::size(areas)); ++i) {
        // Each area row prints the handler base with three suffixes; for example, "Real" feeds
        // RealAreaPrint, RealPercPrint and RealPesoPrint. Seven entries fill rows at 56, 60.5, 65
        // and 69.5, the last with only its left column.
        const double y = 56 + (i / 2) * 4.5, x = (i % 2) * 95.0;
        const QString name = QString::fromLatin1(areas[i].handler);
        langLabel(child, QString::fromLatin1(areas[i].caption), QRectF(x, y, 30, 4.2));
        optreport::valueLabel(child, name + QStringLiteral("AreaPrint"), &m_resultTexts, QRectF(x + 30, y, 26, 4.2), Qt::AlignRight);
        optreport::valueLabel(child, name + QStringLiteral("PercPrint"), &m_resultTexts, QRectF(x + 57, y, 12, 4.2), Qt::AlignRight);
        optreport::valueLabel(child, name + QStringLiteral("PesoPrint"), &m_resultTexts, QRectF(x + 70, y, 24, 4.2), Qt::AlignRight);
    }
    static const Pair counts[] = {{"Area Lastre Usate", "AreaLastreUsatePrint"}, {"Pezzi Venduti", "SoldAreaPrint"},
                                  {"Numero Pezzi Usati", "NumPezziUsatiPrint"}, {"QTAPZTOT_H", "QtaPzTotPrint"},
                                  {"NUMPOS_H", "NumPosPrint"},              {"TOTLASTRE_H", "TotLastrePrint"},
                                  {"TOTELAB_H", "TotElabPrint"},            {"AREATOT_H", "AreaTotPrint"}};
    for (int i = 0; i < int(std::size(counts)); ++i) {
        // Counts start four rows down, at 74 mm, and their fourth row at 87.5 mm ends at 91.7,
        // which sets the child band's 93 mm.
        const double y = 56 + 4 * 4.5 + (i / 2) * 4.5, x = (i % 2) * 95.0;
        langLabel(child, QString::fromLatin1(counts[i].caption), QRectF(x, y, 40, 4.2));
        optreport::valueLabel(child, QString::fromLatin1(counts[i].handler), &m_resultTexts, QRectF(x + 42, y, 40, 4.2));
    }
    // The price takes the right column of row 69.5, the slot left empty by the seventh area entry.
    b.PrezzoQRLab = langLabel(child, QStringLiteral("PREZZO"), QRectF(95, 56 + 3 * 4.5, 40, 4.2));
    b.PrezzoValQRLab = optreport::valueLabel(child, QStringLiteral("PrezzoValQRLabPrint"), &m_resultTexts,
                                  QRectF(137, 56 + 3 * 4.5, 40, 4.2));

    b.RiepGroup = new reporting::GroupBand(this);
    b.RiepGroup->setObjectName(QStringLiteral("RiepGroup"));
    b.RiepGroup->setMaster(detail);
    // Reprinted on every new page, so a long sheet list keeps its column captions.
    b.RiepGroup->setReprintOnNewPage(true);
    b.RiepGroup->setHeight(12);
    langLabel(b.RiepGroup, QStringLiteral("ELENCO FORMATI LASTRA"), QRectF(0, 1, 100, 5))->setFont(arial(10, true));
    static const Pair sheetCols[] = {{"POSLAS", "PosLasPrint"},     {"DIMXLAS", "DimxLasPrint"},
                                     {"DIMYLAS", "DimYLasPrint"},   {"TIPOTRAVLAS", "TipoTravPrint"},
                                     {"RACK", "RackLasPrint"},      {"DISPONIBILI", "DisponibiliPrint"},
                                     {"OFFCUT", "TipoLasPrint"},    {"WTOT", "ScartoLasPrint"},
                                     {"UTILIZZATE", "UtilizzatePrint"}, {"RIMANENZA", "RimanenzaPrint"},
                                     {"Area Usata", "AreaLasPrint"}};
    // Left edges, and the right edge of the last column; the waste column leaves room for its "%".
    static const double sheetX[] = {0, 12, 32, 52, 66, 84, 102, 118, 136, 152, 168, 190};
    for (int i = 0; i < int(std::size(sheetCols)); ++i) {
        // Each width runs to the next left edge less a 0.5 mm gap. The waste column (i = 7) loses
        // 6 mm more: 136 − 118 − 0.5 − 6 = 11.5 mm, ending at 129.5, just before the "%" label at
        // 130.
        const double width = sheetX[i + 1] - sheetX[i] - 0.5 - (i == 7 ? 6 : 0);
        langLabel(b.RiepGroup, QString::fromLatin1(sheetCols[i].caption), QRectF(sheetX[i], 6.5, width, 4.5));
        optreport::valueLabel(detail, QString::fromLatin1(sheetCols[i].handler), &m_lineTexts,
                              QRectF(sheetX[i], 0.3, width, 4.5));
    }
    auto *percent = new Label(detail);
    percent->setObjectName(QStringLiteral("ScartoLasPerc"));
    percent->setCaption(QStringLiteral("%"));
    percent->setGeometry(QRectF(130, 0.3, 4, 4.5));
    line(b.RiepGroup, "RiepGroupLine", 11);

    b.RiepFooter = new Band(BandType::GroupFooter, this);
    b.RiepFooter->setObjectName(QStringLiteral("RiepFooter"));
    b.RiepFooter->setHeight(4);
    // Attaching header and footer to the sub-detail makes them print around its records, which is
    // where the Riep handlers run.
    detail->setHeaderBand(b.RiepHeader);
    detail->setFooterBand(b.RiepFooter);
}

namespace {

struct Column {
    const char *caption;
    const char *handler;
    // Left edge and width, in millimetres.
    double x;
    double width;
};

// Piece columns shared by the pieces list and the layout piece lines.
const Column kPieceColumns[] = {
    {"POSPZ", "PosPzPrint", 0, 12},          {"DIMXPZ", "DimXPzPrint", 12, 17},   {"DIMYPZ", "DimYPzPrint", 29, 17},
    {"TIPOROTAZ", "TipoRotazPrint", 46, 16}, {"RACK", "RackPzPrint", 62, 16},     {"SAGOMA", "SagomaPrint", 78, 16},
    {"CLIENTE", "ClientePrint", 94, 22},     {"ORDINE", "OrdinePrint", 116, 18}, {"ID_PZ", "IDPzPrint", 134, 14},
    {"EXCEED", "ExPrint", 148, 10},          {"U.M.", "ID_UMPrint", 182, 8},
};
// The extra columns, on a second row.
const Column kPieceExtras[] = {
    {"MOLATURA", "MolaturaPrint", 0, 18},     {"MX1", "MX1Print", 18, 16},       {"MX2", "MX2Print", 34, 16},
    {"MY1", "MY1Print", 50, 16},              {"MY2", "MY2Print", 66, 16},       {"NRLABELS", "EtichettePrint", 82, 14},
    {"PRIOLAS", "PrioritaPrint", 96, 12},     {"PREFEPZ", "PreferenzaPrint", 108, 12}, {"NOTE", "NotePrint", 120, 30},
    {"COD_MAT_COMP", "Descr_mat_compostoPrint", 150, 40},
};

} // namespace

void TOttimizzaQR::buildLists()
{
    Bands &b = *m_bands;
    using reporting::ReportControl;

    // Pieces.
    auto *pieces = new reporting::SubDetail(this);
    pieces->setObjectName(QStringLiteral("PezziSubDetail"));
    pieces->setMaster(this);
    pieces->setHeight(12);
    b.PezziSubDetail = pieces;
    b.PezziHeader = new Band(BandType::GroupHeader, this);
    b.PezziHeader->setObjectName(QStringLiteral("PezziHeader"));
    // 34 mm: title at 1, job header rows at 7 and 12, totals at 18 to 32.5, and the rule at 33.
    b.PezziHeader->setHeight(34);
    langLabel(b.PezziHeader, QStringLiteral("RIEPILOGO PEZZI"), QRectF(0, 1, 100, 5))->setFont(arial(10, true));
    jobHeaderLabels(b.PezziHeader, 7);
    static const Pair totals[] = {{"QTAPZTOT_H", "PzQtaTotPrint"}, {"NUMPOS_H", "PzNumPosPrint"},
                                  {"AREATOT_H", "PzAreaTotPrint"}, {"Area Venduto", "PzSoldAreaPrint"},
                                  {"Exceed_H", "PzExceedPrint"},   {"Peso Pezzi", "PzPesoPrint"},
                                  {"Perimetro", "PzPerimetro"},    {"Pezzi Standard", "PzStandard"}};
    for (int i = 0; i < int(std::size(totals)); ++i) {
        // Three totals per row on a 64 mm pitch from y = 18, so the eight totals take rows 18, 23
        // and 28.
        const double x = (i % 3) * 64.0, y = 18 + (i / 3) * 5.0;
        Label *caption = langLabel(b.PezziHeader, QString::fromLatin1(totals[i].caption), QRectF(x, y, 30, 4.5));
        Label *value = optreport::valueLabel(b.PezziHeader, QString::fromLatin1(totals[i].handler), &m_piecesHeaderTexts,
                                  QRectF(x + 31, y, 31, 4.5));
        caption->setAutoSize(false);
        value->setAutoSize(false);
        // From the sixth total (Peso Pezzi) on, caption and value are built but disabled.
        if (i >= 5) {
            caption->setEnabled(false);
            value->setEnabled(false);
            if (i >= 6)
                value->setOnPrint({}); // keeps its form caption
        }
    }
    line(b.PezziHeader, "PezziHeaderLine", 33);

    b.PezziGroup = new reporting::GroupBand(this);
    b.PezziGroup->setObjectName(QStringLiteral("PezziGroup"));
    b.PezziGroup->setMaster(pieces);
    b.PezziGroup->setReprintOnNewPage(true);
    // 22 mm: title at 1, captions at 7, extra captions at 13, and the rule at 20, the position
    // showExtraColumns uses when the extras show.
    b.PezziGroup->setHeight(22);
    langLabel(b.PezziGroup, QStringLiteral("ELENCO PEZZI AL TAGLIO"), QRectF(0, 1, 100, 5))->setFont(arial(10, true));
    // EXCEED ends at 158 and U.M. starts at 182; the two quantity columns below fill 158 to 182.
    for (const Column &c : kPieceColumns) {
        langLabel(b.PezziGroup, QString::fromLatin1(c.caption), QRectF(c.x, 7, c.width, 4.5));
        optreport::valueLabel(pieces, QString::fromLatin1(c.handler), &m_lineTexts, QRectF(c.x, 0.5, c.width, 4.5));
    }
    langLabel(b.PezziGroup, QStringLiteral("NUMPZ"), QRectF(158, 7, 12, 4.5));
    optreport::valueLabel(pieces, QStringLiteral("QtaPzlabPrint"), &m_lineTexts, QRectF(158, 0.5, 12, 4.5), Qt::AlignRight);
    langLabel(b.PezziGroup, QStringLiteral("NUMPZUSED"), QRectF(170, 7, 12, 4.5));
    optreport::valueLabel(pieces, QStringLiteral("QtaPzUsedPrint"), &m_lineTexts, QRectF(170, 0.5, 12, 4.5), Qt::AlignRight);
    // The extras are a second row: captions at 13 mm in the group and values at 6 mm in the 12 mm
    // line band.
    for (const Column &c : kPieceExtras) {
        ReportControl *caption = langLabel(b.PezziGroup, QString::fromLatin1(c.caption), QRectF(c.x, 13, c.width, 4.5));
        ReportControl *value = optreport::valueLabel(pieces, QString::fromLatin1(c.handler), &m_lineTexts,
                                          QRectF(c.x, 6, c.width, 4.5));
        b.pieceExtras << caption << value;
        const QString name = QString::fromLatin1(c.caption);
        // Only three-letter names starting with M count as grinding sides: MX1, MX2, MY1 and MY2.
        // MOLATURA is the total, and every other extra matches neither.
        if (name == QLatin1String("MOLATURA"))
            b.pieceGrindTotal << caption << value;
        else if (name.startsWith(QLatin1Char('M')) && name.size() == 3)
            b.pieceGrindSides << caption << value;
    }
    b.PezziGroupLine = line(b.PezziGroup, "PezziGroupLine", 20);
    b.PezziFooter = new Band(BandType::GroupFooter, this);
    b.PezziFooter->setObjectName(QStringLiteral("PezziFooter"));
    b.PezziFooter->setHeight(4);
    pieces->setHeaderBand(b.PezziHeader);
    pieces->setFooterBand(b.PezziFooter);

    // Plans.
    auto *plans = new reporting::SubDetail(this);
    plans->setObjectName(QStringLiteral("PianiSubDetail"));
    plans->setMaster(this);
    plans->setHeight(5);
    b.PianiSubDetail = plans;
    b.PianiHeader = new Band(BandType::GroupHeader, this);
    b.PianiHeader->setObjectName(QStringLiteral("PianiHeader"));
    // 40 mm: job header rows at 1 and 6, title at 12, parameters at 18 to 32.5, and the rule at
    // 39.
    b.PianiHeader->setHeight(40);
    jobHeaderLabels(b.PianiHeader, 1);
    langLabel(b.PianiHeader, QStringLiteral("PARAMETRI MATERIALE"), QRectF(0, 12, 100, 5))->setFont(arial(10, true));
    // These values read m_resultTexts, which PianiHeaderBeforePrint refills for this reason.
    static const Pair planParams[] = {{"RIFX1", "RifX1Print"},      {"RIFY1", "RifY1Print"}, {"RIFX2", "RifX2Print"},
                                      {"RIFY2", "RifY2Print"},      {"DISTMIN_H", "DistMinPrint"},
                                      {"TRAVX", "TravXPrint"},      {"TRAVY", "TravYPrint"},
                                      {"DIMOFFX", "DimOffXPrint"},  {"DIMOFFY", "DimOffYPrint"}};
    for (int i = 0; i < int(std::size(planParams)); ++i) {
        // Nine parameters, three per row: captions 22 mm wide, and values straight after them at
        // 40 mm.
        const double x = (i % 3) * 64.0, y = 18 + (i / 3) * 5.0;
        langLabel(b.PianiHeader, QString::fromLatin1(planParams[i].caption), QRectF(x, y, 22, 4.5));
        optreport::valueLabel(b.PianiHeader, QString::fromLatin1(planParams[i].handler), &m_resultTexts, QRectF(x + 22, y, 40, 4.5));
    }
    line(b.PianiHeader, "PianiHeaderLine", 39);
    b.PianiGroup = new reporting::GroupBand(this);
    b.PianiGroup->setObjectName(QStringLiteral("PianiGroup"));
    b.PianiGroup->setMaster(plans);
    b.PianiGroup->setHeight(12);
    langLabel(b.PianiGroup, QStringLiteral("ELENCO PIANI DI TAGLIO"), QRectF(0, 1, 100, 5))->setFont(arial(10, true));
    // WTOT ends at 125 and Rip. starts at 129, leaving 4 mm for the "%" label that follows the
    // waste value.
    static const Column planCols[] = {
        {"BLOCCO", "BloccoElabPrint", 0, 13},  {"POSLAS", "PosElabPrint", 13, 12},  {"DIMXLAS", "DimXElabPrint", 25, 20},
        {"DIMYLAS", "DimYElabPrint", 45, 20}, {"TIPOTRAVLAS", "TravElabPrint", 65, 16}, {"RACK", "RackElabPrint", 81, 16},
        {"OFFCUT", "TipoElabPrint", 97, 14},  {"WTOT", "ScartoElabPrint", 111, 14}, {"Rip.", "NrElabPrint", 129, 12},
        {"PRIOLAS", "PrioLasPrint", 141, 14}, {"AREA", "AreaElabPrint", 155, 35}};
    for (const Column &c : planCols) {
        langLabel(b.PianiGroup, QString::fromLatin1(c.caption), QRectF(c.x, 6.5, c.width, 4.5));
        optreport::valueLabel(plans, QString::fromLatin1(c.handler), &m_lineTexts, QRectF(c.x, 0.3, c.width, 4.5));
    }
    auto *percent = new Label(plans);
    percent->setObjectName(QStringLiteral("ScartoElabPerc"));
    percent->setCaption(QStringLiteral("%"));
    percent->setGeometry(QRectF(125, 0.3, 4, 4.5));
    line(b.PianiGroup, "PianiGroupLine", 11);
    b.PianiFooter = new Band(BandType::GroupFooter, this);
    b.PianiFooter->setObjectName(QStringLiteral("PianiFooter"));
    b.PianiFooter->setHeight(4);
    plans->setHeaderBand(b.PianiHeader);
    plans->setFooterBand(b.PianiFooter);
}

void TOttimizzaQR::buildLayouts()
{
    Bands &b = *m_bands;
    using reporting::ReportControl;
    // A sub-detail repeats once per record of its master. Passing the layout band as master nests
    // the piece lines and the cut table under each layout.
    auto subDetail = [this](const char *name, QObject *master, double height) {
        auto *detail = new reporting::SubDetail(this);
        detail->setObjectName(QString::fromLatin1(name));
        detail->setMaster(master);
        detail->setHeight(height);
        return detail;
    };
    // Both drawings share one configuration and read from Optimization, which buildForm creates
    // first.
    auto drawing = [this](reporting::Band *band, const char *name, const QRectF &mm) {
        auto *control = new TQRXOptimization(band);
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(mm);
        control->SetBox(false);
        control->SetDescription(dPosizione | dRack);
        control->SetOptions(oTraversi | oQuoteAssolute);
        control->SetOptimization(Optimization);
        return control;
    };

    // A 1 mm sub-detail placed ahead of the layout list.
    b.PreLayoutListSubdetail = subDetail("PreLayoutListSubdetail", this, 1);
    b.LayoutListSubDetail = subDetail("LayoutListSubDetail", this, 200);
    // Layout band: job header at 1 and 6, drawing at 12 to 152, title at 154, data rows at 160 to
    // 174.5, hidden rows at 182, and the rule at 188.
    Band *layout = b.LayoutListSubDetail;
    jobHeaderLabels(layout, 1);
    QRXOptimization = drawing(layout, "QRXOptimization", QRectF(0, 12, 190, 140));
    static const PairRow data[] = {{"Piano di Taglio", "PianoPrint", nullptr}, {"Blocco", "BloccoPrint", nullptr},
                                   {"Ripetizioni", "RipetizioniPrint", nullptr}, {"RACK_H", "RackLayPrint", nullptr},
                                   {"PRIOLAS_H", "PrioLayPrint", nullptr},     {"OFFCUT_H", "OffcutLayPrint", nullptr},
                                   {"WTOT_H", "AreaLayPrint", "ScartoLayPrint"}, {"DIMX", "DimXLayPrint", nullptr},
                                   {"DIMY", "DimYLayPrint", nullptr}};
    langLabel(layout, QStringLiteral("PARAMETRI LASTRA"), QRectF(0, 154, 100, 5))->setFont(arial(10, true));
    for (int i = 0; i < int(std::size(data)); ++i) {
        const double x = (i % 3) * 64.0, y = 160 + (i / 3) * 5.0;
        langLabel(layout, QString::fromLatin1(data[i].caption), QRectF(x, y, 26, 4.5))->setAutoSize(false);
        // The value is 36 mm wide, or 20 mm when a second value shares the slot; for WTOT_H, area
        // and waste share it, the waste at x + 47, 15 mm wide.
        optreport::valueLabel(layout, QString::fromLatin1(data[i].first), &m_layoutTexts,
                              QRectF(x + 26, y, data[i].second ? 20 : 36, 4.5));
        if (data[i].second)
            optreport::valueLabel(layout, QString::fromLatin1(data[i].second), &m_layoutTexts, QRectF(x + 47, y, 15, 4.5));
    }
    optreport::valueLabel(layout, QStringLiteral("QRLabel316Print"), &m_layoutTexts, QRectF(64 + 40, 160, 24, 4.5));
    static const Pair hidden[] = {{"Lung. Taglio Lineare", "LungTaglioLayPrint"},
                                  {"Spostamento Rapido", "SpostRapidoLayPrint"},
                                  {"Tempo di Taglio", "TempoTaglioLayPrint"}};
    for (int i = 0; i < 3; ++i) {
        // The cut length, rapid movement and cutting time pairs are built but disabled.
        langLabel(layout, QString::fromLatin1(hidden[i].caption), QRectF(i * 64.0, 182, 26, 4.5))->setEnabled(false);
        optreport::valueLabel(layout, QString::fromLatin1(hidden[i].handler), &m_layoutTexts, QRectF(i * 64.0 + 26, 182, 36, 4.5))
            ->setEnabled(false);
    }
    line(layout, "LayoutListLine", 188);
    // The final 190 mm replaces the 200 mm given at creation.
    layout->setHeight(190);

    // Piece lines under a layout.
    b.LayoutSubDetail = subDetail("LayoutSubDetail", layout, 12);
    Band *pieces = b.LayoutSubDetail;
    b.LayoutGroup = new reporting::GroupBand(this);
    b.LayoutGroup->setObjectName(QStringLiteral("LayoutGroup"));
    b.LayoutGroup->setMaster(pieces);
    b.LayoutGroup->setReprintOnNewPage(true);
    b.LayoutGroup->setHeight(22);
    langLabel(b.LayoutGroup, QStringLiteral("ELENCO PEZZI AL TAGLIO"), QRectF(0, 1, 100, 5))->setFont(arial(10, true));
    for (const Column &c : kPieceColumns) {
        // The pieces-list position column is skipped so the layout position, PosVolPrint, can take
        // the same 12 mm slot.
        if (QLatin1String(c.caption) == QLatin1String("POSPZ"))
            continue;
        langLabel(b.LayoutGroup, QString::fromLatin1(c.caption), QRectF(c.x, 7, c.width, 4.5));
        optreport::valueLabel(pieces, QString::fromLatin1(c.handler), &m_lineTexts, QRectF(c.x, 0.5, c.width, 4.5));
    }
    langLabel(b.LayoutGroup, QStringLiteral("POSPZ"), QRectF(0, 7, 12, 4.5));
    optreport::valueLabel(pieces, QStringLiteral("PosVolPrint"), &m_lineTexts, QRectF(0, 0.5, 12, 4.5));
    langLabel(b.LayoutGroup, QStringLiteral("NUMVOL"), QRectF(158, 7, 12, 4.5));
    optreport::valueLabel(pieces, QStringLiteral("NrVolumiPrint"), &m_lineTexts, QRectF(158, 0.5, 12, 4.5), Qt::AlignRight);
    langLabel(b.LayoutGroup, QStringLiteral("NUMVOLRIM"), QRectF(170, 7, 12, 4.5));
    optreport::valueLabel(pieces, QStringLiteral("QRLabel184Print"), &m_lineTexts, QRectF(170, 0.5, 12, 4.5), Qt::AlignRight);
    for (const Column &c : kPieceExtras) {
        const QString name = QString::fromLatin1(c.caption);
        // Only this group's caption becomes DESCR_MAT_COMP; the value still uses the
        // composite-material handler.
        const QString caption = name == QLatin1String("COD_MAT_COMP") ? QStringLiteral("DESCR_MAT_COMP") : name;
        ReportControl *cap = langLabel(b.LayoutGroup, caption, QRectF(c.x, 13, c.width, 4.5));
        ReportControl *value = optreport::valueLabel(pieces, QString::fromLatin1(c.handler), &m_lineTexts,
                                          QRectF(c.x, 6, c.width, 4.5));
        b.layoutExtras << cap << value;
        if (name == QLatin1String("MOLATURA"))
            b.layoutGrindTotal << cap << value;
        else if (name.startsWith(QLatin1Char('M')) && name.size() == 3)
            b.layoutGrindSides << cap << value;
    }
    b.LayoutGroupLine = line(b.LayoutGroup, "LayoutGroupLine", 20);
    b.LayoutFooter = new Band(BandType::GroupFooter, this);
    b.LayoutFooter->setObjectName(QStringLiteral("LayoutFooter"));
    b.LayoutFooter->setHeight(2);
    // No header band: the layout band above already shows the job header, and LayoutGroup carries
    // the column captions.
    b.LayoutSubDetail->setHeaderBand(nullptr);
    b.LayoutSubDetail->setFooterBand(b.LayoutFooter);

    // Cut-sequence table.
    b.QRTraversiSubDetail = subDetail("QRTraversiSubDetail", layout, 5);
    b.QRTraversiGroup = new reporting::GroupBand(this);
    b.QRTraversiGroup->setObjectName(QStringLiteral("QRTraversiGroup"));
    b.QRTraversiGroup->setMaster(b.QRTraversiSubDetail);
    b.QRTraversiGroup->setReprintOnNewPage(true);
    b.QRTraversiGroup->setHeight(12);
    langLabel(b.QRTraversiGroup, QStringLiteral("ELENCO TAGLI"), QRectF(0, 1, 60, 5))->setFont(arial(10, true));
    b.RifiloX = new Label(b.QRTraversiGroup);
    b.RifiloX->setObjectName(QStringLiteral("RifiloX"));
    b.RifiloX->setGeometry(QRectF(70, 1, 30, 5));
    b.RifiloY = new Label(b.QRTraversiGroup);
    b.RifiloY->setObjectName(QStringLiteral("RifiloY"));
    b.RifiloY->setGeometry(QRectF(100, 1, 30, 5));
    // The columns read their cells from m_cut, whose object names CutCellPrint uses as keys.
    optreport::addCutTableColumns(b.QRTraversiGroup, b.QRTraversiSubDetail, &m_cut);
    line(b.QRTraversiGroup, "QRTraversiGroupLine", 11);
    b.TraversiFooter = new Band(BandType::GroupFooter, this);
    b.TraversiFooter->setObjectName(QStringLiteral("TraversiFooter"));
    b.TraversiFooter->setHeight(2);
    b.QRTraversiSubDetail->setFooterBand(b.TraversiFooter);

    // Several layouts per band.
    b.QRSubDetail1 = subDetail("QRSubDetail1", this, 1);
    // 250 mm: job header at 1 and 6, then the multi-layout drawing from 12 to 248.
    b.TwoSheetsSubDetail = subDetail("TwoSheetsSubDetail", this, 250);
    jobHeaderLabels(b.TwoSheetsSubDetail, 1);
    QRXOptimization2 = drawing(b.TwoSheetsSubDetail, "QRXOptimization2", QRectF(0, 12, 190, 236));
    // A default 3 × 2 grid; TwoSheetsSubDetailBeforePrint sets the grid from the options before
    // each band prints.
    QRXOptimization2->SetRows(3);
    QRXOptimization2->SetColumns(2);
}
