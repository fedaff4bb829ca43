#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

#include "ByteSink.h"
#include "Line.h"
#include "Tuning.h"

namespace lotmend {

// Writes lines, each followed by CR LF, into a sink. Lines that lie back to back in the
// input, each followed there by CR LF already, go to the sink straight from the input's
// bytes, as large pieces; any other line is copied into a buffer with CR LF appended.
class TextFileWriter {
public:
    static constexpr std::size_t kBufferSize = tuning::kWriteBuffer;

    // `input`: the bytes the lines are cut from, which stay put until ReleaseInput. Lines are
    // copied into a buffer of `bufferSize` bytes.
    explicit TextFileWriter(ByteSink& sink, Line input = Line(),
                            std::size_t bufferSize = kBufferSize);
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Inline: it runs once per line of every file.
    void WriteLine(Line line) {
        const char* end = line.data() + line.size();
        if (line.data() == pieceEnd_ && FollowedByCrLf(end)) {
            pieceEnd_ = end + 2;
            if (static_cast<std::size_t>(pieceEnd_ - pieceStart_) >= kMaxPieceSize) EndPiece();
            return;
        }
        // With no piece pending, a line that cannot start one goes into the buffer.
        const std::size_t needed = line.size() + 2;
        if (pieceStart_ == pieceEnd_ && needed <= capacity_ - used_ &&
            !(InInput(line) && FollowedByCrLf(end))) {
            char* to = buffer_.get() + used_;
            CopyLine(line, to);
            to[line.size()] = '\r';
            to[line.size() + 1] = '\n';
            used_ += needed;
            return;
        }
        WriteOtherLine(line);
    }

    // Writes out or copies what is pending of the input: after this the input may move.
    void ReleaseInput() { EndPiece(); }
    // The bytes the next lines are cut from.
    void SetInput(Line input);
    // Writes out everything held, the pending piece of the input included: after this the
    // input may go.
    void Flush();

private:
    // Only for a line that lies in the input, or starts where it ends.
    bool FollowedByCrLf(const char* lineEnd) const {
        return inputEnd_ - lineEnd >= 2 && lineEnd[0] == '\r' && lineEnd[1] == '\n';
    }
    bool InInput(Line line) const {
        // Lines from elsewhere are compared too: std::less orders any two pointers.
        const std::less<const char*> before;
        return !before(line.data(), inputStart_) && before(line.data(), inputEnd_);
    }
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
    void WriteOtherLine(Line line);
    void EndPiece();
    // Straight from the input, in pieces of at most kMaxPieceSize.
    void WriteInput(const char* data, std::size_t size);
    void Copy(const char* data, std::size_t size);
    void FlushBuffer();

    static constexpr std::size_t kMaxPieceSize = tuning::kLargestWrite;
    static constexpr std::size_t kMinPieceSize = tuning::kSmallestStraightWrite;

    ByteSink& sink_;
    const char* inputStart_ = nullptr;
    const char* inputEnd_ = nullptr;
    // The input's lines not written yet, with their CR LF: [pieceStart_, pieceEnd_). Both
    // stand at the input's end when there are none: no line can be added there.
    const char* pieceStart_ = nullptr;
    const char* pieceEnd_ = nullptr;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

}  // namespace lotmend
