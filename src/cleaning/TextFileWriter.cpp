#include "TextFileWriter.h"

#include <algorithm>

namespace lotmend {

void TextFileWriter::WriteLineWithoutRoom(Line line) {
    const std::size_t needed = line.size() + 2;
    if (needed > kMaxBufferSize) {
        // Too long for any buffer: straight to the sink.
        Flush();
        sink_.Write(line.data(), line.size());
        sink_.Write("\r\n", 2);
        return;
    }
    if (capacity_ < kMaxBufferSize) {
        const std::size_t capacity =
            std::min(kMaxBufferSize, std::max(capacity_ * 2, used_ + needed));
        std::unique_ptr<char[]> larger(new char[capacity]);
        if (used_ > 0) std::memcpy(larger.get(), buffer_.get(), used_);
        buffer_ = std::move(larger);
        capacity_ = capacity;
    }
    if (used_ + needed > capacity_) Flush();
    WriteLine(line);
}

void TextFileWriter::Flush() {
    if (used_ == 0) return;
    sink_.Write(buffer_.get(), used_);
    used_ = 0;
}

void TextFileWriter::Close() {
    Flush();
    sink_.Commit();
}

}  // namespace lotmend
