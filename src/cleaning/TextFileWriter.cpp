#include "TextFileWriter.h"

#include <cstring>

namespace lotmend {

TextFileWriter::TextFileWriter(const std::filesystem::path& path)
    : file_(path), buffer_(new char[kBufferSize]) {}

void TextFileWriter::WriteLine(Line line) {
    const std::size_t needed = line.size() + 2;
    if (used_ + needed > kBufferSize) Flush();
    if (needed > kBufferSize) {
        file_.Write(line.data(), line.size());
        file_.Write("\r\n", 2);
        return;
    }
    if (!line.empty()) std::memcpy(buffer_.get() + used_, line.data(), line.size());
    buffer_[used_ + line.size()] = '\r';
    buffer_[used_ + line.size() + 1] = '\n';
    used_ += needed;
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
