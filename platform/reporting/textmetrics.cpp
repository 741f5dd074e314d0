#include "platform/reporting/textmetrics.h"

#include "platform/reporting/recordingpainter.h"

#include <unordered_map>

namespace reporting {

namespace {

// Enough for every repeated text of a long report; a run of unique texts only
// starts the table again instead of growing without end.
constexpr qsizetype kMaxWidthsPerFont = 50000;

struct FontKey {
    FontSpec spec;
    bool operator==(const FontKey &other) const { return spec == other.spec; }
};

struct FontKeyHash {
    std::size_t operator()(const FontKey &key) const
    {
        const FontSpec &s = key.spec;
        return qHashMulti(0, s.family, s.points, s.bold, s.italic, s.underline);
    }
};

} // namespace

FontMeasure::FontMeasure(const FontSpec &font)
    : m_metrics(font.toUnitFont(), RecordingPainter::metricsDevice()), m_height(m_metrics.height())
{
}

double FontMeasure::width(const QString &text)
{
    if (const auto it = m_widths.constFind(text); it != m_widths.constEnd())
        return it.value();
    if (m_widths.size() >= kMaxWidthsPerFont)
        m_widths.clear();
    const double w = m_metrics.horizontalAdvance(text);
    m_widths.insert(text, w);
    return w;
}

QString FontMeasure::elided(const QString &text, double width) const
{
    return m_metrics.elidedText(text, Qt::ElideRight, width);
}

FontMeasure &fontMeasure(const FontSpec &font)
{
    static std::unordered_map<FontKey, std::unique_ptr<FontMeasure>, FontKeyHash> measures;
    auto &slot = measures[FontKey{font}];
    if (!slot)
        slot = std::make_unique<FontMeasure>(font);
    return *slot;
}

} // namespace reporting
