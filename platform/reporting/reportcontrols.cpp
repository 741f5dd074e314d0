/*
 * Turns a band's controls into display items for the page being built: each print() maps its
 * millimetre geometry to a page rectangle through the context and adds items. Labels get their
 * text (DataText from a dataset record), let the on-print handler change it, then fit it.
 */
#include "platform/reporting/reportcontrols.h"

#include "platform/reporting/band.h"
#include "platform/components/component.h"
#include "platform/reporting/printcontext.h"
#include "platform/reporting/recordingpainter.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportdataset.h"
#include "platform/reporting/textmetrics.h"


namespace reporting {

void PrintContext::addDrawing(const QString &component, const QRectF &pageRect,
                              const std::function<void(QPainter &)> &paint)
{
    // The recording area takes the size of the newest page in the store, the one being filled.
    RecordingPainter recorder(m_pages.pageSize(m_pages.pageCount() - 1));
    paint(recorder.painter());
    DisplayItem item;
    item.kind = ItemKind::Drawing;
    item.component = component;
    item.rect = pageRect;
    item.drawing = recorder.finish();
    add(item);
}

ReportControl::ReportControl(QObject *parent) : QObject(parent)
{
    // Only a control constructed straight onto a band of a report gets an owner here; reparenting
    // later does not set one.
    if (Report *owner = report())
        components::setOwner(this, owner);
}

Band *ReportControl::band() const
{
    return qobject_cast<Band *>(parent());
}

Report *ReportControl::report() const
{
    Band *owner = band();
    return owner ? owner->report() : nullptr;
}

void ReportControl::setFont(const QFont &font)
{
    m_font = font;
    m_parentFont = false;
}

FontSpec ReportControl::effectiveFont() const
{
    return effectiveFont(report());
}

FontSpec ReportControl::effectiveFont(const Report *owner) const
{
    // A control with parentFont on but no report falls back to its own font.
    if (!m_parentFont || !owner)
        return FontSpec::fromFont(m_font);
    return FontSpec::fromFont(owner->font());
}

Label::Label(QObject *parent) : ReportControl(parent) {}

void Label::setOnPrintEvent(const components::Event &event)
{
    m_onPrintEvent = event;
    m_onPrint = {};
    if (event.isAssigned())
        m_onPrint = [event](Label &sender, QString &text) { event.call(&sender, text); };
}

void Label::print(PrintContext &context)
{
    Report *owner = report();
    QString text;
    // Reading the text and the on-print handler both run inside the report's handler call, so the
    // handler sees and may replace the final text.
    runReportHandler(this, owner, QLatin1StringView("Print"), [&] {
        text = printText();
        if (m_onPrint)
            m_onPrint(*this, text);
    });
    DisplayItem item;
    item.kind = ItemKind::Text;
    item.component = objectName();
    item.text = std::move(text);
    item.font = effectiveFont(owner);
    item.alignment = m_alignment;
    item.wordWrap = m_wordWrap;
    item.color = color();
    QRectF rect = context.toPage(geometry());
    if (!m_autoSize && !m_wordWrap && !item.text.isEmpty()) {
        // A label of fixed width keeps to it: what does not fit is elided rather than
        // printed over the next column.
        FontMeasure &measure = fontMeasure(item.font);
        // The quick surelyFits test spares most measuring; only when it cannot confirm a fit is
        // the full width measured, and elision happens only if that width really exceeds the
        // label.
        if (!measure.surelyFits(item.text, rect.width()) && measure.width(item.text) > rect.width())
            item.text = measure.elided(item.text, rect.width());
    } else if (m_autoSize && !m_wordWrap) {
        // The width is measured when the page is kept (see DisplayItem::autoWidth).
        item.autoWidth = true;
        // An auto-size label lower than one line of its font grows to that line's height;
        // word-wrapped labels keep their geometry as given.
        rect.setHeight(std::max(rect.height(), fontMeasure(item.font).height()));
    }
    item.rect = rect;
    context.add(item);
}

DataText::DataText(QObject *parent) : Label(parent) {}

QString DataText::printText() const
{
    // No dataset, an inactive one or one past its last record all print an empty text.
    if (!m_dataSet || !m_dataSet->isActive() || m_dataSet->eof())
        return {};
    return m_dataSet->fieldText(m_field);
}

Shape::Shape(QObject *parent) : ReportControl(parent) {}

void Shape::print(PrintContext &context)
{
    const QRectF rect = context.toPage(geometry());
    DisplayItem item;
    item.component = objectName();
    item.color = color();
    item.penWidth = m_penWidth;
    item.fill = m_brush;
    // Lines reuse the one item, storing their end points as the rect's corners; TopAndBottom and
    // LeftAndRight add two line items.
    auto line = [&](QPointF from, QPointF to) {
        item.kind = ItemKind::Line;
        item.rect = QRectF(from, to);
        context.add(item);
    };
    switch (m_shape) {
    case ShapeKind::HorizontalLine:
        line(QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y()));
        break;
    case ShapeKind::VerticalLine:
        line(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
        break;
    case ShapeKind::TopAndBottom:
        line(rect.topLeft(), rect.topRight());
        line(rect.bottomLeft(), rect.bottomRight());
        break;
    case ShapeKind::LeftAndRight:
        line(rect.topLeft(), rect.bottomLeft());
        line(rect.topRight(), rect.bottomRight());
        break;
    case ShapeKind::Rectangle:
    case ShapeKind::Ellipse:
        item.kind = m_shape == ShapeKind::Rectangle ? ItemKind::Rectangle : ItemKind::Ellipse;
        item.rect = rect;
        context.add(item);
        break;
    }
}

Image::Image(QObject *parent) : ReportControl(parent) {}

void Image::print(PrintContext &context)
{
    // An empty picture adds no item at all.
    if (m_picture.isNull())
        return;
    DisplayItem item;
    item.kind = ItemKind::Image;
    item.component = objectName();
    QRectF rect = context.toPage(geometry());
    if (!m_stretch) {
        // Unstretched, the size comes from pixels and horizontal density, 3780 dots per metre when
        // unset: 378 px gives 100 mm, then kUnitsPerMm scales it; the height uses the same density
        // and the top-left stays.
        const double dpm = m_picture.dotsPerMeterX() > 0 ? m_picture.dotsPerMeterX() : 3780.0;
        rect.setSize(QSizeF(m_picture.width() / dpm * 1000.0 * kUnitsPerMm,
                            m_picture.height() / dpm * 1000.0 * kUnitsPerMm));
    }
    item.rect = rect;
    item.image = m_picture;
    context.add(item);
}

} // namespace reporting
