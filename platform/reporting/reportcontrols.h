#pragma once
// The printable controls of a band: labels, data-aware texts, shapes and images.
// Geometry is in millimetres inside the band; a disabled control does not print.
#include "platform/components/event.h"
#include "platform/reporting/displaylist.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>

#include <functional>
#include <optional>

namespace reporting {

class Band;
class PrintContext;
class Report;
class ReportDataSet;

/// Base of every printable control; its parent is the band it prints in.
class ReportControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(double Left READ left WRITE setLeft)
    Q_PROPERTY(double Top READ top WRITE setTop)
    Q_PROPERTY(double Width READ width WRITE setWidth)
    Q_PROPERTY(double Height READ height WRITE setHeight)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(bool ParentFont READ parentFont WRITE setParentFont)
    Q_PROPERTY(QColor Color READ color WRITE setColor)

public:
    explicit ReportControl(QObject *parent = nullptr);

    /// The band the control sits on (its parent), or null.
    Band *band() const;
    /// The report the control belongs to, or null.
    Report *report() const;

    double left() const { return m_geometry.left(); }
    double top() const { return m_geometry.top(); }
    double width() const { return m_geometry.width(); }
    double height() const { return m_geometry.height(); }
    void setLeft(double mm) { m_geometry.moveLeft(mm); }
    void setTop(double mm) { m_geometry.moveTop(mm); }
    void setWidth(double mm) { m_geometry.setWidth(mm); }
    void setHeight(double mm) { m_geometry.setHeight(mm); }
    /// Position and size in millimetres inside the band.
    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &mm) { m_geometry = mm; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    /// The control's own font (points); used when parentFont() is false.
    QFont font() const { return m_font; }
    /// Setting a font switches parentFont off.
    void setFont(const QFont &font);
    /// When true (the default) the control prints with its report's font.
    bool parentFont() const { return m_parentFont; }
    void setParentFont(bool parentFont) { m_parentFont = parentFont; }
    /// The font the control prints with.
    FontSpec effectiveFont() const;
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    /// Adds the control's items to the page; called only for enabled controls.
    virtual void print(PrintContext &context) = 0;

protected:
    /// effectiveFont() for a control whose report is already known (null: none).
    FontSpec effectiveFont(const Report *owner) const;

private:
    QRectF m_geometry{0, 0, 20, 5};
    bool m_enabled = true;
    int m_tag = 0;
    QFont m_font;
    bool m_parentFont = true;
    QColor m_color = Qt::black;
};

/// A text label; its on-print handler may replace the text about to print.
class Label : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(components::Event OnPrint READ onPrintEvent WRITE setOnPrintEvent)
    Q_CLASSINFO("OnPrint.parameters", "QObject*,QString&")

public:
    /// Handler of the print event: the sender and the text about to print.
    using PrintHandler = std::function<void(Label &sender, QString &text)>;

    explicit Label(QObject *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    /// Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter (vertical flags kept as given).
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment) { m_alignment = alignment; }
    /// When true the printed width follows the text, anchored by the alignment; when
    /// false (and without word wrap) a text wider than the label is elided to its width.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap) { m_wordWrap = wordWrap; }

    void setOnPrint(PrintHandler handler) { m_onPrint = std::move(handler); }
    bool hasOnPrint() const { return bool(m_onPrint); }
    /// The print handler a form text names: a method (sender, text in/out).
    components::Event onPrintEvent() const { return m_onPrintEvent; }
    void setOnPrintEvent(const components::Event &event);

    void print(PrintContext &context) override;

protected:
    /// The text before the print handler sees it (the caption here).
    virtual QString printText() const { return m_caption; }

private:
    QString m_caption;
    int m_alignment = Qt::AlignLeft;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    PrintHandler m_onPrint;
    components::Event m_onPrintEvent;
};

/// A label showing a field of a dataset's current record.
class DataText : public Label {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)

public:
    explicit DataText(QObject *parent = nullptr);
    /// The dataset read (borrowed); null prints an empty text.
    ReportDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(ReportDataSet *dataSet) { m_dataSet = dataSet; }
    QString dataField() const { return m_field; }
    void setDataField(const QString &field) { m_field = field; }

protected:
    QString printText() const override;

private:
    ReportDataSet *m_dataSet = nullptr;
    QString m_field;
};

/// A line or rectangle.
class Shape : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(ShapeKind Shape READ shape WRITE setShape)
    Q_PROPERTY(double PenWidth READ penWidth WRITE setPenWidth)
    Q_PROPERTY(QColor BrushColor READ brushColor WRITE setBrushColor)

public:
    /// A horizontal line runs through the control's vertical middle, a vertical one through its horizontal middle.
    enum class ShapeKind { Rectangle, HorizontalLine, VerticalLine, Ellipse, TopAndBottom, LeftAndRight };
    Q_ENUM(ShapeKind)

    explicit Shape(QObject *parent = nullptr);
    ShapeKind shape() const { return m_shape; }
    void setShape(ShapeKind shape) { m_shape = shape; }
    /// Pen width in tenths of a millimetre.
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double width) { m_penWidth = width; }
    /// Fill of rectangles and ellipses; invalid (the default) = none.
    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &color) { m_brush = color; }

    void print(PrintContext &context) override;

private:
    ShapeKind m_shape = ShapeKind::Rectangle;
    double m_penWidth = 2.0;
    QColor m_brush;
};

/// A picture; subclasses may replace or extend how it prints.
class Image : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ picture WRITE setPicture)
    Q_PROPERTY(bool Stretch READ stretch WRITE setStretch)

public:
    explicit Image(QObject *parent = nullptr);
    QImage picture() const { return m_picture; }
    /// The picture as a mutable object (drawn into by screen painting).
    QImage &pictureRef() { return m_picture; }
    void setPicture(const QImage &picture) { m_picture = picture; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch) { m_stretch = stretch; }

    /// Prints the picture into the control's rectangle (nothing when it is empty).
    void print(PrintContext &context) override;

private:
    QImage m_picture;
    bool m_stretch = true;
};

} // namespace reporting
