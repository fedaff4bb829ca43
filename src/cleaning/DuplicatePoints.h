#pragma once

#include <cstddef>
#include <vector>

#include "LineList.h"

namespace lotmend {

// A line that DeleteDuplicatePoints removed from a block.
struct RemovedPoint {
    std::size_t index;  // in the block as it was given
    Line line;
    // The last point, repeating the first one; otherwise a repeat of the line before it.
    bool closingPoint;
};

// Cleans one parcel block (D00 line, points, D99 line) in place: drops a last point that
// repeats the first point, then shrinks every run of equal adjacent lines to its first line.
void DeleteDuplicatePoints(TStringList& block);
// The same, and tells which lines it removed, in the order of the block.
void DeleteDuplicatePoints(TStringList& block, std::vector<RemovedPoint>& removed);

}  // namespace lotmend
