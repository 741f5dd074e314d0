/*
 * Implements the report control that draws an optimisation cursor's layouts. The cursor's events
 * reach the control through its data link, and option setters and data changes paint the drawing
 * area white. Paint draws the cursor into the control's picture on screen, while print draws it
 * straight into the page. The control counts as active only when a cursor is set and reports
 * itself active, and neither drawing path runs otherwise. Resize keeps the size in millimetres and
 * the picture in pixels in step.
 */
#include "report/reports/qrxoptimization.h"

#include "platform/components/classregistry.h"
#include "platform/reporting/printcontext.h"

#include <QPainter>

namespace {
constexpr double kScreenPixelsPerMm = 96.0 / 25.4;
}

void RegisterOptimizationClasses()
{
    components::registerClass<TOptimization>();
    components::registerClass<TQRXOptimization>();
}

TXCustomMemProviderEvent TQRXMemDataLink::ProviderEvent(TXCustomMemProviderEvent event, std::intptr_t)
{
    switch (event) {
    // The state is read again from the cursor, not taken from the event.
    case mpActive: m_control->SetActive(true); break;
    case mpChanged:
    case mpChangedElaborato: DataChanged(); break;
    default: break;
    }
    return event;
}

void TQRXMemDataLink::DataChanged()
{
    m_control->ClearArea();
}

TQRXOptimization::TQRXOptimization(QObject *parent)
    : reporting::Image(parent), m_display(std::make_unique<TDisplay>([this] { ClearArea(); }))
{
    setStretch(true);
    Resize(100, 100);
}

TQRXOptimization::~TQRXOptimization() = default;

void TQRXOptimization::SetActive(bool)
{
    m_active = m_optimization && m_optimization->Active();
    // No export runs here, so the drawing area is always cleared.
    ClearArea();
}

void TQRXOptimization::SetBox(bool value)
{
    // Unlike the other setters, an unchanged Box value skips the clear.
    if (value == m_box)
        return;
    m_box = value;
    ClearArea();
}

void TQRXOptimization::SetRows(int value)
{
    storeAndClear(m_rows, value);
}

void TQRXOptimization::SetColumns(int value)
{
    storeAndClear(m_columns, value);
}

void TQRXOptimization::SetDescription(TDescription value)
{
    storeAndClear(m_description, value);
}

void TQRXOptimization::SetOptions(TOptions value)
{
    storeAndClear(m_options, value);
}

void TQRXOptimization::SetShape(TShapeKindSet value)
{
    storeAndClear(m_shape, value);
}

template <typename T>
void TQRXOptimization::storeAndClear(T &field, T value)
{
    field = value;
    ClearArea();
}

void TQRXOptimization::SetOptimization(TOptimization *cursor)
{
    // Setting the same cursor again does nothing; m_active is not recomputed here and changes only
    // when SetActive runs.
    if (cursor == m_optimization)
        return;
    m_link.SetProvider(cursor);
    m_optimization = cursor;
    // The QPointer forgets a destroyed cursor; the link is dropped by the provider.
}

void TQRXOptimization::ClearArea()
{
    QImage &picture = pictureRef();
    // Before the first Resize the picture is null and is left alone; after it, m_drawRect covers
    // the whole picture.
    if (picture.isNull())
        return;
    QPainter painter(&picture);
    painter.fillRect(m_drawRect, Qt::white);
}

void TQRXOptimization::Resize(int width, int height)
{
    if (m_active)
        ClearArea();
    // The size is stored in millimetres, so 378 pixels become 100 mm. The image is at least 1 x 1,
    // while a zero width gives an empty m_drawRect that ClearArea paints nothing into.
    setWidth(width / kScreenPixelsPerMm);
    setHeight(height / kScreenPixelsPerMm);
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    picture.fill(Qt::white);
    setPicture(picture);
    m_drawRect = QRect(QPoint(0, 0), QPoint(width - 1, height - 1));
}

void TQRXOptimization::Paint()
{
    if (!m_active || !m_optimization)
        return;
    QPainter painter(&pictureRef());
    painter.setPen(QPen(Qt::black, 1));
    m_optimization->Draw(&painter, m_drawRect, m_rows, m_columns, m_display->GetMask());
}

void TQRXOptimization::Click(const QPoint &clientPos)
{
    if (OnClick)
        OnClick(*this);
    if (m_optimization)
        m_optimization->HitTest(clientPos.x(), clientPos.y());
}

void TQRXOptimization::print(reporting::PrintContext &context)
{
    // The inherited print: there is no export to inform here, so it prints the picture.
    reporting::Image::print(context);
    // The geometry is mapped to page coordinates, so the cursor draws at the page's resolution
    // rather than scaling the screen picture.
    const QRectF page = context.toPage(geometry());
    // The support library keeps the cut sizes inside the rectangle it is given.
    const QRect rect(QPoint(int(page.left()), int(page.top())),
                     QPoint(int(page.left() + page.width() - 1), int(page.top() + page.height() - 1)));
    if (!m_active || !m_optimization)
        return;
    // The drawing is registered under the control's name and uses the same rows, columns and mask
    // as Paint.
    context.addDrawing(objectName(), page, [&](QPainter &painter) {
        m_optimization->Draw(&painter, rect, m_rows, m_columns, m_display->GetMask());
    });
}
