#pragma once
// Record kinds and byte offsets of the job in memory, as the support library lays them
// out. Every record starts with a 12-byte header: kind (offset 0), link to the next
// record of its list (offset 4), the record's own reference (offset 8). Integers are
// 32-bit little-endian, reals 64-bit doubles, links and texts 32-bit references.
// Lengths are in tenths of a millimetre, areas in square tenths of a millimetre.

namespace corlith::rec {

/// Record kind numbers of the store (sizes and descriptions: CSizeOfMEM, CDescOfMEM).
enum Kind : int {
    KindMain = 1,
    KindJob = 2,
    KindSheet = 3,
    KindLayout = 4,
    KindPiece = 5,
    KindPlacement = 6,
    KindSetupNode = 9,
    KindCutNode = 24,
    KindCount = 61, ///< highest kind number
};

namespace header {
constexpr int Kind = 0;
constexpr int Next = 4;
constexpr int Self = 8;
constexpr int Size = 12;
} // namespace header

namespace main {
constexpr int CurrentJob = 12; ///< link, owned
} // namespace main

namespace job {
constexpr int FirstSheet = 12;  ///< link, owned
constexpr int FirstPiece = 16;  ///< link, owned
constexpr int FirstLayout = 24; ///< link, owned
constexpr int FilePath = 36;    ///< text
constexpr int Description = 40; ///< text
constexpr int MaterialCode = 44; ///< text
constexpr int PackedDate = 60;
constexpr int PositionCount = 72;
constexpr int LayoutCount = 76;
constexpr int TrimArea = 92;
constexpr int TotalWasteArea = 100;
constexpr int UsefulWasteArea = 108;
constexpr int OffcutArea = 116;
constexpr int RealArea = 148;
constexpr int PiecesArea = 156;
constexpr int SoldArea = 164;
constexpr int TrimPercent = 180;
constexpr int TotalWastePercent = 188;
constexpr int UsefulWastePercent = 196;
constexpr int OffcutPercent = 204;
constexpr int RealPercent = 236;
constexpr int PiecesPercent = 244;
constexpr int TotalArea = 260;
constexpr int State = 316;
constexpr int SpecificWeight = 320;
constexpr int ThicknessFirst = 328;
constexpr int ThicknessSecond = 336;
constexpr int ThicknessInterlayer = 344;
constexpr int BladeRunoutY = 392;
constexpr int BladeRunoutX = 396;
constexpr int Tool = 400;
constexpr int CrossCutX = 404;
constexpr int CrossCutY = 408;
constexpr int OffcutX = 412;
constexpr int OffcutY = 416;
constexpr int BarX1 = 420;
constexpr int BarX2 = 424;
constexpr int BarX3 = 428;
constexpr int BarY1 = 432;
constexpr int BarY2 = 436;
constexpr int TI = 448;
constexpr int Compaction = 476;
constexpr int RapidMoveLength = 512;
constexpr int CutLength = 516;
constexpr int CutTimeA = 524;
constexpr int CutTimeB = 528;
constexpr int Algorithm = 876;
} // namespace job

namespace sheet {
constexpr int Next = 4;
constexpr int Kind = 12; ///< 1 = whole stock sheet, other = offcut
constexpr int Unit = 16;
constexpr int MaterialDescription = 32; ///< text
constexpr int Rack = 36;                ///< text
constexpr int DimX = 60;
constexpr int DimY = 64;
constexpr int MinDistance = 68;
constexpr int TrimX1 = 72;
constexpr int TrimY1 = 76;
constexpr int TrimX2 = 80;
constexpr int TrimY2 = 84;
constexpr int Available = 88;
constexpr int Position = 92;
constexpr int Priority = 96;
constexpr int CrossCutType = 104;
constexpr int Used = 116;
constexpr int Area = 120;
constexpr int WastePercent = 264;
} // namespace sheet

namespace piece {
constexpr int Next = 4;
constexpr int Kind = 12; ///< 4 = standard piece
constexpr int Unit = 16;
constexpr int PositionText = 20; ///< text
constexpr int Customer = 24;     ///< text
constexpr int Order = 28;        ///< text
constexpr int Shape = 32;        ///< text
constexpr int Note = 36;         ///< text
constexpr int Rack = 40;         ///< text
constexpr int PieceId = 44;      ///< text
constexpr int DimY = 64;
constexpr int DimX = 68;
constexpr int Grinding = 72;
constexpr int Required = 80;
constexpr int Position = 84;
constexpr int Priority = 88;
constexpr int Labels = 92;
constexpr int Exceed = 96;
constexpr int Rotation = 108; ///< 2 = may rotate
constexpr int Preference = 112;
constexpr int Used = 124;
constexpr int CompositeMaterial = 176; ///< text
constexpr int GrindX1 = 276;
constexpr int GrindX2 = 280;
constexpr int GrindY1 = 284;
constexpr int GrindY2 = 288;
} // namespace piece

namespace layout {
constexpr int Next = 4;
constexpr int DrawnFlag = 16;
constexpr int Repetitions = 28;
constexpr int Area = 40;
constexpr int WastePercent = 136;
constexpr int CutLength = 224;
constexpr int RapidMoveLength = 228;
constexpr int CutTimeA = 236;
constexpr int CutTimeB = 240;
constexpr int FirstPlacement = 256; ///< link, owned
constexpr int Sheet = 272;          ///< link into the job's sheet list, borrowed
constexpr int CutTree = 280;        ///< link, owned
} // namespace layout

namespace placement {
constexpr int Next = 4;
constexpr int PositionKey = 16;
constexpr int CountA = 20;
constexpr int CountB = 24;
constexpr int Piece = 44; ///< link into the job's piece list, borrowed
} // namespace placement

namespace cutnode {
constexpr int NextSibling = 4;
constexpr int FirstChild = 12; ///< link, owned
constexpr int Piece = 16;      ///< a leaf's piece, link into the job's piece list, borrowed; 0 = none named
constexpr int CutPosition = 20;
} // namespace cutnode

/// A section or key entry of a parsed settings file (28 bytes).
namespace setupnode {
constexpr int Next = 4;
constexpr int Name = 12;       ///< text
constexpr int Value = 16;      ///< text
constexpr int FirstChild = 20; ///< link, owned: a section's key entries
} // namespace setupnode

} // namespace corlith::rec
