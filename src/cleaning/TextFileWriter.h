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
        char* to = buffer_.get() + used_;
        CopyLine(line, to);
        to[line.size()] = '\r';
        to[line.size() + 1] = '\n';
        used_ += needed;
    }
    // Flushes the buffer and puts the complete output in place.
    void Close();

private:
    // Lines of up to 16 bytes are copied as two words that may overlap, inline: a call to
    // memcpy costs more than such a copy.
    static void CopyLine(Line line, char* to) {
        const std::size_t size = line.size();
        const char* from = line.data();
        if (size >= 8 && size <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4 && size < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else if (size != 0) {
            std::memcpy(to, from, size);
        }
    }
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
