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

// The one cleaning of a parcel block (D00 line, points, D99 line), done as its lines come,
// one at a time, in constant memory: drops a last point that repeats the first point, then
// shrinks every run of equal adjacent lines to its first line. Only the place of a line in
// the block counts, not its record code. `Out` hears, in the order of the block, Keep(line)
// for every line kept and Removed(index, line, closingPoint) for every line dropped. Inline,
// so that a caller that does not listen to removals pays nothing for them.
template <typename Out>
class ParcelCleaner {
public:
    explicit ParcelCleaner(Out& out) : out_(out) {}

    // The block's first line, which is always kept.
    void Open(Line first) {
        out_.Keep(first);
        kept_ = first;
        points_ = 0;
    }
    // The next line after the first. Whether it is kept is told once the line after it is
    // known: it may be the last point.
    void Add(Line line) {
        if (points_ == 0)
            firstPoint_ = line;
        else
            Decide(false);
        pending_ = line;
        ++points_;
    }
    // The block's last line.
    void Close(Line last) {
        // A parcel of one point keeps it: its first and last point are the same line, not a
        // repeat. So the closing-point test needs at least two points.
        if (points_ != 0) Decide(points_ >= 2 && SameLine(pending_, firstPoint_));
        Decide(last, points_ + 1, false);
    }

    // Hands `keep` every line it still holds for the lines to come, to point elsewhere (at a
    // copy): for a caller whose lines are about to move.
    template <typename Keep>
    void ForEachLineHeld(Keep keep) {
        keep(kept_);
        keep(firstPoint_);
        keep(pending_);
    }

private:
    // The pending point stands at index points_ of the block.
    void Decide(bool closingPoint) { Decide(pending_, points_, closingPoint); }
    void Decide(Line line, std::size_t index, bool closingPoint) {
        // A line in a run of repeats equals the last line kept: its run's first.
        if (closingPoint || SameLine(line, kept_)) return out_.Removed(index, line, closingPoint);
        out_.Keep(line);
        kept_ = line;
    }

    Out& out_;
    Line kept_;        // the last line kept
    Line firstPoint_;  // the line after the first
    Line pending_;     // the latest point, not yet told
    std::size_t points_ = 0;
};

// Cleans one parcel block in place, as ParcelCleaner does.
void DeleteDuplicatePoints(TStringList& block);
// The same, and tells which lines it removed, in the order of the block.
void DeleteDuplicatePoints(TStringList& block, std::vector<RemovedPoint>& removed);

}  // namespace lotmend
