#include "TextFileWriter.h"

namespace lotmend {

TextFileWriter::TextFileWriter(const std::filesystem::path& path)
    : file_(path), buffer_(new char[kBufferSize]) {}

void TextFileWriter::WriteLineAfterFlush(Line line) {
    Flush();
    if (line.size() + 2 <= kBufferSize) return WriteLine(line);
    // Too long for the buffer: straight to the file.
    file_.Write(line.data(), line.size());
    file_.Write("\r\n", 2);
}

void TextFileWriter::Flush() {
    if (used_ == 0) return;
    file_.Write(buffer_.get(), used_);
    used_ = 0;
}

void TextFileWriter::Close() {
    Flush();
    file_.Commit();
}

}  // namespace lotmend
