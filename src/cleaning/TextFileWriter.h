#pragma once

#include <cstring>
#include <memory>

#include "ByteSink.h"
#include "LineList.h"

namespace lotmend {

// Writes lines, each followed by CR LF, through a buffer into a sink.
class TextFileWriter {
public:
    explicit TextFileWriter(ByteSink& sink) : sink_(sink) {}

    // Inline and a plain copy: it runs once per line of every file.
    void WriteLine(Line line) {
        const std::size_t needed = line.size() + 2;
        if (used_ + needed > capacity_) return WriteLineWithoutRoom(line);
        if (!line.empty()) std::memcpy(buffer_.get() + used_, line.data(), line.size());
        buffer_[used_ + line.size()] = '\r';
        buffer_[used_ + line.size() + 1] = '\n';
        used_ += needed;
    }
    // Flushes the buffer and puts the complete output in place.
    void Close();

private:
    void WriteLineWithoutRoom(Line line);
    void Flush();

    static constexpr std::size_t kMaxBufferSize = 1 << 20;

    ByteSink& sink_;
    // Grows with what it holds up to its largest size, so a small file costs no full-size
    // buffer.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

}  // namespace lotmend
