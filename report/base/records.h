#pragma once
// The job records of the support library as this library reads them: typed views that
// copy fields at fixed byte offsets. A view is a borrowed address; the records belong
// to the support library. Links and texts are the support library's 32-bit references,
// resolved through it. Lengths in tenths of a millimetre, areas in square tenths.
#include "platform/corlith/chainwalk.h"

#include <QString>

#include <cstdint>
#include <utility>

/// Base of the views: an address (null = nil) and copying field access.
class RecordView {
public:
    explicit RecordView(void *address = nullptr) : m_address(address) {}
    void *address() const { return m_address; }
    bool isNull() const { return m_address == nullptr; }
    explicit operator bool() const { return m_address != nullptr; }
    bool operator==(const RecordView &other) const { return m_address == other.m_address; }

    /// Field access at a byte offset; a nil view reads 0, "" or nil and ignores writes.
    std::int32_t intAt(int offset) const;
    double realAt(int offset) const;
    QString textAt(int offset) const;
    void *linkAt(int offset) const;
    void setIntAt(int offset, std::int32_t value) const;
    void setRealAt(int offset, double value) const;
    void setLinkAt(int offset, const void *target) const;

private:
    void *m_address;
};

class SheetRec : public RecordView {
public:
    using RecordView::RecordView;
    SheetRec next() const { return SheetRec(linkAt(4)); }
    std::int32_t kind() const { return intAt(12); }
    std::int32_t unit() const { return intAt(16); }
    QString materialDescription() const { return textAt(32); }
    QString rack() const { return textAt(36); }
    std::int32_t dimX() const { return intAt(60); }
    std::int32_t dimY() const { return intAt(64); }
    std::int32_t minDistance() const { return intAt(68); }
    std::int32_t trimX1() const { return intAt(72); }
    std::int32_t trimY1() const { return intAt(76); }
    std::int32_t trimX2() const { return intAt(80); }
    std::int32_t trimY2() const { return intAt(84); }
    std::int32_t available() const { return intAt(88); }
    std::int32_t position() const { return intAt(92); }
    std::int32_t priority() const { return intAt(96); }
    std::int32_t crossCutType() const { return intAt(104); }
    std::int32_t used() const { return intAt(116); }
    void setUsed(std::int32_t value) const { setIntAt(116, value); }
    double area() const { return realAt(120); }
    double wastePercent() const { return realAt(264); }
};

class PieceRec : public RecordView {
public:
    using RecordView::RecordView;
    PieceRec next() const { return PieceRec(linkAt(4)); }
    std::int32_t kind() const { return intAt(12); }
    std::int32_t unit() const { return intAt(16); }
    QString positionText() const { return textAt(20); }
    QString customer() const { return textAt(24); }
    QString order() const { return textAt(28); }
    QString shape() const { return textAt(32); }
    QString note() const { return textAt(36); }
    QString rack() const { return textAt(40); }
    QString pieceId() const { return textAt(44); }
    std::int32_t dimY() const { return intAt(64); }
    std::int32_t dimX() const { return intAt(68); }
    std::int32_t grinding() const { return intAt(72); }
    std::int32_t required() const { return intAt(80); }
    std::int32_t position() const { return intAt(84); }
    std::int32_t priority() const { return intAt(88); }
    std::int32_t labels() const { return intAt(92); }
    std::int32_t exceed() const { return intAt(96); }
    std::int32_t rotation() const { return intAt(108); }
    std::int32_t preference() const { return intAt(112); }
    std::int32_t used() const { return intAt(124); }
    QString compositeMaterial() const { return textAt(176); }
    std::int32_t grindX1() const { return intAt(276); }
    std::int32_t grindX2() const { return intAt(280); }
    std::int32_t grindY1() const { return intAt(284); }
    std::int32_t grindY2() const { return intAt(288); }
};

class CutNodeRec : public RecordView {
public:
    using RecordView::RecordView;
    CutNodeRec nextSibling() const { return CutNodeRec(linkAt(4)); }
    CutNodeRec firstChild() const { return CutNodeRec(linkAt(12)); }
    std::int32_t cutPosition() const { return intAt(20); }
};

class PlacementRec : public RecordView {
public:
    using RecordView::RecordView;
    PlacementRec next() const { return PlacementRec(linkAt(4)); }
    std::int32_t positionKey() const { return intAt(16); }
    std::int32_t countA() const { return intAt(20); }
    std::int32_t countB() const { return intAt(24); }
    PieceRec piece() const { return PieceRec(linkAt(44)); }
};

class LayoutRec : public RecordView {
public:
    using RecordView::RecordView;
    LayoutRec next() const { return LayoutRec(linkAt(4)); }
    std::int32_t drawnFlag() const { return intAt(16); }
    void setDrawnFlag(std::int32_t value) const { setIntAt(16, value); }
    std::int32_t repetitions() const { return intAt(28); }
    double area() const { return realAt(40); }
    double wastePercent() const { return realAt(136); }
    std::int32_t cutLength() const { return intAt(224); }
    std::int32_t rapidMoveLength() const { return intAt(228); }
    std::int32_t cutTimeA() const { return intAt(236); }
    std::int32_t cutTimeB() const { return intAt(240); }
    PlacementRec firstPlacement() const { return PlacementRec(linkAt(256)); }
    SheetRec sheet() const { return SheetRec(linkAt(272)); }
    CutNodeRec cutTree() const { return CutNodeRec(linkAt(280)); }
};

