// Layout drawing and hit test (corlith_draw.h).
#include "platform/corlith/corlith_draw.h"

#include "platform/corlith/chainwalk.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace corlith {
namespace {

int g_modeTovra = 1;

/// What the last drawing of each cut tree put where, deepest nodes last. Trees and nodes
/// are kept by reference, so a freed one resolves to nothing instead of being read.
struct HitEntry {
    QRectF rect;
    Ref node;
};
QHash<Ref, std::vector<HitEntry>> &hitMaps()
{
    static QHash<Ref, std::vector<HitEntry>> maps;
    return maps;
}

/// The pieces a layout's leaves stand for, in order.
std::vector<void *> leafPieces(void *layout)
{
    // No drawing shows more leaves than this; a huge count must not fill memory.
    constexpr std::size_t kMaxLeaves = 100000;
    std::vector<void *> pieces;
    LoopGuard guard("PrintElab");
    forEachRecord(linkAt(layout, rec::layout::FirstPlacement), guard, [&](void *p) {
        const std::int64_t count = std::int64_t(std::max(1, readInt(p, rec::placement::CountA)))
                                   * std::max(1, readInt(p, rec::placement::CountB));
        void *piece = linkAt(p, rec::placement::Piece);
        for (std::int64_t i = 0; i < count && pieces.size() < kMaxLeaves; ++i)
            pieces.push_back(piece);
    });
    return pieces;
}

/// True when a leaf of the tree names its piece; the leaves then place the pieces, not the
/// order of the placements.
bool leavesNamePieces(void *tree)
{
    LoopGuard guard("PrintElab");
    std::vector<void *> pending{tree};
    while (!pending.empty()) {
        void *node = pending.back();
        pending.pop_back();
        for (; guard.enter(node); node = nextRecord(node)) {
            if (linkAt(node, rec::cutnode::Piece))
                return true;
            pending.push_back(linkAt(node, rec::cutnode::FirstChild));
        }
    }
    return false;
}

QString pieceText(const void *piece, int offset)
{
    return QString::fromUtf8(textAt(piece, offset)).trimmed();
}

class LayoutPainter {
public:
    LayoutPainter(QPainter &painter, void *layout, uint32_t mask, const QRectF &target)
        : m_p(painter), m_layout(layout), m_mask(mask), m_namedLeaves(leavesNamePieces(linkAt(layout, rec::layout::CutTree)))
    {
        if (!m_namedLeaves)
            m_pieces = leafPieces(layout);
        void *sheet = linkAt(layout, rec::layout::Sheet);
        m_dimX = sheet ? readInt(sheet, rec::sheet::DimX) : 0;
        m_dimY = sheet ? readInt(sheet, rec::sheet::DimY) : 0;
        m_trimX1 = sheet ? readInt(sheet, rec::sheet::TrimX1) : 0;
        m_trimY1 = sheet ? readInt(sheet, rec::sheet::TrimY1) : 0;
        m_trimX2 = sheet ? readInt(sheet, rec::sheet::TrimX2) : 0;
        m_trimY2 = sheet ? readInt(sheet, rec::sheet::TrimY2) : 0;
        if (m_dimX <= 0 || m_dimY <= 0) {
            m_dimX = std::max(1, m_dimX);
            m_dimY = std::max(1, m_dimY);
        }
        // To scale, centred in the target; the sheet's origin is its bottom left corner. The
        // sizes of the first-level strips are written below the sheet, inside the target.
        const double below = (mask & CORLITH_DRAW_CUTSIZES) ? kSizeLineHeight / kSizeFontDivisor : 0;
        m_scale = std::min(target.width() / m_dimX, target.height() / (m_dimY * (1 + below)));
        const QSizeF drawn(m_dimX * m_scale, m_dimY * m_scale * (1 + below));
        m_origin = QPointF(target.left() + (target.width() - drawn.width()) / 2,
                           target.top() + (target.height() - drawn.height()) / 2 + m_dimY * m_scale);
        m_draw = !(mask & CORLITH_DRAW_NODISPLAY) && m_scale > 0;
    }

