#pragma once
// A QPainter whose calls are kept as vector drawing calls (paths, lines, texts with
// their fonts) in display-list units, so drawing code written for a painter (layout
// drawings, barcodes, custom controls) ends up in a page's display list.
#include "platform/reporting/displaylist.h"

#include <QPainter>

#include <memory>

namespace reporting {

class RecordingDevice;

/// Records what is painted on it; one unit = 0.1 mm, 254 dots per inch.
class RecordingPainter {
public:
    /// A recorder for an area of the given size in display-list units.
    explicit RecordingPainter(const QSizeF &size = QSizeF(2100, 2970));
    ~RecordingPainter();
    RecordingPainter(const RecordingPainter &) = delete;
    RecordingPainter &operator=(const RecordingPainter &) = delete;

    /// The painter to draw on; valid until finish().
    QPainter &painter() { return m_painter; }
    /// Ends the painter and hands over what was drawn.
    std::shared_ptr<Drawing> finish();

    /// A paint device of kUnitsPerInch for measuring texts without drawing.
    static QPaintDevice *metricsDevice();

private:
    std::unique_ptr<RecordingDevice> m_device;
    QPainter m_painter;
};

} // namespace reporting
