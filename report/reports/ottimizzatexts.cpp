/*
 * Builds the texts that the optimisation reports print, one TextMap per band or line, from the
 * job, sheet, piece, layout and placement records. Each builder reads record fields and turns
 * lengths, areas and weights into text through the unit-formatting library, dividing lengths by
 * ten and areas by 1e8 first. The totals helpers walk the sheet, piece and layout chains with
 * forEachRec, so each call reads the chains again. printMappedText is the label handler that reads
 * one of these maps back by caption. The cut table and the position groups walk linked records
 * through a LoopGuard or ChainCursor, so a looping chain ends instead of running forever.
 */
#include "report/reports/ottimizzatexts.h"

#include "report/reports/localetexts.h"
#include "report/reports/ottimizzasummary.h"
#include "report/reports/positiongroups.h"

#include "platform/corlith/corlith_units.h"
#include "platform/corlith/counts.h"
#include "report/base/enumtexts.h"
#include "report/base/fileutils.h"
#include "report/base/language.h"
#include "report/base/umlib.h"
#include "platform/reporting/reportcontrols.h"

#include <QDateTime>

#include <algorithm>

namespace optreport {

void printMappedText(const TextMap &texts, QObject *sender, QString &value)
{
    // Only a reporting::Label changes value; a caption missing from texts yields an empty string,
    // since QHash::value returns a default-constructed QString.
    if (auto *label = qobject_cast<reporting::Label *>(sender))
        value = texts.value(label->caption());
}

namespace {

QString number(qint64 value)
{
    return QString::number(value);
}

QString yesNo(int kind)
{
    // Translates the key that offcutKey gives for the sheet kind, in the GLOBAL section.
    return Translate(QStringLiteral("GLOBAL"), offcutKey(kind));
}

QString rotationText(int rotation)
{
    QString text;
    RotationToText(rotationKey(rotation), text);
    return text;
}

QString fileNameOf(const QString &path)
{
    // Cuts at the later of the last '/' and the last '\\'. With neither, both are -1 and mid(0)
    // keeps the whole path; "a\\b/c.job" gives "c.job".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

double jobThickness(const JobRec &job)
{
    // The full thickness is the sum of both layers and the interlayer; the header's SpesmatPrint
    // and every area weight use it.
    return job.thicknessFirst() + job.thicknessSecond() + job.thicknessInterlayer();
}

} // namespace

QString lengthText(int unit, double tenths)
{
    QString text;
    // Tenths become millimetres before formatting: 125 tenths are passed as 12.5.
    FormatLengthUM(unit, text, tenths / 10);
    return text;
}

QString areaText(double area)
{
    QString text;
    // One square metre is 10000 x 10000 square tenths, so 2.5e8 is passed as 2.5.
    FormatAreaUM(GetDefaultUM(), text, area / 1e8);
    return text;
}

QString linearText(double tenths)
{
    QString text;
    FormatLinearUM(GetDefaultUM(), text, tenths / 10);
    return text;
}

QString areaWeightText(const JobRec &job, double area)
{
    QString text;
    // The weight comes from the full thickness, the area and the job's specific weight, then goes
    // through ConvPesoFromBaseMM before it is formatted in the user's unit.
    FormatWeightUM(GetDefaultUM(), text,
                   ConvPesoFromBaseMM(weightBaseOfArea(jobThickness(job), area, job.specificWeight())));
    return text;
}

TextMap jobHeaderTexts(const JobRec &job, const SheetRec &sheet)
{
    const int um = GetDefaultUM();
    TextMap t;
    t.insert(QStringLiteral("CodComPrint"), fileNameOf(job.filePath()));
    t.insert(QStringLiteral("DescComPrint"), job.description());
    t.insert(QStringLiteral("CodMatPrint"), job.materialCode());
    t.insert(QStringLiteral("DescMatComPrint"), sheet.materialDescription());
    // A packed date that does not convert to a valid date prints as an empty text, not as a
    // malformed date.
    const QDateTime date = PackedDateToDateTime(job.packedDate());
    t.insert(QStringLiteral("DatacomPrint"),
             date.isValid() ? shortDateText(date.date()) : QString());
    t.insert(QStringLiteral("SpesmatPrint"), lengthText(um, jobThickness(job)));
    QString weight;
    FormatWeightUM(um, weight, ConvPesoFromBaseMM(job.specificWeight() / 10));
    t.insert(QStringLiteral("PesoComPrint"), weight);
    QString state;
    JobStateToText(jobStateCode(job.state()), state);
    t.insert(QStringLiteral("StatoComPrint"), state);
    t.insert(QStringLiteral("UMLinearePrint"), GetUMLinearText(um));
    t.insert(QStringLiteral("UMPesoPrint"), GetUMWeightText(um));
    t.insert(QStringLiteral("UMAreaPrint"), GetUMAreaText(um));
    // The two cut times are added in 64 bits and saturated by capCount, so two large int values
    // cannot wrap into a negative time before SecondsToHMS.
    t.insert(QStringLiteral("TempoDiTaglioPrint"), SecondsToHMS(corlith::capCount(std::int64_t(job.cutTimeA()) + job.cutTimeB())));
    return t;
}

namespace {

// Copies each sheet's used count and area and each piece's required and used counts into plain
// vectors, then lets jobTotals sum them. resultTexts and piecesHeaderTexts both call it, so each
// walks the chains again.
JobTotals totalsOf(const JobRec &job)
{
    std::vector<SheetUse> sheets;
    forEachRec(job.firstSheet(), "job totals", [&](const SheetRec &s) { sheets.push_back({s.used(), s.area()}); });
    std::vector<PieceCount> pieces;
    forEachRec(job.firstPiece(), "job totals", [&](const PieceRec &p) { pieces.push_back({p.required(), p.used()}); });
    return jobTotals(sheets, pieces);
}

qint64 sumRepetitions(const JobRec &job)
{
    qint64 sum = 0;
    // The sum of all layout repetitions is the number of sheets cut, printed as TotLastrePrint; it
    // is summed in qint64.
    forEachRec(job.firstLayout(), "job totals", [&](const LayoutRec &l) { sum += l.repetitions(); });
    return sum;
}

void putArea(TextMap &t, const JobRec &job, const QString &name, double area, double percent)
{
    // Three entries share the prefix name: "Real" gives RealAreaPrint, RealPercPrint and
    // RealPesoPrint.
    t.insert(name + QStringLiteral("AreaPrint"), areaText(area));
    t.insert(name + QStringLiteral("PercPrint"), percentText(percent));
    t.insert(name + QStringLiteral("PesoPrint"), areaWeightText(job, area));
}

} // namespace

TextMap resultTexts(const JobRec &job)
{
    const int um = GetDefaultUM();
    // The trims and the minimum distance come from the first sheet and use that sheet's own unit;
    // every other length below uses the user's unit um.
    const SheetRec sheet = job.firstSheet();
    const int su = sheet.unit();
    TextMap t;
    t.insert(QStringLiteral("RifX1Print"), lengthText(su, sheet.trimX1()));
    t.insert(QStringLiteral("RifY1Print"), lengthText(su, sheet.trimY1()));
    t.insert(QStringLiteral("RifX2Print"), lengthText(su, sheet.trimX2()));
    t.insert(QStringLiteral("RifY2Print"), lengthText(su, sheet.trimY2()));
    t.insert(QStringLiteral("DistMinPrint"), lengthText(su, sheet.minDistance()));
    t.insert(QStringLiteral("TravXPrint"), lengthText(um, job.crossCutX()));
    t.insert(QStringLiteral("TravYPrint"), lengthText(um, job.crossCutY()));
    t.insert(QStringLiteral("DimOffXPrint"), lengthText(um, job.offcutX()));
    t.insert(QStringLiteral("DimOffYPrint"), lengthText(um, job.offcutY()));
    t.insert(QStringLiteral("AstaX1Print"), lengthText(um, job.barX1()));
    t.insert(QStringLiteral("AstaX2Print"), lengthText(um, job.barX2()));
    t.insert(QStringLiteral("AstaY1Print"), lengthText(um, job.barY1()));
    t.insert(QStringLiteral("AstaY2Print"), lengthText(um, job.barY2()));
    t.insert(QStringLiteral("AstaX3Print"), lengthText(um, job.barX3()));
    t.insert(QStringLiteral("SfondLamaXPrint"), lengthText(um, job.bladeRunoutX()));
    t.insert(QStringLiteral("SfondLamaYPrint"), lengthText(um, job.bladeRunoutY()));
    t.insert(QStringLiteral("UtensilePrint"), lengthText(um, job.tool()));
    t.insert(QStringLiteral("TIPrint"), lengthText(um, job.ti()));
    t.insert(QStringLiteral("CompattazionePrint"), number(job.compaction()));
    t.insert(QStringLiteral("AlgoritmoPrint"), number(job.algorithm()));
    t.insert(QStringLiteral("LungTaglioPrint"), linearText(job.cutLength()));
    t.insert(QStringLiteral("SpostRapidoPrint"), linearText(job.rapidMoveLength()));
    putArea(t, job, QStringLiteral("Real"), job.realArea(), job.realPercent());
    putArea(t, job, QStringLiteral("Trim"), job.trimArea(), job.trimPercent());
    putArea(t, job, QStringLiteral("TotWaste"), job.totalWasteArea(), job.totalWastePercent());
    putArea(t, job, QStringLiteral("UsefulWaste"), job.usefulWasteArea(), job.usefulWastePercent());
    putArea(t, job, QStringLiteral("Offcut"), job.offcutArea(), job.offcutPercent());
    // Final waste is derived rather than stored: total waste minus offcut, for area and percentage
    // alike; 12% total and 5% offcut print 7%.
    putArea(t, job, QStringLiteral("FinWaste"), job.totalWasteArea() - job.offcutArea(),
            job.totalWastePercent() - job.offcutPercent());
    putArea(t, job, QStringLiteral("Pezzi"), job.piecesArea(), job.piecesPercent());
    const JobTotals totals = totalsOf(job);
    t.insert(QStringLiteral("AreaLastreUsatePrint"), areaText(totals.usedSheetsArea));
    t.insert(QStringLiteral("NumPezziUsatiPrint"), number(totals.piecesUsed));
    t.insert(QStringLiteral("QtaPzTotPrint"), number(totals.piecesRequired));
    t.insert(QStringLiteral("NumPosPrint"), number(job.positionCount()));
    t.insert(QStringLiteral("TotLastrePrint"), number(sumRepetitions(job)));
    t.insert(QStringLiteral("TotElabPrint"), number(job.layoutCount()));
    t.insert(QStringLiteral("AreaTotPrint"), areaText(job.totalArea()));
    return t;
}

TextMap piecesHeaderTexts(const JobRec &job)
{
    const JobTotals totals = totalsOf(job);
    TextMap t;
    t.insert(QStringLiteral("PzQtaTotPrint"), number(totals.piecesUsed));
    t.insert(QStringLiteral("PzNumPosPrint"), number(job.positionCount()));
    t.insert(QStringLiteral("PzAreaTotPrint"), areaText(job.piecesArea()));
    t.insert(QStringLiteral("PzExceedPrint"), number(totals.piecesExceed));
    t.insert(QStringLiteral("PzPesoPrint"), areaWeightText(job, job.piecesArea()));
    return t;
}

TextMap sheetLineTexts(const SheetRec &sheet)
{
    TextMap t;
    t.insert(QStringLiteral("PosLasPrint"), number(sheet.position()));
    t.insert(QStringLiteral("DimxLasPrint"), lengthText(sheet.unit(), sheet.dimX()));
    t.insert(QStringLiteral("DimYLasPrint"), lengthText(sheet.unit(), sheet.dimY()));
    t.insert(QStringLiteral("TipoTravPrint"), crossCutTypeText(sheet.crossCutType()));
    t.insert(QStringLiteral("RackLasPrint"), sheet.rack());
    t.insert(QStringLiteral("DisponibiliPrint"), number(sheet.available()));
    t.insert(QStringLiteral("TipoLasPrint"), yesNo(sheet.kind()));
    t.insert(QStringLiteral("ScartoLasPrint"), percentText(sheet.wastePercent()));
    t.insert(QStringLiteral("UtilizzatePrint"), number(sheet.used()));
    // The remainder is computed in qint64 so the subtraction cannot overflow; it goes negative
    // when more sheets were used than were available.
    t.insert(QStringLiteral("RimanenzaPrint"), number(qint64(sheet.available()) - sheet.used()));
    // The area of one sheet times the number used; the plan line and the layout band multiply by
    // repetitions the same way.
    t.insert(QStringLiteral("AreaLasPrint"), areaText(sheet.area() * sheet.used()));
    return t;
}

TextMap pieceLineTexts(const PieceRec &piece)
{
    const int u = piece.unit();
    TextMap t;
    t.insert(QStringLiteral("PosPzPrint"), number(piece.position()));
    // RemoveLastWord drops the last word of the formatted length, so the dimension columns leave
    // out the unit word that ID_UMPrint shows once.
    t.insert(QStringLiteral("DimXPzPrint"), RemoveLastWord(lengthText(u, piece.dimX())));
    t.insert(QStringLiteral("DimYPzPrint"), RemoveLastWord(lengthText(u, piece.dimY())));
    t.insert(QStringLiteral("TipoRotazPrint"), rotationText(piece.rotation()));
    t.insert(QStringLiteral("ExPrint"), number(piece.exceed()));
    t.insert(QStringLiteral("SagomaPrint"), piece.shape());
    t.insert(QStringLiteral("ClientePrint"), piece.customer());
    t.insert(QStringLiteral("OrdinePrint"), piece.order());
    t.insert(QStringLiteral("RackPzPrint"), rackWithPriority(piece.rack(), piece.priority()));
    t.insert(QStringLiteral("IDPzPrint"), piece.pieceId());
    t.insert(QStringLiteral("QtaPzlabPrint"), number(piece.required()));
    t.insert(QStringLiteral("QtaPzUsedPrint"), number(piece.used()));
    t.insert(QStringLiteral("ID_UMPrint"), UMLinearTextOfIndex(u));
    t.insert(QStringLiteral("MX1Print"), lengthText(u, piece.grindX1()));
    t.insert(QStringLiteral("MX2Print"), lengthText(u, piece.grindX2()));
    t.insert(QStringLiteral("MY1Print"), lengthText(u, piece.grindY1()));
    t.insert(QStringLiteral("MY2Print"), lengthText(u, piece.grindY2()));
    t.insert(QStringLiteral("EtichettePrint"), number(piece.labels()));
    t.insert(QStringLiteral("PrioritaPrint"), number(piece.priority()));
    t.insert(QStringLiteral("PreferenzaPrint"), number(piece.preference()));
    t.insert(QStringLiteral("NotePrint"), piece.note());
    QString composite = piece.compositeMaterial();
    // Trailing spaces and control characters (code 0x20 or less) are chopped one at a time; "Float
    // 4  " prints as "Float 4", and leading blanks stay.
    while (!composite.isEmpty() && composite.back().unicode() <= 0x20)
        composite.chop(1);
    t.insert(QStringLiteral("Descr_mat_compostoPrint"), composite);
    t.insert(QStringLiteral("MolaturaPrint"), lengthText(u, piece.grinding()));
    return t;
}

TextMap planLineTexts(const LayoutRec &layout, int layoutPos, int block)
{
    const SheetRec sheet = layout.sheet();
    TextMap t;
    t.insert(QStringLiteral("BloccoElabPrint"), number(block));
    t.insert(QStringLiteral("PosElabPrint"), number(layoutPos));
    t.insert(QStringLiteral("DimXElabPrint"), lengthText(sheet.unit(), sheet.dimX()));
    t.insert(QStringLiteral("DimYElabPrint"), lengthText(sheet.unit(), sheet.dimY()));
    t.insert(QStringLiteral("TravElabPrint"), crossCutTypeText(sheet.crossCutType()));
    t.insert(QStringLiteral("TipoElabPrint"), yesNo(sheet.kind()));
    t.insert(QStringLiteral("RackElabPrint"), sheet.rack());
    t.insert(QStringLiteral("ScartoElabPrint"), percentText(layout.wastePercent()));
    t.insert(QStringLiteral("NrElabPrint"), number(layout.repetitions()));
    t.insert(QStringLiteral("PrioLasPrint"), number(sheet.priority()));
    t.insert(QStringLiteral("AreaElabPrint"), areaText(layout.area() * layout.repetitions()));
    return t;
}

TextMap layoutBandTexts(const LayoutRec &layout, int layoutPos, int block)
{
    const int um = GetDefaultUM();
    const SheetRec sheet = layout.sheet();
    TextMap t;
    t.insert(QStringLiteral("PianoPrint"), number(layoutPos));
    t.insert(QStringLiteral("BloccoPrint"), number(block));
    // The range text is built by blockRangeText from the first block number and the repetitions.
    t.insert(QStringLiteral("QRLabel316Print"), blockRangeText(block, layout.repetitions()));
    t.insert(QStringLiteral("RipetizioniPrint"), number(layout.repetitions()));
    t.insert(QStringLiteral("RackLayPrint"), sheet.rack());
    t.insert(QStringLiteral("PrioLayPrint"), number(sheet.priority()));
    t.insert(QStringLiteral("OffcutLayPrint"), yesNo(sheet.kind()));
    t.insert(QStringLiteral("AreaLayPrint"), areaText(layout.area() * layout.repetitions()));
    t.insert(QStringLiteral("ScartoLayPrint"), percentText(layout.wastePercent()));
    t.insert(QStringLiteral("DimXLayPrint"), lengthText(um, sheet.dimX()));
    t.insert(QStringLiteral("DimYLayPrint"), lengthText(um, sheet.dimY()));
    t.insert(QStringLiteral("LungTaglioLayPrint"), linearText(layout.cutLength()));
    t.insert(QStringLiteral("SpostRapidoLayPrint"), linearText(layout.rapidMoveLength()));
    t.insert(QStringLiteral("TempoTaglioLayPrint"), SecondsToHMS(corlith::capCount(std::int64_t(layout.cutTimeA()) + layout.cutTimeB())));
    return t;
}

TextMap layoutPieceLineTexts(const PieceRec &piece, int groupCount, int placed)
{
    // Starts from every column of the plain piece line and adds the three columns that depend on
    // the layout.
    TextMap t = pieceLineTexts(piece);
    t.insert(QStringLiteral("NrVolumiPrint"), number(groupCount));
    t.insert(QStringLiteral("PosVolPrint"),
             positionLabel(piece.used(), piece.required(), groupCount, piece.positionText()));
    // Remaining is placed minus used minus this group, never below zero: placed 10, used 4 and
    // group 4 give 2.
    t.insert(QStringLiteral("QRLabel184Print"), number(remainingAfterLayout(placed, piece.used(), groupCount)));
    return t;
}

QString trimCaption(const SheetRec &sheet, int trim)
{
    QString text;
    // The trim is in tenths and is divided by ten before conversion into the sheet's unit; the
    // result is wrapped as "(text)".
    CnvDimFromSysUM2(1, sheet.unit(), 1, text, trim / 10.0);
    return QLatin1Char('(') + text + QLatin1Char(')');
}

namespace {

// The cut tree as the table builder walks it; a node met again (a tree linked into a loop
// through the C interface) ends its branch, and the loop is logged once.
struct CutTreeOfRecords {
    using Node = CutNodeRec;
    bool isNull(const CutNodeRec &n) const { return n.isNull(); }
    CutNodeRec root(const CutNodeRec &n) const { return taken(n); }
    CutNodeRec firstChild(const CutNodeRec &n) const { return taken(n.firstChild()); }
    CutNodeRec nextSibling(const CutNodeRec &n) const { return taken(n.nextSibling()); }
    int position(const CutNodeRec &n) const { return n.cutPosition(); }
    // guard->enter fails for an address it has already seen; the null node returned then reads as
    // isNull, so that branch ends there. root, firstChild and nextSibling all pass through here.
    CutNodeRec taken(const CutNodeRec &n) const { return guard->enter(n.address()) ? n : CutNodeRec(); }
    // Not owned: the guard has to live as long as the walk.
    corlith::LoopGuard *guard;
};

} // namespace

CutTable buildLayoutCutTable(const LayoutRec &layout)
{
    const int um = GetDefaultUM();
    // A fresh guard for each call, so addresses seen in one layout's tree do not cut short the
    // walk of another layout's tree.
    corlith::LoopGuard guard("cut sequence");
    const CutTreeOfRecords tree{&guard};
    // um is captured by value, so every cut position in the table is formatted in the user's unit.
    return buildCutTable(tree, tree.root(layout.cutTree()), [um](int position) { return lengthText(um, position); });
}

RecordGroup positionGroupFrom(const PlacementRec &first, int repetitions)
{
    RecordGroup group;
    ChainCursor<PlacementRec> walk("position group");
    PlacementRec p = walk.start(first);
    const int key = p.positionKey();
    qint64 count = 0;
    // The group ends at the first placement with another key or at the end of the chain. With keys
    // 7, 7, 9, counts (2,3) and (1,1) and 4 repetitions, the count is 24 + 4 = 28 and next is the
    // key-9 placement.
    while (p && p.positionKey() == key) {
        count = corlith::addCounts(count, corlith::placedPieces(p.countA(), p.countB(), repetitions));
        p = walk.advance(p);
    }
    // The 64-bit sum is saturated to int by capCount instead of being truncated.
    group.count = corlith::capCount(count);
    group.next = p;
    return group;
}

} // namespace optreport
