#pragma once
// The texts the full optimisation report and the one-sheet report print, computed from
// the job records: one map per band or line, keyed by the name of the print handler
// of the label that shows the text. Lengths arrive in tenths of a millimetre, areas in
// square tenths; they are printed in the user's unit (GetDefaultUM) unless a record
// names its own.
#include "report/base/records.h"
#include "report/reports/cutsequence.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace optreport {

/// Handler name -> text.
using TextMap = QHash<QString, QString>;

/// A value label's print handler: the text under the label's caption in texts (sender
/// is the label; anything else leaves value as it is).
void printMappedText(const TextMap &texts, QObject *sender, QString &value);

/// A length of tenths of a millimetre in unit, with its unit word.
QString lengthText(int unit, double tenths);
/// An area of square tenths of a millimetre in the user's unit, with its unit word.
QString areaText(double area);
/// A linear length of tenths of a millimetre in the user's unit.
QString linearText(double tenths);
/// The weight of an area of the job's glass, in the user's unit.
QString areaWeightText(const JobRec &job, double area);

/// The texts of the job shared by the section headers: CodComPrint, DescComPrint,
/// CodMatPrint, DescMatComPrint (of sheet), DatacomPrint, SpesmatPrint, PesoComPrint,
/// StatoComPrint, UMLinearePrint, UMPesoPrint, UMAreaPrint and TempoDiTaglioPrint.
TextMap jobHeaderTexts(const JobRec &job, const SheetRec &sheet);

/// The values of the results band (trims, parameters, lengths, areas, weights,
/// percentages and counts). Sold area and price are left to the caller, which owns
/// the machine park and the price list.
TextMap resultTexts(const JobRec &job);

/// The totals of the pieces header (without the sold area).
TextMap piecesHeaderTexts(const JobRec &job);

/// The columns of one line of the sheet-formats list.
TextMap sheetLineTexts(const SheetRec &sheet);

/// The columns of one line of the pieces list; extra columns are always filled.
TextMap pieceLineTexts(const PieceRec &piece);

/// The columns of one line of the plans list: layoutPos numbers the layout, block is
/// the number of the first sheet cut with it.
TextMap planLineTexts(const LayoutRec &layout, int layoutPos, int block);

/// The data of a layout band: number, block and its range, repetitions, sheet data,
/// area and waste, lengths and cut time.
TextMap layoutBandTexts(const LayoutRec &layout, int layoutPos, int block);

/// The columns of a piece line under a layout: the piece's columns with the count of
/// its position group in the layout (NrVolumiPrint), its prefixed position (PosVolPrint)
/// and what remains to cut after this layout (QRLabel184Print). The piece's Used
/// counter holds the pieces of the position cut in the layouts before this one; placed
/// is what the job's layouts place of it in all.
TextMap layoutPieceLineTexts(const PieceRec &piece, int groupCount, int placed);

/// The compressed cut-sequence table of a layout, lengths in the user's unit (no rows
/// for a layout without cut tree).
CutTable buildLayoutCutTable(const LayoutRec &layout);

/// The position group of a layout's print-order placements that starts at first: its
/// pieces (CountA x CountB x repetitions, saturated) and the first placement after it.
struct RecordGroup {
    int count = 0;
    PlacementRec next;
};
RecordGroup positionGroupFrom(const PlacementRec &first, int repetitions);

/// The texts of a sheet format's trim in the cut-table header: "(" + trim + ")".
QString trimCaption(const SheetRec &sheet, int trim);

} // namespace optreport
