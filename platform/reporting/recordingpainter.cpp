/*
 * Records what a QPainter draws as a Drawing: a list of DrawOps, each pointing by index at one of
 * the drawing's DrawStates. RecordingPainter begins a painter on a RecordingDevice whose
 * RecordingEngine turns each engine call into an op. State changes only mark the state dirty, and
 * the next op then looks up or appends a state. Pens, brushes, fonts and clips are pooled so equal
 * values share data. Both the pools and the state lookup search only the last kLookBack entries.
 * finish ends the painter and takes the drawing, leaving the engine ready for a new one.
 */
#include "platform/reporting/recordingpainter.h"

#include <QPaintEngine>
#include <QTextItem>

namespace reporting {

namespace {

// How far back a drawing looks for an equal pen, brush, font, clip or state: drawing
// code repeats what it set a moment ago, and a bound keeps a long drawing linear.
constexpr std::size_t kLookBack = 32;

// Distinct values of one kind, each held once: drawing code makes a new font or pen
// for every call, and a copy of a held one shares its data.
template <typename T>
struct ValuePool {
    std::vector<T> values;
    int add(const T &value)
    {
        // Searches newest first over at most the last 32 values. An equal value further back is
        // added again, so indices stay valid but duplicates are possible.
        const std::size_t from = values.size() > kLookBack ? values.size() - kLookBack : 0;
        for (std::size_t i = values.size(); i-- > from;)
            if (values[i] == value)
                return int(i);
        values.push_back(value);
        return int(values.size()) - 1;
    }
};

// A state by the pool indices of its parts.
struct StateKey {
    QTransform transform;
    int pen = -1, brush = -1, font = -1, clip = -1;
    bool antialiasing = false;
    double opacity = 1.0;
    // The parts are compared by pool index, so matching depends on the pools returning the same
    // index for equal values.
    bool operator==(const StateKey &) const = default;
};

class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { reset(); }

    std::shared_ptr<Drawing> take()
    {
        // A kept page holds its drawing to the end of the run: no room to grow.
        m_drawing->ops.shrink_to_fit();
        m_drawing->states.shrink_to_fit();
        // reset runs after the move, so the next recording starts a new Drawing with empty pools
        // instead of appending to the drawing handed out.
        auto out = std::move(m_drawing);
        reset();
        return out;
    }

    // The device needs no setup or flush; returning true lets QPainter::begin become active.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &changed) override
    {
        const DirtyFlags flags = changed.state();
        if (flags & DirtyTransform)
            m_state.transform = changed.transform();
        // hold also writes the pooled copy into m_state, so the recorded state shares data with
        // the pool.
        if (flags & DirtyPen)
            m_key.pen = hold(m_pens, changed.pen(), m_state.pen);
        if (flags & DirtyBrush)
            m_key.brush = hold(m_brushes, changed.brush(), m_state.brush);
        if (flags & DirtyFont)
            setFont(changed.font());
        if (flags & DirtyHints)
            m_state.antialiasing = changed.renderHints() & QPainter::Antialiasing;
        if (flags & DirtyOpacity)
            m_state.opacity = changed.opacity();
        if (flags & DirtyClipEnabled)
            m_state.clipEnabled = changed.isClipEnabled();
        if (flags & DirtyClipRegion) {
            // A clip region is turned into a path, so both kinds of clip are kept one way.
            QPainterPath path;
            path.addRegion(changed.clipRegion());
            setClip(changed.clipOperation(), path);
        }
        if (flags & DirtyClipPath)
            setClip(changed.clipOperation(), changed.clipPath());
        // The state is marked dirty even when a change leaves it equal; stateIndex then finds the
        // equal recent state instead of adding one.
        m_dirty = true;
    }

