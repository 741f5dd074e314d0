#pragma once
// Replays recorded drawing calls on a painter already scaled to display-list units,
// setting of each state only the parts that differ from the state before.
#include "platform/reporting/displaylist.h"

#include <QPainter>

namespace reporting {

/// One replay of a drawing; the painter's state is restored when it ends.
class DrawingReplay {
public:
    explicit DrawingReplay(QPainter &painter);
    ~DrawingReplay();
    DrawingReplay(const DrawingReplay &) = delete;
    DrawingReplay &operator=(const DrawingReplay &) = delete;

    /// The state of the calls that follow.
    void setState(const DrawState &state);
    /// One call: points as recorded (see DrawOp), path for Kind::Path, text for
    /// Kind::Text and image for Kind::Image (null otherwise).
    void draw(DrawOp::Kind kind, const QPointF *points, qsizetype count, const QPainterPath *path, const QString *text,
              const QImage *image);

private:
    QPainter &m_painter;
    QTransform m_base;
    const DrawState *m_state = nullptr; ///< the state applied last
    QFont m_recordedFont;               ///< and its font for the device
    QFont m_deviceFont;
};

} // namespace reporting