    std::vector<HitEntry> run()
    {
        const QRectF sheet = toScreen(0, 0, m_dimX, m_dimY);
        if (m_draw) {
            m_p.save();
            m_p.setPen(QPen(Qt::black, 0));
            m_p.setBrush(mono() ? QBrush(Qt::white) : QBrush(QColor(0xdd, 0xee, 0xf6)));
            m_p.drawRect(sheet);
            drawTrims();
        }
        void *tree = linkAt(m_layout, rec::layout::CutTree);
        const double x0 = m_trimX1, y0 = m_trimY1;
        const double x1 = m_dimX - m_trimX2, y1 = m_dimY - m_trimY2;
        strips(tree, 1, x0, y0, x1, y1);
        if (m_draw) {
            // Last, so that no fill of a later strip covers them.
            for (const SizeLabel &size : m_sizes)
                label(size.area, size.text, size.alignment, size.pixels);
            if ((m_mask & CORLITH_DRAW_MULTIPLE) && readInt(m_layout, rec::layout::Repetitions) > 1)
                label(sheet.adjusted(2, 2, -2, -2), QStringLiteral("x %1").arg(readInt(m_layout, rec::layout::Repetitions)),
                      Qt::AlignTop | Qt::AlignLeft, sheet.height() / 14);
            m_p.restore();
        }
        return std::move(m_hits);
    }

private:
    bool mono() const { return m_mask & CORLITH_DRAW_MONO; }

    QRectF toScreen(double x0, double y0, double x1, double y1) const
    {
        return QRectF(QPointF(m_origin.x() + x0 * m_scale, m_origin.y() - y1 * m_scale),
                      QPointF(m_origin.x() + x1 * m_scale, m_origin.y() - y0 * m_scale));
    }

    void drawTrims()
    {
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(mono() ? QBrush(Qt::lightGray, Qt::BDiagPattern) : QBrush(QColor(0x9a, 0x9a, 0x9a)));
        if (m_trimX1 > 0)
            m_p.drawRect(toScreen(0, 0, m_trimX1, m_dimY));
        if (m_trimX2 > 0)
            m_p.drawRect(toScreen(m_dimX - m_trimX2, 0, m_dimX, m_dimY));
        if (m_trimY1 > 0)
            m_p.drawRect(toScreen(0, 0, m_dimX, m_trimY1));
        if (m_trimY2 > 0)
            m_p.drawRect(toScreen(0, m_dimY - m_trimY2, m_dimX, m_dimY));
    }

    /// Lays out the sibling chain `node` (cuts of one level) inside the area, along X on
    /// odd levels and along Y on even ones; the rest of the area is waste.
    void strips(void *node, int level, double x0, double y0, double x1, double y1)
    {
        const bool alongX = level % 2 == 1;
        double at = alongX ? x0 : y0;
        const double end = alongX ? x1 : y1;
        for (; m_treeGuard.enter(node); node = nextRecord(node)) {
            const double size = std::max(0, readInt(node, rec::cutnode::CutPosition));
            const double from = at, to = std::min(end, at + size);
            at = to;
            const QRectF area = alongX ? toScreen(from, y0, to, y1) : toScreen(x0, from, x1, to);
            m_hits.push_back({area, RecordStore::instance().refOf(node)});
            void *child = linkAt(node, rec::cutnode::FirstChild);
            if (child && level < 64) {
                if (alongX)
                    strips(child, level + 1, from, y0, to, y1);
                else
                    strips(child, level + 1, x0, from, x1, to);
            } else {
                piece(node, area, alongX ? to - from : x1 - x0, alongX ? y1 - y0 : to - from);
            }
            if (m_draw)
                cutLine(level, alongX, area, size);
        }
        if (at < end && m_draw && (m_mask & CORLITH_DRAW_OFFCUT))
            waste(alongX ? toScreen(at, y0, x1, y1) : toScreen(x0, at, x1, y1));
    }

