/*
 * Replays recorded drawing calls on a painter. The constructor saves the painter and notes its
 * transform as the base, and the destructor restores the painter. setState compares the new state
 * with the last one applied and calls only the setters whose part changed. Recorded transforms and
 * clips are placed under the base transform, and fonts are rescaled to the device once per
 * distinct font. draw turns one recorded call into the matching QPainter call.
 */
#include "platform/reporting/drawingreplay.h"

namespace reporting {

DrawingReplay::DrawingReplay(QPainter &painter) : m_painter(painter)
{
    m_painter.save();
    // The base is the painter's transform at the start, normally already scaled to display-list
    // units. Recorded transforms are multiplied onto it.
    m_base = m_painter.transform();
}

DrawingReplay::~DrawingReplay()
{
    m_painter.restore();
}

void DrawingReplay::setState(const DrawState &state)
{
    const DrawState *last = m_state;
    // The same object again is skipped outright. An equal state at another address still goes
    // through the part-by-part checks below.
    if (last == &state)
        return;
    m_state = &state;
    // The clip is in recorder coordinates: set it under the base transform.
    const bool clipChanged = !last || state.clipEnabled != last->clipEnabled || (state.clipEnabled && !(state.clip == last->clip));
    // setClipPath maps the path through the current transform, so the base transform is set first.
    // The clip is given in recorder coordinates.
    if (clipChanged) {
        m_painter.setTransform(m_base);
        if (state.clipEnabled)
            m_painter.setClipPath(state.clip);
        else
            m_painter.setClipping(false);
    }
    // After a clip change the transform was reset to the base, so the recorded transform must be
    // set again. clipChanged is true when last is null, which keeps last from being read here.
    if (clipChanged || !(state.transform == last->transform))
        m_painter.setTransform(state.transform * m_base);
    if (!last || !(state.pen == last->pen))
        m_painter.setPen(state.pen);
    if (!last || !(state.brush == last->brush))
        m_painter.setBrush(state.brush);
    if (!last || !(state.font == last->font)) {
        // The converted font is reused when the recorded font equals the last one converted. For
        // example, a recorded 10 pt on a 96 dpi device is converted once to about 26.46 pt.
        if (!(state.font == m_recordedFont) || !last) {
            m_recordedFont = state.font;
            m_deviceFont = state.font;
            // Recorded point sizes are for a device of kUnitsPerInch; pixel sizes need no change.
            if (m_deviceFont.pointSizeF() > 0)
                m_deviceFont.setPointSizeF(pointsForDevice(m_deviceFont.pointSizeF(), m_painter.device()->logicalDpiY()));
        }
        m_painter.setFont(m_deviceFont);
    }
    if (!last || state.antialiasing != last->antialiasing)
        m_painter.setRenderHint(QPainter::Antialiasing, state.antialiasing);
    if (!last || state.opacity != last->opacity)
        m_painter.setOpacity(state.opacity);
}

void DrawingReplay::draw(DrawOp::Kind kind, const QPointF *p, qsizetype count, const QPainterPath *path,
                         const QString *text, const QImage *image)
{
    switch (kind) {
    case DrawOp::Kind::Path:
        if (path)
            m_painter.drawPath(*path);
        break;
    case DrawOp::Kind::Polygon: m_painter.drawPolygon(p, int(count), Qt::OddEvenFill); break;
    case DrawOp::Kind::WindingPolygon: m_painter.drawPolygon(p, int(count), Qt::WindingFill); break;
    case DrawOp::Kind::Polyline: m_painter.drawPolyline(p, int(count)); break;
    case DrawOp::Kind::Lines:
        // Points come in pairs, and an odd trailing point is ignored. For example, 5 points draw 2
        // lines.
        for (qsizetype i = 0; i + 1 < count; i += 2)
            m_painter.drawLine(p[i], p[i + 1]);
        break;
    case DrawOp::Kind::Rects:
        for (qsizetype i = 0; i + 1 < count; i += 2)
            m_painter.drawRect(QRectF(p[i], p[i + 1]));
        break;
    case DrawOp::Kind::Ellipse:
        // An ellipse needs its two corner points, and anything less draws nothing.
        if (count >= 2)
            m_painter.drawEllipse(QRectF(p[0], p[1]));
        break;
    case DrawOp::Kind::Points: m_painter.drawPoints(p, int(count)); break;
    case DrawOp::Kind::Text:
        if (count >= 1 && text)
            m_painter.drawText(p[0], *text);
        break;
    case DrawOp::Kind::Image:
        // The target rectangle comes from points 0 and 1 and the source rectangle from points 2
        // and 3, so fewer than four points draw nothing.
        if (count >= 4 && image)
            m_painter.drawImage(QRectF(p[0], p[1]), *image, QRectF(p[2], p[3]));
        break;
    }
}

} // namespace reporting
