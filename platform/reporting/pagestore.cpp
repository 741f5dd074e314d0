/*
 * Stores the pages of a report run compactly. Each page is a range of fixed-size Item records in
 * one vector. Texts go to a pool, styles go to a StyleTable that Items refer to by index, and
 * images, drawings, paths and points are kept in side tables. In Keep use, drawings are flattened
 * into stored ops, images are deduplicated and auto-width texts are measured. In Pass use,
 * drawings stay shared. item() and page() rebuild DisplayItems from the records. render paints a
 * page straight from them, skipping repeated pen, brush and font changes and caching fonts per
 * device DPI.
 */
#include "platform/reporting/pagestore.h"

#include "platform/reporting/drawingreplay.h"
#include "platform/reporting/textmetrics.h"

#include <QPaintDevice>
#include <QPainter>

namespace reporting {

namespace {

constexpr quint32 kNone = 0xffffffffu; ///< no state, no drawing
// Once the style table grows past this many entries, dropItems starts a fresh one.
constexpr std::size_t kMaxPassedStyles = 4096;

// When no vertical flag is given, the text is aligned to the top. For example, AlignLeft becomes
// AlignLeft|AlignTop, while AlignLeft|AlignVCenter gains nothing.
Qt::AlignmentFlag verticalOrTop(int alignment)
{
    return (alignment & Qt::AlignVertical_Mask) ? Qt::AlignmentFlag(0) : Qt::AlignTop;
}

// Sets pen, brush and font only when their index differs from the one set before.
class PainterState {
public:
    explicit PainterState(QPainter &painter) : m_painter(painter) {}

