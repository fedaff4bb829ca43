/*
 * Weighs the finished files and the current file's share of lines by bytes into a percentage,
 * which goes to the console as a status line at a limited pace.
 */
#include "BatchProgress.h"

#include <numeric>
#include <string>

#include "Messages.h"

using lotmend::messages::Format;
using lotmend::messages::Translate;

BatchProgress::BatchProgress(Console& console, std::vector<std::uintmax_t> sizes)
    : console_(console),
      sizes_(std::move(sizes)),
      totalBytes_(std::accumulate(sizes_.begin(), sizes_.end(), std::uintmax_t{0})) {}

void BatchProgress::StartFile(std::size_t index) {
    // Files passed over count as done in full; an index at or below current_ leaves the sums as
    // they are.
    for (; current_ < index && current_ < sizes_.size(); ++current_) bytesDone_ += sizes_[current_];
    FileAt(0, 0);
}

void BatchProgress::FileAt(std::size_t linesDone, std::size_t lines) {
    if (!Shown()) return;
    const double ofFile =
        lines > 0 ? static_cast<double>(linesDone) / static_cast<double>(lines) : 0;
    const Clock::time_point now = Clock::now();
    if (now - lastShown_ < std::chrono::milliseconds(100)) return;
    lastShown_ = now;

    // With sizes 100 and 300 and the second file half done, (100 + 150) / 400 shows 62%; when the
    // total is 0, files count equally instead.
    const double done =
        totalBytes_ > 0
            ? (static_cast<double>(bytesDone_) + ofFile * static_cast<double>(sizes_[current_])) /
                  static_cast<double>(totalBytes_)
            : (static_cast<double>(current_) + ofFile) / static_cast<double>(sizes_.size());
    const std::string percent = std::to_string(static_cast<int>(done * 100));
    if (sizes_.size() == 1) return console_.ShowStatus("lotmend-clean: " + percent + "%");
    console_.ShowStatus(Format(Translate("lotmend-clean: %1$s/%2$s files, %3$s%%"),
                               {std::to_string(current_), std::to_string(sizes_.size()), percent}));
}
