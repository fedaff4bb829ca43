/*
 * Maps lines done to bytes done, each file starting where the sizes before it end.
 */
#include "RunProgress.h"

#include <utility>

namespace lotmend::run {

RunProgress::RunProgress(std::vector<std::uintmax_t> sizes) : sizes_(std::move(sizes)) {
    for (const std::uintmax_t size : sizes_) {
        starts_.push_back(total_);
        total_ += size;
    }
}

std::uintmax_t RunProgress::At(std::size_t file, std::size_t linesDone, std::size_t lines) const {
    // A file without lines stays at its start, which also avoids dividing by zero.
    if (lines == 0) return starts_[file];
    // With sizes 100 and 50, 5 of 10 lines of file 1 give 100 + 25 = 125.
    const double share = static_cast<double>(sizes_[file]) * static_cast<double>(linesDone) /
                         static_cast<double>(lines);
    return starts_[file] + static_cast<std::uintmax_t>(share);
}

}  // namespace lotmend::run