    // Equal style indices mean equal fonts, so comparing indices is enough to skip redundant
    // setFont calls.
    void setFont(quint32 index, const QFont &font)
    {
        if (index != m_font) {
            m_painter.setFont(font);
            m_font = index;
        }
    }
    // Texts draw with their colour at the thinnest solid pen, shapes with their own.
    void setPen(quint32 index, const PenSpec &spec, bool forText)
    {
        // The key joins the pen index with the text bit. For example, index 3 gives 7 for text and
        // 6 for a shape, so the same spec is set again when use switches between text and shape.
        const quint64 key = (quint64(index) << 1) | (forText ? 1 : 0);
        if (key == m_pen)
            return;
        if (forText) {
            QPen pen(spec.color);
            pen.setWidthF(1.0);
            m_painter.setPen(pen);
        } else if (!(spec.width > 0 || spec.style != Qt::NoPen)) {
            m_painter.setPen(QPen(Qt::NoPen));
        } else {
            QPen pen(spec.color);
            pen.setWidthF(spec.width);
            pen.setStyle(spec.style);
            m_painter.setPen(pen);
        }
        m_pen = key;
    }
    void setBrush(quint32 index, const QColor &fill)
    {
        if (index == m_brush)
            return;
        m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        m_brush = index;
    }
    /// After drawing code that leaves the painter in a state of its own.
    void forget()
    {
        // Resetting to kNone makes the next set call of each kind apply unconditionally.
        m_font = m_brush = kNone;
        m_pen = kNone;
    }

private:
    QPainter &m_painter;
    quint32 m_font = kNone, m_brush = kNone;
    quint64 m_pen = kNone;
};

} // namespace

PageStore::PageStore(Use use) : m_use(use), m_texts(use == Use::Keep) {}

void PageStore::addPage(int number, const QSizeF &size)
{
    // A page starts at the current end of m_items with no items. add appends to the last page, so
    // a page must be added before its items.
    m_pages.push_back({number, size, m_items.size(), 0});
}

void PageStore::add(const DisplayItem &item)
{
    Q_ASSERT(!m_pages.empty());
    Item stored;
    stored.rect = item.rect;
    stored.component = m_texts.add(item.component);
    stored.data = 0;
    stored.font = m_styles.addFont(item.font);
    // Colour, width and style are deduplicated as one pen entry, so repeated styles share an
    // index.
    stored.pen = m_styles.addPen({item.color, item.penWidth, item.penStyle});
    stored.brush = m_styles.addBrush(item.fill);
    stored.alignment = quint16(item.alignment);
    stored.kind = quint8(item.kind);
    stored.flags = quint8((item.wordWrap ? WordWrap : 0) | (item.autoWidth ? AutoWidth : 0));
    switch (item.kind) {
    case ItemKind::Text:
        stored.data = m_texts.add(item.text);
        // Only kept pages measure the text width. A passed page keeps the label's own rectangle.
        if (item.autoWidth && m_use == Use::Keep) {
            // A kept page shows the width the text takes.
            DisplayItem measured = item;
            measureAutoWidth(measured);
            stored.rect = measured.rect;
        }
        break;
    case ItemKind::Image:
        stored.data = addImage(item.image);
        break;
    case ItemKind::Drawing:
        if (m_use == Use::Keep) {
            // A null drawing is stored as kNone, which drawing() and renderDrawing treat as
            // nothing.
            stored.data = item.drawing ? addDrawing(*item.drawing) : kNone;
        } else {
            // In Pass use, the index points into m_drawings, which shares the caller's Drawing
            // without copying it.
            stored.data = quint32(m_drawings.size());
            m_drawings.push_back(item.drawing);
        }
        break;
    case ItemKind::Line:
    case ItemKind::Rectangle:
    case ItemKind::Ellipse:
        break;
    }
    m_items.push_back(stored);
    ++m_pages.back().count;
}

quint32 PageStore::addImage(const QImage &image)
{
    // A control that prints its picture on every page gives a copy of it each time;
    // kept pages hold one of the equal pictures.
    std::vector<quint32> *equal = nullptr;
    // Copies of one QImage share its cacheKey, so a repeat of the last image is caught without
    // hashing.
    if (m_use == Use::Keep && !m_images.empty() && m_images.back().cacheKey() == image.cacheKey())
        return quint32(m_images.size() - 1);
    if (m_use == Use::Keep && !image.isNull()) {
        // Images are bucketed by a hash of their bytes, and each candidate is compared in full, so
        // a hash collision never merges different pictures.
        equal = &m_imagesByContent[qHashBits(image.constBits(), std::size_t(image.sizeInBytes()))];
        for (const quint32 index : *equal)
            if (m_images[index] == image)
                return index;
    }
    const auto index = quint32(m_images.size());
    m_images.push_back(image);
    if (equal)
        equal->push_back(index);
    return index;
}

quint32 PageStore::addDrawing(const Drawing &drawing)
{
    // A stored drawing is a range of first and count in m_ops. Its ops are appended just below.
    const StoredDrawing stored{m_ops.size(), drawing.ops.size()};
    std::vector<quint32> states(drawing.states.size());
    // Each recorded state becomes a StyleTable index, so equal states across drawings are stored
    // once.
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i] = m_styles.addState(drawing.states[i]);
    for (const DrawOp &op : drawing.ops) {
        StoredOp kept;
        // The points are copied into the block pool, where they stay until dropItems. An op with
        // no points gets a null pointer and a count of 0.
        kept.points = m_points.add(op.points.constData(), std::size_t(op.points.size()));
        kept.count = quint32(op.points.size());
        // A call without a state of its own (none recorded) replays under the one before.
        kept.state = op.state >= 0 && std::size_t(op.state) < states.size() ? states[std::size_t(op.state)] : kNone;
        kept.data = 0;
        kept.kind = op.kind;
        if (op.kind == DrawOp::Kind::Text) {
            kept.data = m_texts.add(op.text);
        } else if (op.kind == DrawOp::Kind::Path) {
            kept.data = quint32(m_paths.size());
            m_paths.push_back(op.path);
        } else if (op.kind == DrawOp::Kind::Image) {
            kept.data = addImage(op.image);
        }
        m_ops.push_back(kept);
    }
    m_storedDrawings.push_back(stored);
    return quint32(m_storedDrawings.size() - 1);
}

