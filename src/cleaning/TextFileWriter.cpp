/*
 * Passes lines to the sink in the order given, holding them as a pending piece of the input or as
 * copies in a buffer. Buffered bytes are older than the pending piece. So a piece is ended before
 * other bytes are copied, and the buffer is flushed before input bytes go straight out.
 */
#include "TextFileWriter.h"

#include <algorithm>

namespace lotmend {

// With a capacity of 0, Copy would loop forever.
TextFileWriter::TextFileWriter(ByteSink& sink, Line input, std::size_t bufferSize)
    : sink_(sink), capacity_(std::max<std::size_t>(bufferSize, 2)), buffer_(new char[capacity_]) {
    SetInput(input);
}

// Drops a pending piece unwritten, so ReleaseInput or Flush must come first.
void TextFileWriter::SetInput(Line input) {
    inputStart_ = input.data();
    inputEnd_ = input.data() + input.size();
    pieceStart_ = pieceEnd_ = inputEnd_;
}

void TextFileWriter::WriteOtherLine(Line line) {
    EndPiece();
    const char* end = line.data() + line.size();
    if (InInput(line) && FollowedByCrLf(end)) {
        pieceStart_ = line.data();
        pieceEnd_ = end + 2;
        return;
    }
    if (InInput(line) && line.size() >= kMinPieceSize)
        WriteInput(line.data(), line.size());
    else
        Copy(line.data(), line.size());
    Copy("\r\n", 2);
}

void TextFileWriter::EndPiece() {
    const std::size_t size = static_cast<std::size_t>(pieceEnd_ - pieceStart_);
    if (size >= kMinPieceSize)
        WriteInput(pieceStart_, size);
    else
        Copy(pieceStart_, size);
    pieceStart_ = pieceEnd_ = inputEnd_;
}

void TextFileWriter::WriteInput(const char* data, std::size_t size) {
    FlushBuffer();
    // With the 4 MiB limit, 9 MiB goes out as 4, 4 and 1.
    while (size != 0) {
        const std::size_t part = std::min(size, kMaxPieceSize);
        sink_.Write(data, part);
        data += part;
        size -= part;
    }
}

void TextFileWriter::Copy(const char* data, std::size_t size) {
    while (size != 0) {
        if (used_ == capacity_) FlushBuffer();
        const std::size_t part = std::min(size, capacity_ - used_);
        std::memcpy(buffer_.get() + used_, data, part);
        used_ += part;
        data += part;
        size -= part;
    }
}

void TextFileWriter::FlushBuffer() {
    if (used_ == 0) return;
    sink_.Write(buffer_.get(), used_);
    used_ = 0;
}

void TextFileWriter::Flush() {
    // May copy a small piece into the buffer, hence before FlushBuffer.
    EndPiece();
    FlushBuffer();
}

}  // namespace lotmend
