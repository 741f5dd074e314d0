/*
 * Converts fonts between QFont, FontSpec and a device's point scale, and compares painter states.
 * It also answers simple queries on recorded drawings and pages. renderDrawing replays a Drawing
 * through DrawingReplay, one state and call at a time. renderPage loads a single page into a
 * pass-through PageStore and renders it from there.
 */
#include "platform/reporting/displaylist.h"

#include "platform/reporting/drawingreplay.h"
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
    // A font sized in pixels is converted to points at 96 per inch. For example, 12 px gives 12 ×
    // 72 / 96 = 9 points.
    spec.points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / kScreenPixelsPerInch;
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    return spec;
}

double pointsForDevice(double points, double deviceDpi)
{
    // The painter is scaled to 254 units per inch, so points are rescaled by 254/dpi. For example,
    // 10 points on a 96 dpi device gives about 26.46. A DPI of zero or less leaves the size
    // unchanged.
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
    // A size of zero or less becomes 1 point, because QFont accepts only positive sizes.
    font.setPointSizeF(points > 0 ? points : 1.0);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

bool DrawState::operator==(const DrawState &other) const
{
    // The clip paths are compared only when clipping is on, so a leftover path in a disabled state
    // does not make two states differ.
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

void renderDrawing(const Drawing &drawing, QPainter &painter)
{
    DrawingReplay replay(painter);
    for (const DrawOp &op : drawing.ops) {
        // A call with a state index out of range, such as -1, runs under whichever state was set
        // before it.
        if (op.state >= 0 && op.state < int(drawing.states.size()))
            replay.setState(drawing.states[std::size_t(op.state)]);
        replay.draw(op.kind, op.points.constData(), op.points.size(), &op.path, &op.text, &op.image);
    }
}

void renderPage(const Page &page, QPainter &painter, double scale)
{
    // Use::Pass keeps the page's drawings shared rather than copied and does not re-measure
    // auto-width texts. The new store holds only this page, so it is index 0.
    PageStore store(PageStore::Use::Pass);
    store.addPage(page);
    store.render(0, painter, scale);
}

} // namespace reporting