std::shared_ptr<const Drawing> PageStore::drawing(quint32 index) const
{
    // Pass use hands back the shared drawing as added. Keep use rebuilds a Drawing from the stored
    // ops.
    if (m_use != Use::Keep)
        return m_drawings[index];
    if (index == kNone)
        return nullptr;
    const StoredDrawing &stored = m_storedDrawings[index];
    auto out = std::make_shared<Drawing>();
    // The local map lists each distinct stored state once in out->states and renumbers the ops'
    // indices from 0.
    QHash<quint32, int> local; // store state -> index in out->states
    for (std::size_t i = stored.first; i < stored.first + stored.count; ++i) {
        const StoredOp &kept = m_ops[i];
        DrawOp op;
        op.kind = kept.kind;
        op.state = -1;
        if (kept.state != kNone) {
            const auto found = local.constFind(kept.state);
            if (found != local.constEnd()) {
                op.state = found.value();
            } else {
                op.state = int(out->states.size());
                local.insert(kept.state, op.state);
                out->states.push_back(m_styles.state(kept.state));
            }
        }
        op.points = QPolygonF(QList<QPointF>(kept.points, kept.points + kept.count));
        if (kept.kind == DrawOp::Kind::Text)
            op.text = m_texts.view(kept.data).toString();
        else if (kept.kind == DrawOp::Kind::Path)
            op.path = m_paths[kept.data];
        else if (kept.kind == DrawOp::Kind::Image)
            op.image = m_images[kept.data];
        out->ops.push_back(std::move(op));
    }
    return out;
}

void PageStore::renderDrawing(quint32 index, QPainter &painter) const
{
    if (m_use != Use::Keep) {
        // A null drawing added in Pass use draws nothing.
        if (const auto &drawing = m_drawings[index])
            reporting::renderDrawing(*drawing, painter);
        return;
    }
    if (index == kNone)
        return;
    const StoredDrawing &stored = m_storedDrawings[index];
    DrawingReplay replay(painter);
    for (std::size_t i = stored.first; i < stored.first + stored.count; ++i) {
        const StoredOp &op = m_ops[i];
        if (op.state != kNone)
            replay.setState(m_styles.state(op.state));
        const QStringView view = op.kind == DrawOp::Kind::Text ? m_texts.view(op.data) : QStringView();
        // The text wraps the pooled characters without copying. The pool keeps them until
        // dropItems. A non-text op gets an empty string.
        const QString text = QString::fromRawData(reinterpret_cast<const QChar *>(view.utf16()), view.size());
        replay.draw(op.kind, op.points, op.count, op.kind == DrawOp::Kind::Path ? &m_paths[op.data] : nullptr, &text,
                    op.kind == DrawOp::Kind::Image ? &m_images[op.data] : nullptr);
    }
}

void PageStore::addPage(const Page &page)
{
    addPage(page.number, page.size);
    for (const DisplayItem &item : page.items)
        add(item);
}

void PageStore::dropItems()
{
    // The styles of dropped items go too once there are many (a colour for every piece
    // of a long job, say): what a passed page costs stays flat however long the run.
    if (m_styles.size() > kMaxPassedStyles) {
        // Fonts cached per device are indexed by style, so they go with the old table.
        m_styles = StyleTable();
        m_deviceFonts.clear();
    }
    // Pages keep their number and size but lose all their items.
    for (StoredPage &page : m_pages)
        page.first = page.count = 0;
    m_items.clear();
    m_texts.clear();
    m_images.clear();
    m_imagesByContent.clear();
    m_drawings.clear();
    m_storedDrawings.clear();
    m_ops.clear();
    m_points.clear();
    m_paths.clear();
}

