#include "TextFileWriter.h"

namespace lotmend {

void TextFileWriter::WriteLine(Line line) {
    const std::size_t needed = line.size() + 2;
    if (buffer_.size() + needed > kBufferSize) Flush();
    if (needed > kBufferSize) {
        sink_.Write(line.data(), line.size());
        sink_.Write("\r\n", 2);
        return;
    }
    buffer_.append(line.data(), line.size()).append("\r\n", 2);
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