    void drawPath(const QPainterPath &path) override
    {
        DrawOp &op = add(DrawOp::Kind::Path);
        op.path = path;
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        DrawOp::Kind kind = DrawOp::Kind::Polygon;
        // Winding and polyline modes get their own kinds; odd-even and convex both become Polygon.
        if (mode == WindingMode)
            kind = DrawOp::Kind::WindingPolygon;
        else if (mode == PolylineMode)
            kind = DrawOp::Kind::Polyline;
        add(kind).points = QPolygonF(QList<QPointF>(points, points + count));
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        // Integer points are widened and recorded through the floating-point overload.
        QList<QPointF> list;
        for (int i = 0; i < count; ++i)
            list << QPointF(points[i]);
        drawPolygon(list.constData(), count, mode);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        DrawOp &op = add(DrawOp::Kind::Lines);
        // Each line adds two points in order. A count of zero still adds an op with no points.
        for (int i = 0; i < count; ++i)
            op.points << lines[i].p1() << lines[i].p2();
    }
    void drawLines(const QLine *lines, int count) override
    {
        DrawOp &op = add(DrawOp::Kind::Lines);
        for (int i = 0; i < count; ++i)
            op.points << QPointF(lines[i].p1()) << QPointF(lines[i].p2());
    }
    void drawRects(const QRectF *rects, int count) override
    {
        DrawOp &op = add(DrawOp::Kind::Rects);
        // Each rectangle is kept as its top-left and bottom-right corners.
        for (int i = 0; i < count; ++i)
            op.points << rects[i].topLeft() << rects[i].bottomRight();
    }
    void drawRects(const QRect *rects, int count) override
    {
        DrawOp &op = add(DrawOp::Kind::Rects);
        for (int i = 0; i < count; ++i)
            op.points << QRectF(rects[i]).topLeft() << QRectF(rects[i]).bottomRight();
    }
    void drawEllipse(const QRectF &rect) override
    {
        add(DrawOp::Kind::Ellipse).points << rect.topLeft() << rect.bottomRight();
    }
    void drawEllipse(const QRect &rect) override { drawEllipse(QRectF(rect)); }
    void drawPoints(const QPointF *points, int count) override
    {
        add(DrawOp::Kind::Points).points = QPolygonF(QList<QPointF>(points, points + count));
    }
    void drawPoints(const QPoint *points, int count) override
    {
        DrawOp &op = add(DrawOp::Kind::Points);
        for (int i = 0; i < count; ++i)
            op.points << QPointF(points[i]);
    }
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        // Keep the text and the font it was laid out with, not its outlines.
        const QFont font = textItem.font();
        // A text item can carry a font the engine has not been told of. Switching to it and
        // marking the state dirty makes this op's state carry that font.
        if (!(font == m_state.font)) {
            setFont(font);
            m_dirty = true;
        }
        DrawOp &op = add(DrawOp::Kind::Text);
        op.points << p;
        op.text = textItem.text();
    }
    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override
    {
        // Pixmaps are converted to images, so both are recorded as one kind.
        drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        DrawOp &op = add(DrawOp::Kind::Image);
        // Records four points: the target rectangle's corners, then the source rectangle's
        // corners.
        op.points << r.topLeft() << r.bottomRight() << sr.topLeft() << sr.bottomRight();
        op.image = image;
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &) override
    {
        drawImage(r, pixmap.toImage(), QRectF(QPointF(0, 0), pixmap.size()), Qt::AutoColor);
    }

private:
    void reset()
    {
        m_drawing = std::make_shared<Drawing>();
        m_dirty = true;
        m_state = DrawState{};
        m_pens = {};
        m_brushes = {};
        m_fonts = {};
        m_clips = {};
        m_keys.clear();
        m_key = StateKey{};
        // The default pen, brush and font are pooled first, so the first state's key has index 0
        // for each, and m_state shares their data.
        m_key.pen = hold(m_pens, m_state.pen, m_state.pen);
        m_key.brush = hold(m_brushes, m_state.brush, m_state.brush);
        m_key.font = hold(m_fonts, m_state.font, m_state.font);
    }

    template <typename T>
    static int hold(ValuePool<T> &pool, const T &value, T &into)
    {
        const int index = pool.add(value);
        into = pool.values[std::size_t(index)];
        return index;
    }