DisplayItem PageStore::item(int page, int index) const
{
    // The item index counts from the page's first stored item.
    const Item &stored = m_items[m_pages[std::size_t(page)].first + std::size_t(index)];
    DisplayItem item;
    item.kind = ItemKind(stored.kind);
    item.component = m_texts.view(stored.component).toString();
    item.rect = stored.rect;
    item.font = m_styles.font(stored.font);
    item.alignment = stored.alignment;
    item.wordWrap = stored.flags & WordWrap;
    item.autoWidth = stored.flags & AutoWidth;
    const PenSpec &pen = m_styles.pen(stored.pen);
    item.color = pen.color;
    item.penWidth = pen.width;
    item.penStyle = pen.style;
    item.fill = m_styles.brush(stored.brush);
    switch (item.kind) {
    case ItemKind::Text: item.text = m_texts.view(stored.data).toString(); break;
    case ItemKind::Image: item.image = m_images[stored.data]; break;
    case ItemKind::Drawing: item.drawing = drawing(stored.data); break;
    case ItemKind::Line:
    case ItemKind::Rectangle:
    case ItemKind::Ellipse: break;
    }
    return item;
}

Page PageStore::page(int index) const
{
    Page out;
    out.number = pageNumber(index);
    out.size = pageSize(index);
    const int count = itemCount(index);
    out.items.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        out.items.push_back(item(index, i));
    return out;
}

const QFont &PageStore::deviceFont(quint32 font, const QPaintDevice *device) const
{
    // A null device gives DPI 0, which toFont leaves unconverted.
    const int dpi = device ? device->logicalDpiY() : 0;
    // Device fonts depend on DPI, so a device with another DPI empties the cache.
    if (dpi != m_deviceDpi) {
        m_deviceFonts.clear();
        m_deviceDpi = dpi;
    }
    // The cache grows to the table's font count when it meets an index it has no slot for.
    if (m_deviceFonts.size() <= font)
        m_deviceFonts.resize(m_styles.fontCount());
    auto &slot = m_deviceFonts[font];
    // Fonts are built on first use and held by unique_ptr, so the returned reference survives
    // later resizes of the vector.
    if (!slot)
        slot = std::make_unique<QFont>(m_styles.font(font).toFont(device));
    return *slot;
}

void PageStore::render(int index, QPainter &painter, double scale) const
{
    painter.save();
    // Scaling turns display-list units into device pixels for every item below.
    painter.scale(scale, scale);
    const QPaintDevice *device = painter.device();
    PainterState state(painter);
    const StoredPage &page = m_pages[std::size_t(index)];
    for (std::size_t i = page.first; i < page.first + page.count; ++i) {
        const Item &item = m_items[i];
        switch (ItemKind(item.kind)) {
        case ItemKind::Text: {
            state.setFont(item.font, deviceFont(item.font, device));
            state.setPen(item.pen, m_styles.pen(item.pen), true);
            int flags = item.alignment | verticalOrTop(item.alignment);
            flags |= (item.flags & WordWrap) ? Qt::TextWordWrap : Qt::TextSingleLine;
            // An auto-sized text is as wide as itself, measured or not: never cut it.
            if (item.flags & AutoWidth)
                flags |= Qt::TextDontClip;
            const QStringView text = m_texts.view(item.data);
            painter.drawText(item.rect, flags, QString::fromRawData(reinterpret_cast<const QChar *>(text.utf16()), text.size()));
            break;
        }
        case ItemKind::Line:
            state.setPen(item.pen, m_styles.pen(item.pen), false);
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case ItemKind::Rectangle:
        case ItemKind::Ellipse:
            state.setPen(item.pen, m_styles.pen(item.pen), false);
            state.setBrush(item.brush, m_styles.brush(item.brush));
            if (ItemKind(item.kind) == ItemKind::Rectangle)
                painter.drawRect(item.rect);
            else
                painter.drawEllipse(item.rect);
            break;
        case ItemKind::Image:
            if (const QImage &image = m_images[item.data]; !image.isNull())
                painter.drawImage(item.rect, image);
            break;
        case ItemKind::Drawing:
            renderDrawing(item.data, painter);
            // The replay sets its own pen, brush and font while it runs, so the tracked indices
            // are dropped and the next item sets its own again.
            state.forget();
            break;
        }
    }
    // Restoring undoes the scale and every pen, brush and font set while rendering.
    painter.restore();
}

} // namespace reporting
