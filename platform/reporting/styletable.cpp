#include "platform/reporting/styletable.h"

namespace reporting {

namespace {

std::size_t colorHash(const QColor &color)
{
    return qHashMulti(0, int(color.spec()), quint64(color.rgba64()));
}

} // namespace

template <typename T>
quint32 StyleTable::Table<T>::add(const T &value, std::size_t hash)
{
    if (last < values.size() && values[last] == value)
        return last;
    std::vector<quint32> &candidates = byHash[hash];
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
    return m_fonts.add(font, qHashMulti(0, font.family, font.points, font.bold, font.italic, font.underline));
}

quint32 StyleTable::addPen(const PenSpec &pen)
{
    return m_pens.add(pen, qHashMulti(colorHash(pen.color), pen.width, int(pen.style)));
}

quint32 StyleTable::addBrush(const QColor &fill)
{
    return m_brushes.add(fill, colorHash(fill));
}

} // namespace reporting
