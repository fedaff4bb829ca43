#pragma once

#include <string>

#include "ByteSink.h"
#include "LineList.h"

namespace lotmend {

// Writes lines, each followed by CR LF, through a buffer into a sink.
class TextFileWriter {
public:
    explicit TextFileWriter(ByteSink& sink) : sink_(sink) {}

    // Inline: it runs once per line of every file.
    void WriteLine(Line line) {
        if (buffer_.size() + line.size() + 2 > kBufferSize) return WriteLineAfterFlush(line);
        buffer_.append(line.data(), line.size()).append("\r\n", 2);
    }
    // Flushes the buffer and puts the complete output in place.
    void Close();

private:
    void WriteLineAfterFlush(Line line);
    void Flush();

    static constexpr std::size_t kBufferSize = 1 << 20;

    ByteSink& sink_;
    // Grows with what it holds, so a small file costs no full-size buffer.
    std::string buffer_;
};

}  // namespace lotmend