    void piece(void *leaf, const QRectF &area, double width, double height)
    {
        void *p = m_namedLeaves ? linkAt(leaf, rec::cutnode::Piece)
                                : m_nextPiece < m_pieces.size() ? m_pieces[m_nextPiece++] : nullptr;
        if (!m_draw)
            return;
        if (!p) {
            if (m_mask & CORLITH_DRAW_OFFCUT)
                waste(area);
            return;
        }
        m_p.setPen(QPen(Qt::black, 0));
        m_p.setBrush(mono() ? QBrush(Qt::white) : QBrush(QColor(0xff, 0xf2, 0xb3)));
        m_p.drawRect(area);
        // The top of a piece is kept for the size of its strip.
        const QRectF textArea = area.adjusted(0, sizeBand(area.height()), 0, 0);
        QString text = pieceText(p, rec::piece::PositionText);
        const int dimX = readInt(p, rec::piece::DimX), dimY = readInt(p, rec::piece::DimY);
        text += QStringLiteral("\n%1 x %2").arg(dimX / 10.0).arg(dimY / 10.0);
        const QString shape = pieceText(p, rec::piece::Shape);
        if ((m_mask & CORLITH_DRAW_SHAPE) && !shape.isEmpty())
            text += QLatin1Char('\n') + shape;
        label(textArea, text, Qt::AlignCenter, std::min(textArea.height() / 4, area.width() / 6));
        const bool fits = (dimX == int(width) && dimY == int(height)) || (dimX == int(height) && dimY == int(width));
        if ((m_mask & CORLITH_DRAW_ERRORS) && !fits) {
            m_p.setPen(QPen(Qt::red, 0));
            m_p.drawLine(area.topLeft(), area.bottomRight());
            m_p.drawLine(area.bottomLeft(), area.topRight());
        }
    }

    void waste(const QRectF &area)
    {
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(QBrush(mono() ? Qt::black : QColor(0x70, 0x70, 0x70), Qt::FDiagPattern));
        m_p.drawRect(area);
    }

    void cutLine(int level, bool alongX, const QRectF &area, double size)
    {
        const bool first = level == 1;
        if (first ? !(m_mask & CORLITH_DRAW_TRAVERSI) : !(m_mask & CORLITH_DRAW_TAGLI))
            return;
        QPen pen(mono() ? Qt::black : (first ? QColor(0xc0, 0, 0) : QColor(0, 0, 0xa0)));
        pen.setWidthF(first ? std::max(1.0, m_scale * 40) : 0);
        m_p.setPen(pen);
        if (alongX)
            m_p.drawLine(area.topRight(), area.bottomRight());
        else
            m_p.drawLine(area.topLeft(), area.topRight());
        if ((m_mask & CORLITH_DRAW_CUTSIZES) && level <= 2) {
            const QString text = QString::number(size / 10.0);
            // First-level sizes below the sheet under their strip; second-level ones in the
            // top left corner of their strip, above its pieces' labels.
            const double pixels = sizePixels(alongX ? 0 : area.height());
            if (alongX)
                m_sizes.push_back({QRectF(area.left(), m_origin.y(), area.width(), pixels * kSizeLineHeight), text,
                                   Qt::AlignHCenter | Qt::AlignTop, pixels});
            else
                m_sizes.push_back({area.adjusted(pixels / 4, 0, 0, 0), text, Qt::AlignLeft | Qt::AlignTop, pixels});
        }
    }

    /// Pixel size of the cut-size texts; for a strip of the given height (0: any) no more
    /// than fits in its top band.
    double sizePixels(double stripHeight) const
    {
        const double pixels = m_dimY * m_scale / kSizeFontDivisor;
        return stripHeight > 0 ? std::min(pixels, stripHeight / kSizeBandShare / kSizeLineHeight) : pixels;
    }

