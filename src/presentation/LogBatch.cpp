#include "LogBatch.h"

#include <algorithm>
#include <utility>

namespace lotmend::presentation {

LogBatch::LogBatch(std::size_t capacity, Breaks breaks, HandOn handOn)
    : capacity_(capacity), breaks_(breaks), handOn_(std::move(handOn)) {
    // A buffer that grew with a log of millions of lines cost more in copies and page
    // faults than showing the lines.
    pending_.reserve(capacity_);
}

void LogBatch::Add(std::string_view line) {
    const std::size_t longestBreak = std::max(breaks_.line.size(), breaks_.block.size());
    if (pending_.size() + longestBreak + line.size() > capacity_) Flush();
    if (pendingLines_ > 0) {
        const bool newBlock =
            breaks_.linesPerBlock > 0 && pendingLines_ % breaks_.linesPerBlock == 0;
        pending_ += newBlock ? breaks_.block : breaks_.line;
    }
    pending_ += line;
    ++pendingLines_;
}

void LogBatch::Flush() {
    if (pendingLines_ == 0) return;
    handOn_(pending_);
    Clear();
}

void LogBatch::Clear() {
    pending_.clear();
    pendingLines_ = 0;
}

}  // namespace lotmend::presentation
