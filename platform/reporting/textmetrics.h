#pragma once
// Widths of label texts, measured once per font and text: a report prints the same
// few fonts and many repeated texts, and shaping a text is the dear part of a label.
#include "platform/reporting/displaylist.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

#include <memory>
#include <vector>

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
    /// Whether text fits in width units for certain, told from the advances of its
    /// characters without shaping it; false means only that it has to be measured.
    bool surelyFits(const QString &text, double width);

private:
    double characterAdvance(char16_t c);

    QFontMetricsF m_metrics;
    QRawFont m_raw;
    double m_height;
    QHash<QString, double> m_widths;
    std::vector<double> m_advances; ///< per character of kFastCharacters; NaN = not asked yet
};

/// One FontMeasure per font spec, kept for the process (the measuring device never
/// changes). Only for the thread that runs reports.
FontMeasure &fontMeasure(const FontSpec &font);

/// Gives an auto-sized text item (autoWidth) the measured width of its text, anchored
/// at its rectangle's left edge, centre or right edge by its alignment.
void measureAutoWidth(DisplayItem &item);

} // namespace reporting
