#pragma once

#include <string>

#include "ByteSink.h"
#include "LineList.h"

namespace lotmend {

// Writes lines, each followed by CR LF, through a buffer into a sink.
class TextFileWriter {
public:
    explicit TextFileWriter(ByteSink& sink) : sink_(sink) {}

    void WriteLine(Line line);
    // Flushes the buffer and puts the complete output in place.
    void Close();

private:
    void Flush();

    static constexpr std::size_t kBufferSize = 1 << 20;

    ByteSink& sink_;
    // Grows with what it holds, so a small file costs no full-size buffer.
    std::string buffer_;
};

}  // namespace lotmend
