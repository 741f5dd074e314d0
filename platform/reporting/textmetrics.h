#pragma once
// Widths of label texts, measured once per font and text: a report prints the same
// few fonts and many repeated texts, and shaping a text is the dear part of a label.
#include "platform/reporting/displaylist.h"

#include <QFontMetricsF>
#include <QHash>

#include <memory>

namespace reporting {

/// The metrics of one font on the measuring device, with the widths asked so far.
class FontMeasure {
public:
    explicit FontMeasure(const FontSpec &font);
    /// Advance width of text in display-list units.
    double width(const QString &text);
    /// Line height in display-list units.
    double height() const { return m_height; }
    /// text cut with an ellipsis to at most width units.
    QString elided(const QString &text, double width) const;

private:
    QFontMetricsF m_metrics;
    double m_height;
    QHash<QString, double> m_widths;
};

/// One FontMeasure per font spec, kept for the process (the measuring device never
/// changes). Only for the thread that runs reports.
FontMeasure &fontMeasure(const FontSpec &font);

} // namespace reporting
