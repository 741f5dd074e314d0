#pragma once
// The fonts, pens and brushes of one report run, and the states of its recorded
// drawings, each kept once and referred to by index from the items, so that a replay
// sets them only when the index changes.
#include "platform/reporting/displaylist.h"

#include <QColor>
#include <QFont>
#include <QHash>

#include <vector>

namespace reporting {

/// A pen as items give it: colour, width in tenths of a millimetre and style.
struct PenSpec {
    QColor color = Qt::black;
    double width = 1.0;
    Qt::PenStyle style = Qt::SolidLine;
    bool operator==(const PenSpec &) const = default;
};

/// Fonts, pens, fill colours and drawing states by index, each added once.
class StyleTable {
public:
    quint32 addFont(const FontSpec &font);
    quint32 addPen(const PenSpec &pen);
    quint32 addBrush(const QColor &fill);
    quint32 addState(const DrawState &state);

    const FontSpec &font(quint32 index) const { return m_fonts.values[index]; }
    const PenSpec &pen(quint32 index) const { return m_pens.values[index]; }
    const QColor &brush(quint32 index) const { return m_brushes.values[index]; }
    const DrawState &state(quint32 index) const { return m_states.values[index]; }
    std::size_t fontCount() const { return m_fonts.values.size(); }
    /// Fonts, pens, brushes and states held, all together.
    std::size_t size() const
    {
        return m_fonts.values.size() + m_pens.values.size() + m_brushes.values.size() + m_states.values.size();
    }

private:
    // Each table remembers the index it gave last: items mostly repeat the style before.
    template <typename T>
    struct Table {
        std::vector<T> values;
        QHash<std::size_t, std::vector<quint32>> byHash;
        quint32 last = 0;
        /// hash(value) is asked for only when value is not the last one given.
        template <typename Hash>
        quint32 add(const T &value, Hash hash);
    };
    Table<FontSpec> m_fonts;
    Table<PenSpec> m_pens;
    Table<QColor> m_brushes;
    Table<DrawState> m_states;
};

} // namespace reporting
