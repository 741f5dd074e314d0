#include "platform/reporting/displaylist.h"

#include "platform/reporting/pagestore.h"

#include <QPaintDevice>
#include <QPainter>

namespace reporting {

namespace {
constexpr double kScreenPixelsPerInch = 96.0;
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

void renderPage(const Page &page, QPainter &painter, double scale)
{
    PageStore store(PageStore::Use::Pass);
    store.addPage(page);
    store.render(0, painter, scale);
}

} // namespace reporting
