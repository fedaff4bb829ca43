#include "ConsoleHost.h"

void ConsoleHost::PutLine(const std::string& text) {
    pending_ += text;
    pending_ += '\n';
    // Written in large pieces: a library call per line of a log of millions cost more than
    // cleaning the line's parcel.
    constexpr std::size_t kPieceSize = 64 * 1024;
    if (pending_.size() >= kPieceSize) Flush();
}

void ConsoleHost::Flush() {
    std::fwrite(pending_.data(), 1, pending_.size(), out_);
    pending_.clear();
}
