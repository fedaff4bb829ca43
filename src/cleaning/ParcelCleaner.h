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

// The one cleaning of a closed parcel (D00 line, points, D99 line), done as its lines come,
// one at a time, in constant memory: every run of equal adjacent points shrinks to its first
// line; then a last point that equals the first point goes, as long as two or more points are
// left. So D00, A, B, A, A, D99 becomes D00, A, B, D99, and cleaning it again changes
// nothing. The D00 and D99 lines are always kept. `Out` hears, in the order of the block,
// Keep(line) for every line kept and Removed(index, line, closingPoint) for every line
// dropped. Inline, so that a caller that does not listen to removals pays nothing for them.
template <typename Out>
class ParcelCleaner {
public:
    explicit ParcelCleaner(Out& out) : out_(out) {}

    // The block's first line.
    void Open(Line first) {
        out_.Keep(first);
        points_ = 0;
        runs_ = 0;
    }
    // The next point. A run of equal points is told when the next run begins: until then it
    // may be the last, which may be the closing point.
    void Add(Line line) {
        if (runs_ != 0 && SameLine(line, run_)) {
            ++points_;
            return;
        }
        if (runs_ == 0)
            firstPoint_ = line;
        else
            TellRun(false);
        run_ = line;
        runStart_ = ++points_;
        ++runs_;
    }
    // The block's last line. A parcel of one run keeps it: its first and last point are the
    // same line, not a repeat.
    void Close(Line last) {
        if (runs_ != 0) TellRun(runs_ > 1 && SameLine(run_, firstPoint_));
        out_.Keep(last);
    }

    // Hands `keep` every line it still holds for the lines to come, to point elsewhere (at a
    // copy): for a caller whose lines are about to move.
    template <typename Keep>
    void ForEachLineHeld(Keep keep) {
        keep(firstPoint_);
        keep(run_);
    }

private:
    // The latest run, points runStart_ .. points_ of the block: its first line is kept unless
    // it is the closing point, its repeats go.
    void TellRun(bool closingPoint) {
        if (closingPoint)
            out_.Removed(runStart_, run_, true);
        else
            out_.Keep(run_);
        for (std::size_t index = runStart_ + 1; index <= points_; ++index)
            out_.Removed(index, run_, false);
    }

    Out& out_;
    Line firstPoint_;           // the line after the first
    Line run_;                  // the first line of the latest run of equal points, not yet told
    std::size_t runStart_ = 0;  // its index in the block
    std::size_t points_ = 0;    // points so far; the latest stands at this index
    std::size_t runs_ = 0;
};

// Cleans one parcel block in place, as ParcelCleaner does.
void DeleteDuplicatePoints(TStringList& block);
// The same, and tells which lines it removed, in the order of the block.
void DeleteDuplicatePoints(TStringList& block, std::vector<RemovedPoint>& removed);

}  // namespace lotmend
