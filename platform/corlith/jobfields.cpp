/*
 * Defines the five field tables that tie each job-file field name to its record offset and to a
 * member of the matching value struct, and hands each one out as a span. storeFields, readFields
 * and writeFields all walk a table in order and dispatch on which member pointer the variant
 * holds. The FieldType only adds, for Count, the not-negative check when reading. Fields that are
 * links, ids, dates or list counts are not in the tables; the builder and the file code handle
 * them by hand.
 */
#include "platform/corlith/jobfields.h"

#include "platform/corlith/jobrecords.h"

namespace corlith {

namespace {
using T = FieldType;
namespace r = rec;

// The job record's scalar fields. The date, FilePath, positionCount and layoutCount are left out.
// The file code reads the date as ISO text and checks the two counts against the lists, while the
// builder packs the date and writes the counts from the list sizes. Every entry here is required
// in a job file and optional in an options file.
const FieldSpec<JobData> JobTable[] = {
    {"description", r::job::Description, T::Text, &JobData::description},
    {"materialCode", r::job::MaterialCode, T::Text, &JobData::materialCode},
    {"state", r::job::State, T::Int, &JobData::state},
    {"algorithm", r::job::Algorithm, T::Int, &JobData::algorithm},
    {"specificWeight", r::job::SpecificWeight, T::Real, &JobData::specificWeight},
    {"thicknessFirst", r::job::ThicknessFirst, T::Real, &JobData::thicknessFirst},
    {"thicknessSecond", r::job::ThicknessSecond, T::Real, &JobData::thicknessSecond},
    {"thicknessInterlayer", r::job::ThicknessInterlayer, T::Real, &JobData::thicknessInterlayer},
    {"bladeRunoutY", r::job::BladeRunoutY, T::Int, &JobData::bladeRunoutY},
    {"bladeRunoutX", r::job::BladeRunoutX, T::Int, &JobData::bladeRunoutX},
    {"tool", r::job::Tool, T::Int, &JobData::tool},
    {"crossCutX", r::job::CrossCutX, T::Int, &JobData::crossCutX},
    {"crossCutY", r::job::CrossCutY, T::Int, &JobData::crossCutY},
    {"offcutX", r::job::OffcutX, T::Count, &JobData::offcutX},
    {"offcutY", r::job::OffcutY, T::Count, &JobData::offcutY},
    {"barX1", r::job::BarX1, T::Int, &JobData::barX1},
    {"barX2", r::job::BarX2, T::Int, &JobData::barX2},
    {"barX3", r::job::BarX3, T::Int, &JobData::barX3},
    {"barY1", r::job::BarY1, T::Int, &JobData::barY1},
    {"barY2", r::job::BarY2, T::Int, &JobData::barY2},
    {"ti", r::job::TI, T::Int, &JobData::ti},
    {"compaction", r::job::Compaction, T::Int, &JobData::compaction},
    {"rapidMoveLength", r::job::RapidMoveLength, T::Count, &JobData::rapidMoveLength},
    {"cutLength", r::job::CutLength, T::Count, &JobData::cutLength},
    {"cutTimeA", r::job::CutTimeA, T::Count, &JobData::cutTimeA},
    {"cutTimeB", r::job::CutTimeB, T::Count, &JobData::cutTimeB},
    {"trimArea", r::job::TrimArea, T::Real, &JobData::trimArea},
    {"totalWasteArea", r::job::TotalWasteArea, T::Real, &JobData::totalWasteArea},
    {"usefulWasteArea", r::job::UsefulWasteArea, T::Real, &JobData::usefulWasteArea},
    {"offcutArea", r::job::OffcutArea, T::Real, &JobData::offcutArea},
    {"realArea", r::job::RealArea, T::Real, &JobData::realArea},
    {"piecesArea", r::job::PiecesArea, T::Real, &JobData::piecesArea},
    {"soldArea", r::job::SoldArea, T::Real, &JobData::soldArea},
    {"totalArea", r::job::TotalArea, T::Real, &JobData::totalArea},
    {"trimPercent", r::job::TrimPercent, T::Real, &JobData::trimPercent},
    {"totalWastePercent", r::job::TotalWastePercent, T::Real, &JobData::totalWastePercent},
    {"usefulWastePercent", r::job::UsefulWastePercent, T::Real, &JobData::usefulWastePercent},
    {"offcutPercent", r::job::OffcutPercent, T::Real, &JobData::offcutPercent},
    {"realPercent", r::job::RealPercent, T::Real, &JobData::realPercent},
    {"piecesPercent", r::job::PiecesPercent, T::Real, &JobData::piecesPercent},
};

// Sheet fields without the id, which the file code reads first and keeps only in the value struct
// as the name that layouts refer to. Sizes, trims and counts are Count, so a negative one is
// refused when read. checkLeaves takes the usable area from these as trimX1..dimX - trimX2 by
// trimY1..dimY - trimY2.
const FieldSpec<SheetData> SheetTable[] = {
    {"kind", r::sheet::Kind, T::Int, &SheetData::kind},
    {"unit", r::sheet::Unit, T::Int, &SheetData::unit},
    {"materialDescription", r::sheet::MaterialDescription, T::Text, &SheetData::materialDescription},
    {"rack", r::sheet::Rack, T::Text, &SheetData::rack},
    {"dimX", r::sheet::DimX, T::Count, &SheetData::dimX},
    {"dimY", r::sheet::DimY, T::Count, &SheetData::dimY},
    {"minDistance", r::sheet::MinDistance, T::Count, &SheetData::minDistance},
    {"trimX1", r::sheet::TrimX1, T::Count, &SheetData::trimX1},
    {"trimY1", r::sheet::TrimY1, T::Count, &SheetData::trimY1},
    {"trimX2", r::sheet::TrimX2, T::Count, &SheetData::trimX2},
    {"trimY2", r::sheet::TrimY2, T::Count, &SheetData::trimY2},
    {"available", r::sheet::Available, T::Count, &SheetData::available},
    {"position", r::sheet::Position, T::Int, &SheetData::position},
    {"priority", r::sheet::Priority, T::Int, &SheetData::priority},
    {"crossCutType", r::sheet::CrossCutType, T::Int, &SheetData::crossCutType},
    {"used", r::sheet::Used, T::Count, &SheetData::used},
    {"area", r::sheet::Area, T::Real, &SheetData::area},
    {"wastePercent", r::sheet::WastePercent, T::Real, &SheetData::wastePercent},
};

// Piece fields, again without the id. dimX and dimY are what checkLeaves compares with a leaf's
// size, either way round. position, priority and rotation are Int, so they also take negative
// values.
const FieldSpec<PieceData> PieceTable[] = {
    {"kind", r::piece::Kind, T::Int, &PieceData::kind},
    {"unit", r::piece::Unit, T::Int, &PieceData::unit},
    {"positionText", r::piece::PositionText, T::Text, &PieceData::positionText},
    {"customer", r::piece::Customer, T::Text, &PieceData::customer},
    {"order", r::piece::Order, T::Text, &PieceData::order},
    {"shape", r::piece::Shape, T::Text, &PieceData::shape},
    {"note", r::piece::Note, T::Text, &PieceData::note},
    {"rack", r::piece::Rack, T::Text, &PieceData::rack},
    {"pieceId", r::piece::PieceId, T::Text, &PieceData::pieceId},
    {"compositeMaterial", r::piece::CompositeMaterial, T::Text, &PieceData::compositeMaterial},
    {"dimX", r::piece::DimX, T::Count, &PieceData::dimX},
    {"dimY", r::piece::DimY, T::Count, &PieceData::dimY},
    {"grinding", r::piece::Grinding, T::Count, &PieceData::grinding},
    {"required", r::piece::Required, T::Count, &PieceData::required},
    {"position", r::piece::Position, T::Int, &PieceData::position},
    {"priority", r::piece::Priority, T::Int, &PieceData::priority},
    {"labels", r::piece::Labels, T::Count, &PieceData::labels},
    {"exceed", r::piece::Exceed, T::Count, &PieceData::exceed},
    {"rotation", r::piece::Rotation, T::Int, &PieceData::rotation},
    {"preference", r::piece::Preference, T::Int, &PieceData::preference},
    {"used", r::piece::Used, T::Count, &PieceData::used},
    {"grindX1", r::piece::GrindX1, T::Count, &PieceData::grindX1},
    {"grindX2", r::piece::GrindX2, T::Count, &PieceData::grindX2},
    {"grindY1", r::piece::GrindY1, T::Count, &PieceData::grindY1},
    {"grindY2", r::piece::GrindY2, T::Count, &PieceData::grindY2},
};

// Layout fields only. The sheet link, the placements and the cut tree are read, written and built
// separately, as a sheet id, a list and a nested list.
const FieldSpec<LayoutData> LayoutTable[] = {
    {"drawnFlag", r::layout::DrawnFlag, T::Int, &LayoutData::drawnFlag},
    {"repetitions", r::layout::Repetitions, T::Count, &LayoutData::repetitions},
    {"area", r::layout::Area, T::Real, &LayoutData::area},
    {"wastePercent", r::layout::WastePercent, T::Real, &LayoutData::wastePercent},
    {"cutLength", r::layout::CutLength, T::Count, &LayoutData::cutLength},
    {"rapidMoveLength", r::layout::RapidMoveLength, T::Count, &LayoutData::rapidMoveLength},
    {"cutTimeA", r::layout::CutTimeA, T::Count, &LayoutData::cutTimeA},
    {"cutTimeB", r::layout::CutTimeB, T::Count, &LayoutData::cutTimeB},
};

// The piece link is kept apart: as a piece id in the file and as a record link in the store.
// countA and countB default to 1 in PlacementData, and checkLeaves counts a placement as max(1,
// countA) times max(1, countB) pieces.
const FieldSpec<PlacementData> PlacementTable[] = {
    {"positionKey", r::placement::PositionKey, T::Int, &PlacementData::positionKey},
    {"countA", r::placement::CountA, T::Count, &PlacementData::countA},
    {"countB", r::placement::CountB, T::Count, &PlacementData::countB},
};
} // namespace

// Each span covers its whole array, so adding an entry to a table is enough for reading, writing,
// option files and building to take it up.
std::span<const FieldSpec<JobData>> jobFields() { return JobTable; }
std::span<const FieldSpec<SheetData>> sheetFields() { return SheetTable; }
std::span<const FieldSpec<PieceData>> pieceFields() { return PieceTable; }
std::span<const FieldSpec<LayoutData>> layoutFields() { return LayoutTable; }
std::span<const FieldSpec<PlacementData>> placementFields() { return PlacementTable; }

} // namespace corlith
