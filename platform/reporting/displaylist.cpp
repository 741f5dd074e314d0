#include "platform/reporting/displaylist.h"

#include <QPaintDevice>
#include <QPainter>

namespace reporting {

namespace {
constexpr double kScreenPixelsPerInch = 96.0;

Qt::AlignmentFlag verticalOrTop(int alignment)
{
    return (alignment & Qt::AlignVertical_Mask) ? Qt::AlignmentFlag(0) : Qt::AlignTop;
}
} // namespace

FontSpec FontSpec::fromFont(const QFont &font)
{
    FontSpec spec;
    spec.family = font.family();
    spec.points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / kScreenPixelsPerInch;
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    return spec;
}

double pointsForDevice(double points, double deviceDpi)
{
    return deviceDpi > 0 ? points * kUnitsPerInch / deviceDpi : points;
}

QFont FontSpec::toFont(const QPaintDevice *device) const
{
    QFont font = toUnitFont();
    if (device)
        font.setPointSizeF(pointsForDevice(points, device->logicalDpiY()));
    return font;
}

QFont FontSpec::toUnitFont() const
{
    QFont font(family);
    font.setPointSizeF(points > 0 ? points : 1.0);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

bool DrawState::operator==(const DrawState &other) const
{
    return transform == other.transform && pen == other.pen && brush == other.brush && font == other.font
        && clipEnabled == other.clipEnabled && (!clipEnabled || clip == other.clip)
        && antialiasing == other.antialiasing && opacity == other.opacity;
}

QStringList Drawing::texts() const
{
    QStringList out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text)
            out << op.text;
    return out;
}

int Drawing::count(DrawOp::Kind kind) const
{
    int n = 0;
    for (const DrawOp &op : ops)
        n += op.kind == kind ? 1 : 0;
    return n;
}

std::vector<const DisplayItem *> Page::itemsOf(const QString &component) const
{
    std::vector<const DisplayItem *> out;
    for (const DisplayItem &item : items)
        if (item.component == component)
            out.push_back(&item);
    return out;
}

QStringList Page::texts() const
{
    QStringList out;
    for (const DisplayItem &item : items)
        if (item.kind == ItemKind::Text)
            out << item.text;
    return out;
}

namespace {

void applyState(const DrawState &state, const QTransform &base, QPainter &painter)
{
    painter.setTransform(base);
    if (state.clipEnabled)
        painter.setClipPath(state.clip);
    else
        painter.setClipping(false);
    painter.setTransform(state.transform * base);
    painter.setPen(state.pen);
    painter.setBrush(state.brush);
    QFont font = state.font;
    // Recorded point sizes are for a device of kUnitsPerInch; pixel sizes need no change.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(pointsForDevice(font.pointSizeF(), painter.device()->logicalDpiY()));
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, state.antialiasing);
    painter.setOpacity(state.opacity);
}

void replayOp(const DrawOp &op, QPainter &painter)
{
    const QPolygonF &p = op.points;
    switch (op.kind) {
    case DrawOp::Kind::Path: painter.drawPath(op.path); break;
    case DrawOp::Kind::Polygon: painter.drawPolygon(p, Qt::OddEvenFill); break;
    case DrawOp::Kind::WindingPolygon: painter.drawPolygon(p, Qt::WindingFill); break;
    case DrawOp::Kind::Polyline: painter.drawPolyline(p); break;
    case DrawOp::Kind::Lines:
        for (qsizetype i = 0; i + 1 < p.size(); i += 2)
            painter.drawLine(p[i], p[i + 1]);
        break;
    case DrawOp::Kind::Rects:
        for (qsizetype i = 0; i + 1 < p.size(); i += 2)
            painter.drawRect(QRectF(p[i], p[i + 1]));
        break;
    case DrawOp::Kind::Ellipse:
        if (p.size() >= 2)
            painter.drawEllipse(QRectF(p[0], p[1]));
        break;
    case DrawOp::Kind::Points: painter.drawPoints(p); break;
    case DrawOp::Kind::Text:
        if (!p.isEmpty())
            painter.drawText(p[0], op.text);
        break;
    case DrawOp::Kind::Image:
        if (p.size() >= 4)
            painter.drawImage(QRectF(p[0], p[1]), op.image, QRectF(p[2], p[3]));
        break;
    }
}

} // namespace

