#pragma once
// Piece lines under a layout: one line per position group, with the count cut in the
// layout, a prefix telling how the layout stands to the position's total, and what is
// left to cut.
#include <QString>

#include <vector>

namespace optreport {

/// What the piece lines read of one placement of a layout's print-order list.
struct PlacementCount {
    int positionKey = 0;
    int countA = 0;
    int countB = 0;
};

/// A run of consecutive placements with equal PositionKey.
struct PositionGroup {
    size_t first = 0;  ///< index of the group's first placement
    size_t next = 0;   ///< index of the first placement after the group
    int count = 0;     ///< pieces of the group: sum of CountA x CountB x repetitions
};

/// The group that starts at index first of placements (first < size), cut repetitions
/// times. Counts that overflow 32 bits saturate rather than wrap.
PositionGroup positionGroupAt(const std::vector<PlacementCount> &placements, size_t first, int repetitions);

/// The one-character prefix of a position in a layout. used: pieces of the position cut
/// in the layouts printed before this one; required: the position's Required; count: the
/// pieces of the position cut in this layout.
///   all of the position in this layout -> "±"; the layout completes it -> "+";
///   the first of several layouts -> "-"; a layout in the middle -> " ".
QString positionPrefix(int used, int required, int count);

/// The position column: the prefix followed by the PositionText without leading blanks.
QString positionLabel(int used, int required, int count, const QString &positionText);

/// The "remaining" column: pieces of the position still to cut after this layout. placed:
/// the pieces of the position that the job's layouts place in all (NumTotPZUsed); used
/// and count as for positionPrefix. placed - used - count, never negative.
int remainingAfterLayout(int placed, int used, int count);

} // namespace optreport
