/*
 * Works out the piece lines under a layout: the groups of consecutive placements with equal key
 * and their piece counts, the position's prefix and what is left to cut. All counts are added in
 * 64 bits and saturated.
 */
#include "report/reports/positiongroups.h"

#include "platform/corlith/counts.h"

#include <algorithm>

#include <cstdint>

namespace optreport {

namespace {

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).unicode() <= 0x20)
        ++i;
    return text.mid(i);
}

} // namespace

PositionGroup positionGroupAt(const std::vector<PlacementCount> &placements, size_t first, int repetitions)
{
    PositionGroup group;
    group.first = first;
    group.next = first;
    if (first >= placements.size())
        return group;
    const int key = placements[first].positionKey;
    int64_t count = 0;
    while (group.next < placements.size() && placements[group.next].positionKey == key) {
        const PlacementCount &p = placements[group.next];
        count = corlith::addCounts(count, corlith::placedPieces(p.countA, p.countB, repetitions));
        ++group.next;
    }
    group.count = corlith::capCount(count);
    return group;
}

QString positionPrefix(int used, int required, int count)
{
    // Adding in 64 bits avoids overflow. With required 10: used 0 and count 10 give "±", used 6
    // and count 4 give "+", used 0 and count 4 give "-", used 2 and count 4 give " ".
    const bool completes = int64_t(used) + count == required;
    if (completes)
        return used == 0 ? QStringLiteral("\u00B1") : QStringLiteral("+");
    return used == 0 ? QStringLiteral("-") : QStringLiteral(" ");
}

QString positionLabel(int used, int required, int count, const QString &positionText)
{
    return positionPrefix(used, required, count) + withoutLeadingBlanks(positionText);
}

int remainingAfterLayout(int placed, int used, int count)
{
    // Subtracting in 64 bits then capping keeps extreme inputs from wrapping; any shortfall prints
    // 0.
    return std::max(0, corlith::capCount(int64_t(placed) - used - count));
}

} // namespace optreport
