#include "platform/reporting/pagestore.h"

#include "platform/reporting/textmetrics.h"

#include <QPaintDevice>
#include <QPainter>

namespace reporting {

namespace {

Qt::AlignmentFlag verticalOrTop(int alignment)
{
    return (alignment & Qt::AlignVertical_Mask) ? Qt::AlignmentFlag(0) : Qt::AlignTop;
}

// Sets pen, brush and font only when their index differs from the one set before.
class PainterState {
public:
    explicit PainterState(QPainter &painter) : m_painter(painter) {}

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
    void forget() { m_font = m_brush = kNone, m_pen = kNone; }

private:
    static constexpr quint32 kNone = 0xffffffffu;
    QPainter &m_painter;
    quint32 m_font = kNone, m_brush = kNone;
    quint64 m_pen = kNone;
};

} // namespace

PageStore::PageStore(Use use) : m_use(use), m_texts(use == Use::Keep) {}

void PageStore::addPage(int number, const QSizeF &size)
{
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
    stored.pen = m_styles.addPen({item.color, item.penWidth, item.penStyle});
    stored.brush = m_styles.addBrush(item.fill);
    stored.alignment = quint16(item.alignment);
    stored.kind = quint8(item.kind);
    stored.flags = quint8((item.wordWrap ? WordWrap : 0) | (item.autoWidth ? AutoWidth : 0));
    switch (item.kind) {
    case ItemKind::Text:
        stored.data = m_texts.add(item.text);
        if (item.autoWidth && m_use == Use::Keep) {
            // A kept page shows the width the text takes.
            DisplayItem measured = item;
            measureAutoWidth(measured);
            stored.rect = measured.rect;
        }
        break;
    case ItemKind::Image:
        stored.data = quint32(m_images.size());
        m_images.push_back(item.image);
        break;
    case ItemKind::Drawing:
        stored.data = quint32(m_drawings.size());
        m_drawings.push_back(item.drawing);
        break;
    case ItemKind::Line:
    case ItemKind::Rectangle:
    case ItemKind::Ellipse:
        break;
    }
    m_items.push_back(stored);
    ++m_pages.back().count;
}

void PageStore::addPage(const Page &page)
{
    addPage(page.number, page.size);
    for (const DisplayItem &item : page.items)
        add(item);
}

void PageStore::dropItems()
{
    for (StoredPage &page : m_pages)
        page.first = page.count = 0;
    m_items.clear();
    m_texts.clear();
    m_images.clear();
    m_drawings.clear();
}

DisplayItem PageStore::item(int page, int index) const
{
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
    case ItemKind::Drawing: item.drawing = m_drawings[stored.data]; break;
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
    const int dpi = device ? device->logicalDpiY() : 0;
    if (dpi != m_deviceDpi) {
        m_deviceFonts.clear();
        m_deviceDpi = dpi;
    }
    if (m_deviceFonts.size() <= font)
        m_deviceFonts.resize(m_styles.fontCount());
    auto &slot = m_deviceFonts[font];
    if (!slot)
        slot = std::make_unique<QFont>(m_styles.font(font).toFont(device));
    return *slot;
}

void PageStore::render(int index, QPainter &painter, double scale) const
{
    painter.save();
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
            if (const auto &drawing = m_drawings[item.data]) {
                renderDrawing(*drawing, painter);
                state.forget();
            }
            break;
        }
    }
    painter.restore();
}

} // namespace reporting
