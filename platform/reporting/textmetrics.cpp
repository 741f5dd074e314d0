#include "platform/reporting/textmetrics.h"

#include "platform/reporting/recordingpainter.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace reporting {

namespace {

// Enough for every repeated text of a long report; a run of unique texts only
// starts the table again instead of growing without end.
constexpr qsizetype kMaxWidthsPerFont = 8192;

// Characters whose advances are kept: Latin scripts, which no shaping widens beyond
// kerning. Other texts are always measured.
constexpr char16_t kFastCharacters = 0x250;
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnsupported = -1;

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
    : m_metrics(font.toUnitFont(), RecordingPainter::metricsDevice()),
      m_raw(QRawFont::fromFont(font.toUnitFont())),
      m_height(m_metrics.height()),
      m_advances(kFastCharacters, kUnknown)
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

double FontMeasure::characterAdvance(char16_t c)
{
    double &advance = m_advances[c];
    if (std::isnan(advance)) {
        // A character the font lacks comes from a fallback font of other advances.
        advance = m_raw.isValid() && m_raw.supportsCharacter(QChar(c)) ? m_metrics.horizontalAdvance(QChar(c))
                                                                       : kUnsupported;
    }
    return advance;
}

bool FontMeasure::surelyFits(const QString &text, double width)
{
    double sum = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Controls and the C1 range are laid out apart; combining marks and other
        // scripts are shaped in ways the advances do not tell.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c >= kFastCharacters)
            return false;
        double advance = m_advances[c];
        if (std::isnan(advance))
            advance = characterAdvance(c);
        if (advance < 0)
            return false;
        sum += advance;
    }
    // Kerning moves Latin glyphs by a small part of an em, mostly closer together, and
    // ligatures only narrow a text: a fifth of the advances and a line height to spare
    // leave room for any of it.
    return sum + sum / 5 + m_height <= width;
}

FontMeasure &fontMeasure(const FontSpec &font)
{
    static std::unordered_map<FontKey, std::unique_ptr<FontMeasure>, FontKeyHash> measures;
    // Labels come in runs of one font: the last one asked needs no hashing.
    static const FontKey *lastKey = nullptr;
    static FontMeasure *last = nullptr;
    if (last && lastKey->spec == font)
        return *last;
    const auto it = measures.try_emplace(FontKey{font}).first;
    if (!it->second)
        it->second = std::make_unique<FontMeasure>(font);
    lastKey = &it->first;
    last = it->second.get();
    return *last;
}

void measureAutoWidth(DisplayItem &item)
{
    const double textWidth = fontMeasure(item.font).width(item.text);
    QRectF &rect = item.rect;
    if (item.alignment & Qt::AlignRight)
        rect.setLeft(rect.right() - textWidth);
    else if (item.alignment & Qt::AlignHCenter)
        rect = QRectF(rect.center().x() - textWidth / 2, rect.top(), textWidth, rect.height());
    else
        rect.setWidth(textWidth);
}

} // namespace reporting
