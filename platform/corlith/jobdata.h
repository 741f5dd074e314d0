#pragma once
// A cutting job as plain values: what a job file holds and what the job store turns
// into records. Lengths in tenths of a millimetre, areas in square tenths of a
// millimetre, times in seconds. Links are indices into the job's own lists.
#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace corlith {

struct SheetData {
    QString id; ///< the name layouts refer to it by, unique in the job
    std::int32_t kind = 1; ///< 1 = whole stock sheet, other = offcut
    std::int32_t unit = 0;
    QString materialDescription;
    QString rack;
    std::int32_t dimX = 0, dimY = 0, minDistance = 0;
    std::int32_t trimX1 = 0, trimY1 = 0, trimX2 = 0, trimY2 = 0;
    std::int32_t available = 0, position = 0, priority = 0;
    std::int32_t crossCutType = 1; ///< 1 = X, 2 = Y, 3 = XY
    std::int32_t used = 0;
    double area = 0, wastePercent = 0;
};

struct PieceData {
    QString id; ///< the name placements refer to it by, unique in the job
    std::int32_t kind = 4; ///< 4 = standard piece
    std::int32_t unit = 0;
    QString positionText, customer, order, shape, note, rack, pieceId, compositeMaterial;
    std::int32_t dimX = 0, dimY = 0, grinding = 0;
    std::int32_t required = 0, position = 0, priority = 0, labels = 0, exceed = 0;
    std::int32_t rotation = 0; ///< 2 = may rotate
    std::int32_t preference = 0, used = 0;
    std::int32_t grindX1 = 0, grindX2 = 0, grindY1 = 0, grindY2 = 0;
};

struct PlacementData {
    std::int32_t piece = 0; ///< index into JobData::pieces
    std::int32_t positionKey = 0, countA = 1, countB = 1;
};

struct CutNodeData {
    std::int32_t cutPosition = 0;
    std::vector<CutNodeData> children; ///< the cuts of the next level inside this one
    /// A leaf's piece, index into JobData::pieces; -1 = none named, the leaf takes the next
    /// piece of the placements in order (or, where other leaves of its layout name theirs, is waste)
    std::int32_t piece = -1;
};

struct LayoutData {
    std::int32_t sheet = 0; ///< index into JobData::sheets
    std::int32_t drawnFlag = 0, repetitions = 1;
    double area = 0, wastePercent = 0;
    std::int32_t cutLength = 0, rapidMoveLength = 0, cutTimeA = 0, cutTimeB = 0;
    std::vector<PlacementData> placements;
    std::vector<CutNodeData> cutTree; ///< first-level cuts in order; empty = no tree
};

struct JobData {
    QString description, materialCode;
    QDate date; ///< packed into the record; invalid = 0
    std::int32_t state = 0, algorithm = 0;
    double specificWeight = 0, thicknessFirst = 0, thicknessSecond = 0, thicknessInterlayer = 0;
    std::int32_t bladeRunoutY = 0, bladeRunoutX = 0, tool = 0, crossCutX = 0, crossCutY = 0;
    std::int32_t offcutX = 0, offcutY = 0, barX1 = 0, barX2 = 0, barX3 = 0, barY1 = 0, barY2 = 0;
    std::int32_t ti = 0, compaction = 0;
    std::int32_t rapidMoveLength = 0, cutLength = 0, cutTimeA = 0, cutTimeB = 0;
    double trimArea = 0, totalWasteArea = 0, usefulWasteArea = 0, offcutArea = 0;
    double realArea = 0, piecesArea = 0, soldArea = 0, totalArea = 0;
    double trimPercent = 0, totalWastePercent = 0, usefulWastePercent = 0, offcutPercent = 0;
    double realPercent = 0, piecesPercent = 0;
    std::vector<SheetData> sheets;
    std::vector<PieceData> pieces;
    std::vector<LayoutData> layouts;
};

} // namespace corlith