    /// Height kept free at the top of a piece of the given height for its strip's size.
    double sizeBand(double height) const
    {
        return (m_mask & CORLITH_DRAW_CUTSIZES) ? sizePixels(height) * kSizeLineHeight : 0;
    }

    void label(const QRectF &area, const QString &text, int alignment, double size)
    {
        if (size < 1 || text.isEmpty())
            return;
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(std::max(1, int(std::min(size, m_dimY * m_scale / 12))));
        m_p.setFont(font);
        m_p.setPen(Qt::black);
        m_p.drawText(area, alignment, text);
    }

    /// A cut size, written once every strip is drawn.
    struct SizeLabel {
        QRectF area;
        QString text;
        int alignment;
        double pixels;
    };
    /// Cut sizes are a thirtieth of the sheet's drawn height, in lines of 1.3 times that;
    /// a strip gives at most a fifth of its height to its size.
    static constexpr double kSizeFontDivisor = 30;
    static constexpr double kSizeLineHeight = 1.3;
    static constexpr double kSizeBandShare = 5;

    QPainter &m_p;
    void *m_layout;
    uint32_t m_mask;
    bool m_namedLeaves; ///< each leaf draws the piece it names; one naming none is waste
    std::vector<void *> m_pieces;
    size_t m_nextPiece = 0;
    int m_dimX = 0, m_dimY = 0, m_trimX1 = 0, m_trimY1 = 0, m_trimX2 = 0, m_trimY2 = 0;
    double m_scale = 0;
    QPointF m_origin;
    bool m_draw = true;
    std::vector<HitEntry> m_hits;
    std::vector<SizeLabel> m_sizes;
    // One guard for the whole tree: a node linked back as its own child or sibling is
    // drawn once.
    LoopGuard m_treeGuard{"PrintElab"};
};

} // namespace
} // namespace corlith

using namespace corlith;

CORLITH_API int32_t PrintElab(void *painter, void *layout, void *, void *job, int32_t, uint32_t mask, int32_t left,
                              int32_t top, int32_t right, int32_t bottom)
{
    if (!painter || !layout || !job)
        return -1;
    auto *p = static_cast<QPainter *>(painter);
    const QRectF target(QPointF(left, top), QPointF(right, bottom));
    LayoutPainter drawing(*p, layout, mask, target.normalized());
    std::vector<HitEntry> hits = drawing.run();
    if (void *tree = linkAt(layout, rec::layout::CutTree)) {
        // Drop the maps of trees freed since; resolving a reference never reads freed memory.
        auto &maps = hitMaps();
        for (auto it = maps.begin(); it != maps.end();)
            it = RecordStore::instance().resolve(it.key()) ? std::next(it) : maps.erase(it);
        maps.insert(RecordStore::instance().refOf(tree), std::move(hits));
    }
    writeInt(layout, rec::layout::DrawnFlag, 1);
    return 0;
}

CORLITH_API void *QueryFromScreenTAGLIO(void *cutTree, int32_t x, int32_t y)
{
    if (!cutTree)
        return nullptr;
    const RecordStore &store = RecordStore::instance();
    const QPointF point(x, y);
    void *hit = nullptr;
    for (auto it = hitMaps().cbegin(); it != hitMaps().cend(); ++it) {
        // Compare addresses only: cutTree itself is never read.
        if (store.resolve(it.key()) != cutTree)
            continue;
        // Children come after their strip, so the last match is the deepest.
        for (const HitEntry &entry : it.value())
            if (entry.rect.contains(point))
                if (void *node = store.resolve(entry.node))
                    hit = node;
    }
    return hit;
}

CORLITH_API int32_t GetModeTovra(void)
{
    return g_modeTovra;
}

CORLITH_API void SetModeTovra(int32_t mode)
{
    g_modeTovra = mode;
}
