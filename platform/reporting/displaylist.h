#pragma once
// A report page as a list of drawing items in a fixed unit (tenths of a millimetre),
// replayed on any paint device. Fonts are kept in points and converted per device,
// because a painter scaled to our unit would otherwise size them by the device's DPI.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace reporting {

/// Display-list units per millimetre (one unit = 0.1 mm).
inline constexpr double kUnitsPerMm = 10.0;
/// Display-list units per inch (254 dots per inch).
inline constexpr double kUnitsPerInch = 254.0;

/// A font by family, size in points and style.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double points = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    /// The spec of a QFont; a size in pixels is taken at 96 pixels per inch.
    static FontSpec fromFont(const QFont &font);
    /// A QFont for a painter scaled to display-list units on the given device.
    QFont toFont(const QPaintDevice *device) const;
    /// A QFont sized in points for a device of kUnitsPerInch (measuring and recording).
    QFont toUnitFont() const;
    bool operator==(const FontSpec &) const = default;
};

/// Converts a size in points to points for a painter scaled to display-list units on a
/// device of the given vertical DPI (points x 254 / dpi).
double pointsForDevice(double points, double deviceDpi);

/// The painter state a recorded drawing call runs under; clip in recorder coordinates.
struct DrawState {
    QTransform transform;
    QPen pen;
    QBrush brush;
    QFont font;
    bool clipEnabled = false;
    QPainterPath clip;
    bool antialiasing = false;
    double opacity = 1.0;
    bool operator==(const DrawState &other) const;
};

/// One recorded drawing call (see RecordingPainter).
struct DrawOp {
    enum class Kind { Path, Polygon, WindingPolygon, Polyline, Lines, Rects, Ellipse, Points, Text, Image };
    Kind kind = Kind::Path;
    int state = 0;       ///< index into Drawing::states
    QPolygonF points;    ///< geometry; Lines/Rects/Ellipse in pairs, Text: its baseline point, Image: target then source rectangle
    QPainterPath path;   ///< Kind::Path only
    QString text;        ///< Kind::Text only
    QImage image;        ///< Kind::Image only
};

/// Drawing calls recorded from a QPainter, in display-list units of the page.
struct Drawing {
    std::vector<DrawState> states;
    std::vector<DrawOp> ops;

    /// Every text drawn, in order (for tests and searches).
    QStringList texts() const;
    /// Number of calls of a kind.
    int count(DrawOp::Kind kind) const;
};

/// What a display item draws.
enum class ItemKind { Text, Line, Rectangle, Ellipse, Image, Drawing };

/// One item of a page. Coordinates in tenths of a millimetre from the paper's top left.
struct DisplayItem {
    ItemKind kind = ItemKind::Text;
    QString component;        ///< name of the control or band that produced it
    QString text;             ///< Text: the text drawn
    QRectF rect;              ///< bounds; a Line runs from rect.topLeft() to rect.bottomRight()
    FontSpec font;            ///< Text only
    int alignment = 0;        ///< Text: Qt::Alignment flags
    bool wordWrap = false;    ///< Text: wrap inside rect
    /// Text: the width follows the text, anchored by the alignment (an auto-sized label).
    /// Kept pages hold the measured width; a page printed while the run goes on keeps
    /// the label's own rectangle, since the text is drawn at the same place either way.
    bool autoWidth = false;
    QColor color = Qt::black; ///< text or pen colour
    double penWidth = 1.0;    ///< tenths of a millimetre; 0 = thinnest the device draws
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fill;              ///< Rectangle/Ellipse fill; invalid = none
    QImage image;             ///< Image only, scaled into rect
    std::shared_ptr<const Drawing> drawing; ///< Drawing only
};

/// One page: paper size in tenths of a millimetre and its items in drawing order.
struct Page {
    int number = 0;
    QSizeF size;
    std::vector<DisplayItem> items;

    /// Items of one component, in order.
    std::vector<const DisplayItem *> itemsOf(const QString &component) const;
    /// Texts of the Text items, in order.
    QStringList texts() const;
};

/// Replays a page on a painter. The painter's current transform maps display-list
/// units to the device through `scale` device pixels per unit; its state is restored.
/// Font, pen and brush are set only when they change from one item to the next (see
/// PageStore, which replays the pages of a run).
void renderPage(const Page &page, QPainter &painter, double scale);

/// Replays a recorded drawing on a painter already scaled to display-list units.
void renderDrawing(const Drawing &drawing, QPainter &painter);

} // namespace reporting
