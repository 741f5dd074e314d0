#pragma once
// Code 39 barcodes, encoded by libzint and drawn from its vector output.
#include "platform/reporting/reportcontrols.h"
#include "platform/system/result.h"

class QPainter;

namespace reporting {

/// Draws `text` as a Code 39 symbol filling `rect` (painter units), with the readable
/// text under the bars when showText is set. Fails, drawing nothing, on characters
/// Code 39 cannot carry.
sys::Result<void> drawCode39(QPainter &painter, const QRectF &rect, const QString &text, bool showText = true);

/// A printable Code 39 barcode control.
class Barcode : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(bool ShowText READ showText WRITE setShowText)

public:
    explicit Barcode(QObject *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    bool showText() const { return m_showText; }
    void setShowText(bool show) { m_showText = show; }

    /// Prints the symbol; a text Code 39 cannot carry prints nothing and is logged.
    void print(PrintContext &context) override;

private:
    QString m_text;
    bool m_showText = true;
};

} // namespace reporting
