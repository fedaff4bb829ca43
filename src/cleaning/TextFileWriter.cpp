#include "TextFileWriter.h"

namespace lotmend {

void TextFileWriter::WriteLineAfterFlush(Line line) {
    Flush();
    if (line.size() + 2 <= kBufferSize) return WriteLine(line);
    // Too long for the buffer: straight to the sink.
    sink_.Write(line.data(), line.size());
    sink_.Write("\r\n", 2);
}

void TextFileWriter::Flush() {
    if (buffer_.empty()) return;
    sink_.Write(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void TextFileWriter::Close() {
    Flush();
    sink_.Commit();
}

}  // namespace lotmend
