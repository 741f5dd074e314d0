/*
 * Encodes a text as a Code 39 symbol with libzint, asks zint for its vector form, and paints each
 * bar rectangle and each text string of that form, stretched to fill a target rectangle. The
 * Barcode control maps its geometry to the page through the print context and records a drawing
 * whose callback runs drawCode39 with the control's text and ShowText setting. A failure is logged
 * under the control's object name.
 */
#include "platform/reporting/barcode.h"
#include "platform/reporting/logging.h"

#include "platform/reporting/printcontext.h"

#include <QLoggingCategory>
#include <QPainter>

#include <zint.h>

#include <memory>

namespace reporting {


namespace {

// Frees the symbol with ZBarcode_Delete whenever a SymbolPtr goes out of scope, so every early
// error return below releases it.
struct SymbolDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

} // namespace

sys::Result<void> drawCode39(QPainter &painter, const QRectF &rect, const QString &text, bool showText)
{
    SymbolPtr symbol(ZBarcode_Create());
    if (!symbol)
        return sys::makeError(sys::ErrorCode::Internal, QStringLiteral("The barcode could not be created"));
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = showText ? 1 : 0;
    // Zint takes bytes, so the text is passed as Latin-1. An empty text is refused before
    // encoding.
    const QByteArray data = text.toLatin1();
    if (data.isEmpty())
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("The barcode has no text"));
    const int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()));
    // Zint return codes below ZINT_ERROR are warnings, so only real errors stop the drawing. The
    // error detail carries the text and zint's own message.
    if (error >= ZINT_ERROR)
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("The text cannot be drawn as Code 39"),
                              text + QStringLiteral(": ") + QString::fromLatin1(symbol->errtxt));
    // Rotation 0 asks zint to build symbol->vector. A null vector is treated as a failure even
    // when the call itself succeeds.
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return sys::makeError(sys::ErrorCode::Internal, QStringLiteral("The barcode could not be drawn"),
                              QString::fromLatin1(symbol->errtxt));
    const zint_vector *vector = symbol->vector;
    if (vector->width <= 0 || vector->height <= 0)
        return sys::makeError(sys::ErrorCode::Internal, QStringLiteral("The barcode has no size"), text);
    // X and Y are scaled separately, so the symbol fills rect whatever its aspect. For example,
    // rect 400 wide over a vector 100 wide gives sx 4, and a bar at x 10 lands 40 units from
    // rect.left().
    const double sx = rect.width() / vector->width;
    const double sy = rect.height() / vector->height;

    // The save/restore pair keeps the caller's pen, brush and font unchanged after the barcode is
    // drawn.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect *bar = vector->rectangles; bar; bar = bar->next)
        painter.drawRect(QRectF(rect.left() + bar->x * sx, rect.top() + bar->y * sy, bar->width * sx, bar->height * sy));
    painter.setPen(Qt::black);
    for (const zint_vector_string *string = vector->strings; string; string = string->next) {
        QFont font(QStringLiteral("Arial"));
        // The font follows the vertical scale, with a floor of 1 pixel. For example, fsize 7 at sy
        // 0.1 gives 0.7, which becomes 1.
        font.setPixelSize(std::max(1, int(string->fsize * sy)));
        painter.setFont(font);
        const QString label = QString::fromUtf8(reinterpret_cast<const char *>(string->text), string->length);
        const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(label);
        double x = rect.left() + string->x * sx;
        // The string's x is its centre when halign is 0 and its right edge when halign is 2.
        // Otherwise it is the left edge, so the measured width is subtracted to reach the left
        // end.
        if (string->halign == 0)
            x -= width / 2;
        else if (string->halign == 2)
            x -= width;
        // drawText at a point takes that point as the left end of the baseline.
        painter.drawText(QPointF(x, rect.top() + string->y * sy), label);
    }
    painter.restore();
    return {};
}

Barcode::Barcode(QObject *parent) : ReportControl(parent) {}

void Barcode::print(PrintContext &context)
{
    const QRectF rect = context.toPage(geometry());
    sys::Result<void> result;
    // The callback stores drawCode39's outcome in result, and result is read after addDrawing
    // returns.
    context.addDrawing(objectName(), rect, [&](QPainter &painter) { result = drawCode39(painter, rect, m_text, m_showText); });
    if (!result)
        qCWarning(lcReporting) << objectName() << result.error().toString();
}

} // namespace reporting