class JobRec : public RecordView {
public:
    using RecordView::RecordView;
    SheetRec firstSheet() const { return SheetRec(linkAt(12)); }
    PieceRec firstPiece() const { return PieceRec(linkAt(16)); }
    LayoutRec firstLayout() const { return LayoutRec(linkAt(24)); }
    QString filePath() const { return textAt(36); }
    QString description() const { return textAt(40); }
    QString materialCode() const { return textAt(44); }
    std::int32_t packedDate() const { return intAt(60); }
    std::int32_t positionCount() const { return intAt(72); }
    std::int32_t layoutCount() const { return intAt(76); }
    double trimArea() const { return realAt(92); }
    double totalWasteArea() const { return realAt(100); }
    double usefulWasteArea() const { return realAt(108); }
    double offcutArea() const { return realAt(116); }
    double realArea() const { return realAt(148); }
    double piecesArea() const { return realAt(156); }
    double soldArea() const { return realAt(164); }
    void setSoldArea(double value) const { setRealAt(164, value); }
    double trimPercent() const { return realAt(180); }
    double totalWastePercent() const { return realAt(188); }
    double usefulWastePercent() const { return realAt(196); }
    double offcutPercent() const { return realAt(204); }
    double realPercent() const { return realAt(236); }
    double piecesPercent() const { return realAt(244); }
    double totalArea() const { return realAt(260); }
    std::int32_t state() const { return intAt(316); }
    double specificWeight() const { return realAt(320); }
    double thicknessFirst() const { return realAt(328); }
    double thicknessSecond() const { return realAt(336); }
    double thicknessInterlayer() const { return realAt(344); }
    std::int32_t bladeRunoutY() const { return intAt(392); }
    std::int32_t bladeRunoutX() const { return intAt(396); }
    std::int32_t tool() const { return intAt(400); }
    std::int32_t crossCutX() const { return intAt(404); }
    std::int32_t crossCutY() const { return intAt(408); }
    std::int32_t offcutX() const { return intAt(412); }
    std::int32_t offcutY() const { return intAt(416); }
    std::int32_t barX1() const { return intAt(420); }
    std::int32_t barX2() const { return intAt(424); }
    std::int32_t barX3() const { return intAt(428); }
    std::int32_t barY1() const { return intAt(432); }
    std::int32_t barY2() const { return intAt(436); }
    std::int32_t ti() const { return intAt(448); }
    std::int32_t compaction() const { return intAt(476); }
    std::int32_t rapidMoveLength() const { return intAt(512); }
    std::int32_t cutLength() const { return intAt(516); }
    std::int32_t cutTimeA() const { return intAt(524); }
    std::int32_t cutTimeB() const { return intAt(528); }
    std::int32_t algorithm() const { return intAt(876); }
};

class MainRec : public RecordView {
public:
    using RecordView::RecordView;
    /// The job in memory (nil when none). Replace it only through the support library.
    JobRec currentJob() const { return JobRec(linkAt(12)); }
    void setCurrentJob(const JobRec &job) const { setLinkAt(12, job.address()); }
};

/// The support library's root (GetLMain()).
MainRec mainRec();

/// The record's link at offset 4; nil for a nil record.
void *NextMEM(void *record);
/// Typed forms of NextMEM, one per list; nil gives nil.
PieceRec NextPieceMEM(const PieceRec &piece);
SheetRec NextSheetMEM(const SheetRec &sheet);
LayoutRec NextLayoutMEM(const LayoutRec &layout);
PlacementRec NextPlacementMEM(const PlacementRec &placement);
/// Next entry of a settings-file node list.
void *NextSetupNodeMEM(void *node);

/// Calls visit(record) for each record of the chain from head, in order, each once: a
/// chain linked back into itself (the C interface can do that) is walked once and the
/// loop is logged, naming walk.
template <class Rec, class Visit>
void forEachRec(const Rec &head, const char *walk, Visit &&visit)
{
    corlith::LoopGuard guard(walk);
    corlith::forEachRecord(head.address(), guard, [&](void *record) { visit(Rec(record)); });
}

/// A walk over one chain taken a record at a time (a band printing one record per pass):
/// after a loop the walk ends as at the end of the chain, with the loop logged once.
template <class Rec>
class ChainCursor {
public:
    explicit ChainCursor(const char *walk) : m_walk(walk), m_guard(walk) {}
    /// Starts a new walk at head; answers head (nil for an empty chain).
    Rec start(const Rec &head)
    {
        m_guard = corlith::LoopGuard(m_walk);
        return take(head);
    }
    /// The record after current; nil at the end or where the chain comes round.
    Rec advance(const Rec &current) { return take(Rec(NextMEM(current.address()))); }

private:
    Rec take(const Rec &record) { return m_guard.enter(record.address()) ? record : Rec(); }
    const char *m_walk;
    corlith::LoopGuard m_guard;
};
