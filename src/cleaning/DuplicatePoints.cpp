#include "DuplicatePoints.h"

#include <algorithm>

namespace lotmend {
namespace {

// The one cleaning of a block; removed(index, line, closingPoint) hears of every line it
// drops. Inline, so that a caller that does not listen pays nothing for it.
template <typename OnRemoved>
void CleanBlock(TStringList& block, OnRemoved removed) {
    const std::size_t count = block.Count();
    std::size_t closing = count;  // none
    // A parcel of one point keeps it: its first and last point are the same line, not a
    // repeat. So the closing-point test needs at least two points.
    if (count >= 4 && SameLine(block[1], block[count - 2])) {
        closing = count - 2;
        removed(closing, block[closing], true);
        block.Delete(closing);
    }
    // Lines after the closing point have moved up by one.
    block.DeleteAdjacentRepeats([&](std::size_t index, Line line) {
        removed(index < closing ? index : index + 1, line, false);
    });
}

}  // namespace

void DeleteDuplicatePoints(TStringList& block) {
    CleanBlock(block, [](std::size_t, Line, bool) {});
}

void DeleteDuplicatePoints(TStringList& block, std::vector<RemovedPoint>& removed) {
    removed.clear();
    CleanBlock(block, [&](std::size_t index, Line line, bool closingPoint) {
        removed.push_back({index, line, closingPoint});
    });
    // The closing point is found first, though repeats may stand before it.
    std::sort(removed.begin(), removed.end(),
              [](const RemovedPoint& a, const RemovedPoint& b) { return a.index < b.index; });
}

}  // namespace lotmend
