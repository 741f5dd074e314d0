/*
 * Keeps each style once per kind: a Table checks the index it gave last, then the indices filed
 * under the value's hash, comparing with ==, so a hash collision costs only a scan; an unseen
 * value is appended and filed.
 */
#include "platform/reporting/styletable.h"

namespace reporting {

namespace {

std::size_t colorHash(const QColor &color)
{
    // The colour spec is part of the hash, matching == which also tells specs apart.
    return qHashMulti(0, int(color.spec()), quint64(color.rgba64()));
}

} // namespace

template <typename T>
template <typename Hash>
quint32 StyleTable::Table<T>::add(const T &value, Hash hash)
{
    // The size check guards the empty table, whose last is 0.
    if (last < values.size() && values[last] == value)
        return last;
    std::vector<quint32> &candidates = byHash[hash(value)];
    for (const quint32 index : candidates) {
        if (values[index] == value) {
            last = index;
            return index;
        }
    }
    last = quint32(values.size());
    values.push_back(value);
    candidates.push_back(last);
    return last;
}

quint32 StyleTable::addFont(const FontSpec &font)
{
    return m_fonts.add(font, [](const FontSpec &f) { return qHashMulti(0, f.family, f.points, f.bold, f.italic, f.underline); });
}

quint32 StyleTable::addPen(const PenSpec &pen)
{
    return m_pens.add(pen, [](const PenSpec &p) { return qHashMulti(colorHash(p.color), p.width, int(p.style)); });
}

quint32 StyleTable::addBrush(const QColor &fill)
{
    return m_brushes.add(fill, colorHash);
}

quint32 StyleTable::addState(const DrawState &state)
{
    return m_states.add(state, [](const DrawState &s) {
        const QTransform &t = s.transform;
        // Only part of the state goes into the hash; values[index] == value decides the match.
        return qHashMulti(colorHash(s.pen.color()), s.pen.widthF(), colorHash(s.brush.color()), s.font.pointSizeF(),
                          s.font.pixelSize(), t.m11(), t.m22(), t.dx(), t.dy(), s.clipEnabled,
                          s.clipEnabled ? s.clip.elementCount() : 0, s.opacity);
    });
}

} // namespace reporting
