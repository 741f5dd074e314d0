/*
 * Gives typed field access to support-library records by copying bytes at fixed offsets, and steps
 * through lists by the link at offset 4. Texts and links are stored as 32-bit references, which
 * CorlithText, CorlithResolve and CorlithRefOf translate.
 */
#include "report/base/records.h"

#include "platform/corlith/corlith_job.h"

#include <cstring>

std::int32_t RecordView::intAt(int offset) const
{
    std::int32_t v = 0;
    // memcpy reads the field whether or not it is aligned; a nil view answers 0.
    if (m_address)
        std::memcpy(&v, static_cast<const char *>(m_address) + offset, sizeof v);
    return v;
}

double RecordView::realAt(int offset) const
{
    double v = 0;
    if (m_address)
        std::memcpy(&v, static_cast<const char *>(m_address) + offset, sizeof v);
    return v;
}

QString RecordView::textAt(int offset) const
{
    // The field holds a reference number, not characters; the support library turns it into UTF-8
    // text.
    return m_address ? QString::fromUtf8(CorlithText(std::uint32_t(intAt(offset)))) : QString();
}

void *RecordView::linkAt(int offset) const
{
    return m_address ? CorlithResolve(std::uint32_t(intAt(offset))) : nullptr;
}

void RecordView::setIntAt(int offset, std::int32_t value) const
{
    if (m_address)
        std::memcpy(static_cast<char *>(m_address) + offset, &value, sizeof value);
}

void RecordView::setRealAt(int offset, double value) const
{
    if (m_address)
        std::memcpy(static_cast<char *>(m_address) + offset, &value, sizeof value);
}

void RecordView::setLinkAt(int offset, const void *target) const
{
    // The address becomes a reference first; for a nil view, setIntAt still drops the write.
    setIntAt(offset, std::int32_t(CorlithRefOf(target)));
}

MainRec mainRec()
{
    return MainRec(GetLMain());
}

void *NextMEM(void *record)
{
    // Every list record keeps its next link at offset 4, so one function serves each typed form
    // below.
    return RecordView(record).linkAt(4);
}

PieceRec NextPieceMEM(const PieceRec &piece)
{
    return PieceRec(NextMEM(piece.address()));
}

SheetRec NextSheetMEM(const SheetRec &sheet)
{
    return SheetRec(NextMEM(sheet.address()));
}

LayoutRec NextLayoutMEM(const LayoutRec &layout)
{
    return LayoutRec(NextMEM(layout.address()));
}

PlacementRec NextPlacementMEM(const PlacementRec &placement)
{
    return PlacementRec(NextMEM(placement.address()));
}

void *NextSetupNodeMEM(void *node)
{
    return NextMEM(node);
}
