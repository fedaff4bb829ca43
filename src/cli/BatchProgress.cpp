/*
 * Turns the current file's index and lines done into a percentage of the whole run, redrawn on the
 * console's status line.
 */
#include "BatchProgress.h"

#include <string>

#include "Format.h"
#include "Messages.h"

using lotmend::messages::Format;
using lotmend::messages::Translate;

void BatchProgress::StartFile(std::size_t index) {
    // Set before the redraw, which may be skipped as too soon, so the next one still counts from
    // this file.
    current_ = index;
    FileAt(0, 0);
}

void BatchProgress::FileAt(std::size_t linesDone, std::size_t lines) {
    if (!Shown()) return;
    const Clock::time_point now = Clock::now();
    if (now - lastShown_ < std::chrono::milliseconds(100)) return;
    lastShown_ = now;

    const double ofFile =
        lines > 0 ? static_cast<double>(linesDone) / static_cast<double>(lines) : 0;
    // Without sizes (standard input), each file takes an equal share.
    const double done =
        progress_.Total() > 0
            ? static_cast<double>(progress_.At(current_, linesDone, lines)) /
                  static_cast<double>(progress_.Total())
            : (static_cast<double>(current_) + ofFile) / static_cast<double>(progress_.Files());
    // Cut, not rounded: without sizes, 50 of 200 lines in index 1 of 4 files give 1.25 / 4 =
    // 0.3125, shown as 31.
    const std::string percent = std::to_string(static_cast<int>(done * 100));
    if (progress_.Files() == 1) return console_.ShowStatus("lotmend-clean: " + percent + "%");
    // The index counts from 0, so it equals the files already done.
    console_.ShowStatus(
        Format(Translate("lotmend-clean: %1$s/%2$s files, %3$s%%"),
               {std::to_string(current_), std::to_string(progress_.Files()), percent}));
}