    void setFont(const QFont &font) { m_key.font = hold(m_fonts, font, m_state.font); }

    void setClip(Qt::ClipOperation operation, const QPainterPath &logical)
    {
        // The clip is mapped through the transform in force when it is set, so it is held in
        // device coordinates and later transforms do not move it.
        const QPainterPath path = m_state.transform.map(logical);
        if (operation == Qt::NoClip) {
            m_state.clipEnabled = false;
            m_state.clip = QPainterPath();
        } else if (operation == Qt::IntersectClip && m_state.clipEnabled) {
            m_state.clip = m_state.clip.intersected(path);
        } else {
            m_state.clip = path;
            m_state.clipEnabled = true;
        }
    }

    DrawOp &add(DrawOp::Kind kind)
    {
        // The state is resolved lazily, once after each change, so consecutive ops with no change
        // between them share one index.
        if (m_dirty) {
            m_current = stateIndex();
            m_dirty = false;
        }
        DrawOp op;
        op.kind = kind;
        op.state = m_current;
        m_drawing->ops.push_back(std::move(op));
        return m_drawing->ops.back();
    }

    // The index of an equal state recorded lately, else of the current one added.
    int stateIndex()
    {
        m_key.transform = m_state.transform;
        // A disabled clip gets -1, so states that differ only in a leftover clip path compare
        // equal.
        m_key.clip = m_state.clipEnabled ? hold(m_clips, m_state.clip, m_state.clip) : -1;
        m_key.antialiasing = m_state.antialiasing;
        m_key.opacity = m_state.opacity;
        // Searches the last 32 keys newest first. m_keys and the drawing's states grow in step, so
        // a key's index is its state's index.
        const std::size_t from = m_keys.size() > kLookBack ? m_keys.size() - kLookBack : 0;
        for (std::size_t i = m_keys.size(); i-- > from;)
            if (m_keys[i] == m_key)
                return int(i);
        m_keys.push_back(m_key);
        m_drawing->states.push_back(m_state);
        return int(m_keys.size()) - 1;
    }

    std::shared_ptr<Drawing> m_drawing;
    DrawState m_state;
    bool m_dirty = true;
    int m_current = 0;
    ValuePool<QPen> m_pens;
    ValuePool<QBrush> m_brushes;
    ValuePool<QFont> m_fonts;
    ValuePool<QPainterPath> m_clips;
    StateKey m_key;
    std::vector<StateKey> m_keys; ///< one per state of the drawing
};

} // namespace

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(const QSizeF &size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return int(m_size.width());
        case PdmHeight: return int(m_size.height());
        // Converts page units to millimetres; for example, 2100 units at 10 per millimetre give
        // 210.
        case PdmWidthMM: return int(m_size.width() / kUnitsPerMm);
        case PdmHeightMM: return int(m_size.height() / kUnitsPerMm);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        // Reports page units per inch as the resolution, so one device pixel is one page unit and
        // point-sized fonts are laid out in page units.
        case PdmPhysicalDpiY: return int(kUnitsPerInch);
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSizeF m_size;
    // Declared mutable because paintEngine() is const yet hands out a non-const engine.
    mutable RecordingEngine m_engine;
};

RecordingPainter::RecordingPainter(const QSizeF &size)
    : m_device(std::make_unique<RecordingDevice>(size))
{
    m_painter.begin(m_device.get());
}

RecordingPainter::~RecordingPainter()
{
    // Ends the painter if finish was never called.
    if (m_painter.isActive())
        m_painter.end();
}

std::shared_ptr<Drawing> RecordingPainter::finish()
{
    // finish may follow an already ended painter; the engine's drawing is taken either way.
    if (m_painter.isActive())
        m_painter.end();
    return m_device->engine().take();
}

QPaintDevice *RecordingPainter::metricsDevice()
{
    // One shared A4-sized device (2100 × 2970 tenths of a millimetre) that gives the recording
    // resolution for measuring.
    static RecordingDevice device(QSizeF(2100, 2970));
    return &device;
}

} // namespace reporting