void renderDrawing(const Drawing &drawing, QPainter &painter)
{
    painter.save();
    const QTransform base = painter.transform();
    int current = -1;
    for (const DrawOp &op : drawing.ops) {
        if (op.state != current && op.state >= 0 && op.state < int(drawing.states.size())) {
            applyState(drawing.states[op.state], base, painter);
            current = op.state;
        }
        replayOp(op, painter);
    }
    painter.restore();
}

const QFont &ReplayFonts::font(const FontSpec &spec, const QPaintDevice *device)
{
    // Texts mostly come in runs of one font: try the last one first.
    if (m_last < m_fonts.size() && m_fonts[m_last].device == device && m_fonts[m_last].spec == spec)
        return m_fonts[m_last].font;
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].device == device && m_fonts[i].spec == spec) {
            m_last = i;
            return m_fonts[i].font;
        }
    }
    m_fonts.push_back({spec, device, spec.toFont(device)});
    m_last = m_fonts.size() - 1;
    return m_fonts.back().font;
}

namespace {

// What the painter holds now, so that an item whose font, pen or brush equals the
// previous one's sets nothing.
class PainterState {
public:
    explicit PainterState(QPainter &painter) : m_painter(painter) {}

    void setFont(const QFont &font)
    {
        if (m_font != &font) {
            m_painter.setFont(font);
            m_font = &font;
        }
    }
    void setPen(bool none, const QColor &color, double width, Qt::PenStyle style)
    {
        if (m_penKnown && none == m_noPen && (none || (color == m_penColor && width == m_penWidth && style == m_penStyle)))
            return;
        if (none) {
            m_painter.setPen(QPen(Qt::NoPen));
        } else {
            QPen pen(color);
            pen.setWidthF(width);
            pen.setStyle(style);
            m_painter.setPen(pen);
        }
        m_penKnown = true;
        m_noPen = none;
        m_penColor = color;
        m_penWidth = width;
        m_penStyle = style;
    }
    void setBrush(const QColor &fill)
    {
        if (m_brushKnown && fill == m_fill)
            return;
        m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        m_brushKnown = true;
        m_fill = fill;
    }
    /// After drawing code that leaves the painter in a state of its own.
    void forget()
    {
        m_font = nullptr;
        m_penKnown = m_brushKnown = false;
    }

private:
    QPainter &m_painter;
    const QFont *m_font = nullptr;
    bool m_penKnown = false, m_noPen = false, m_brushKnown = false;
    QColor m_penColor, m_fill;
    double m_penWidth = 0;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
};

} // namespace

void renderPage(const Page &page, QPainter &painter, double scale)
{
    ReplayFonts fonts;
    renderPage(page, painter, scale, fonts);
}

void renderPage(const Page &page, QPainter &painter, double scale, ReplayFonts &fonts)
{
    painter.save();
    painter.scale(scale, scale);
    const QPaintDevice *device = painter.device();
    PainterState state(painter);
    for (const DisplayItem &item : page.items) {
        switch (item.kind) {
        case ItemKind::Text: {
            state.setFont(fonts.font(item.font, device));
            state.setPen(false, item.color, 1.0, Qt::SolidLine);
            int flags = item.alignment | verticalOrTop(item.alignment);
            flags |= item.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
            // An auto-sized text is as wide as itself, measured or not: never cut it.
            if (item.autoWidth)
                flags |= Qt::TextDontClip;
            painter.drawText(item.rect, flags, item.text);
            break;
        }
        case ItemKind::Line:
            state.setPen(false, item.color, item.penWidth, item.penStyle);
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case ItemKind::Rectangle:
        case ItemKind::Ellipse:
            state.setPen(!(item.penWidth > 0 || item.penStyle != Qt::NoPen), item.color, item.penWidth, item.penStyle);
            state.setBrush(item.fill);
            if (item.kind == ItemKind::Rectangle)
                painter.drawRect(item.rect);
            else
                painter.drawEllipse(item.rect);
            break;
        case ItemKind::Image:
            if (!item.image.isNull())
                painter.drawImage(item.rect, item.image);
            break;
        case ItemKind::Drawing:
            if (item.drawing) {
                renderDrawing(*item.drawing, painter);
                state.forget();
            }
            break;
        }
    }
    painter.restore();
}

} // namespace reporting
