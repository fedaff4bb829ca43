#include "DuplicatePoints.h"

namespace lotmend {

void DeleteDuplicatePoints(TStringList& block) {
    const std::size_t count = block.Count();
    // A parcel of one point keeps it: its first and last point are the same line, not a
    // repeat. So the closing-point test needs at least two points.
    if (count >= 4 && SameLine(block[1], block[count - 2])) block.Delete(count - 2);
    block.DeleteAdjacentRepeats();
}

}  // namespace lotmend
