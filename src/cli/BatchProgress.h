#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Console.h"
#include "RunProgress.h"

// The progress of a run of one or more files, shown as a status line when standard error is
// a terminal: the files done of all and the share of their bytes, redrawn at most ten times a
// second. A run shorter than that shows nothing.
class BatchProgress {
public:
    // `sizes` are the files' sizes in bytes, 0 where unknown.
    BatchProgress(Console& console, std::vector<std::uintmax_t> sizes)
        : console_(console), progress_(std::move(sizes)) {}

    bool Shown() const { return console_.CanShowStatus(); }
    void StartFile(std::size_t index);
    // Where the run of the current file stands: `linesDone` of its `lines`.
    void FileAt(std::size_t linesDone, std::size_t lines);

private:
    using Clock = std::chrono::steady_clock;

    Console& console_;
    lotmend::run::RunProgress progress_;
    std::size_t current_ = 0;
    Clock::time_point lastShown_ = Clock::now();
};
