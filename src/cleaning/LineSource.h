#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "ByteSource.h"
#include "LineBreak.h"
#include "LineList.h"

namespace lotmend {

// Counts the lines of a text given in pieces, by the rules LineSource cuts them by, and
// checks on the way that the bytes are text at all: a UTF-16 byte-order mark may not open
// them, and after a NUL byte only more NUL bytes may follow (padding, which ends the text).
class LineCounter {
public:
    enum class Fault { kNone, kUtf16, kDataAfterNul };

    // Takes the next piece. Once a fault is found, later pieces change nothing.
    void Add(std::string_view bytes);
    Fault Found() const { return fault_; }
    // The line the first NUL byte stands in, from 1; 0 when there is none.
    std::size_t NulLine() const { return nulLine_; }
    // How many bytes come before the first NUL: the text, which the padding follows.
    std::uint64_t TextSize() const { return nulLine_ != 0 ? textSize_ : seen_; }
    std::size_t Finish() const;

private:
    void CheckStart(std::string_view bytes, std::uint64_t seenBefore);
    void CountText(std::string_view text);

    std::size_t breaks_ = 0;
    bool empty_ = true;
    bool lastIsBreak_ = false;
    bool pendingCr_ = false;  // the last piece ended in CR; the next byte decides
    std::uint64_t seen_ = 0;
    unsigned char firstByte_ = 0;
    std::uint64_t textSize_ = 0;
    std::size_t nulLine_ = 0;
    Fault fault_ = Fault::kNone;
};

// The lines of a SIMA file, in order. A line ends at CR LF, a lone CR or a lone LF; NUL bytes
// that pad the end of the file end the text; a break at the very end adds no empty line.
// Bytes that are not text (see LineCounter) raise ENotSimaText before any line is given.
//
// The file is read in chunks, not whole: once to count its lines, once to give them. Only a
// pipe or device, which cannot be read twice, is held in memory whole. A line given by Next
// is valid until the next call to Next, unless Hold was called after it: then it and all
// later lines stay valid until Release.
class LineSource {
public:
    static constexpr std::size_t kChunkSize = std::size_t{1} << 20;

    // Raises EFOpenError when the file cannot be opened or read, ENotSimaText when its bytes
    // are not text.
    explicit LineSource(const std::filesystem::path& path, std::size_t chunkSize = kChunkSize);
    explicit LineSource(std::unique_ptr<ByteSource> source, std::size_t chunkSize = kChunkSize);

    std::size_t Count() const { return count_; }

    bool Next(Line& line) {
        const char* lineEnd;
        while (!FindLineEnd(lineEnd)) Refill();
        if (pos_ == end_) return false;
        line = Line(pos_, static_cast<std::size_t>(lineEnd - pos_));
        pos_ = lineEnd;
        // CR LF is one break; LF CR is two.
        if (pos_ != end_ && *pos_++ == '\r' && pos_ != end_ && *pos_ == '\n') ++pos_;
        return true;
    }

    void Hold() { holding_ = true; }
    void Release();

private:
    struct Chunk {
        std::unique_ptr<char[]> data;
        std::size_t capacity = 0;
    };

    // Finds where the line at pos_ ends; false when that needs bytes not read yet.
    bool FindLineEnd(const char*& lineEnd) const {
        lineEnd = FindLineBreak(pos_, end_);
        if (ended_) return true;
        // A CR that is the last byte read may be the first half of CR LF.
        return lineEnd != end_ && !(*lineEnd == '\r' && lineEnd + 1 == end_);
    }
    void Refill();
    void ReadWhole();
    std::size_t CountLines();
    // Raises ENotSimaText for a fault the counter found.
    static void RefuseIfNotText(const LineCounter& counter, const std::filesystem::path& path);
    Chunk TakeChunk(std::size_t capacity);
    // Makes the bytes just read part of the text, up to the NUL padding that ends it.
    void Append(std::size_t size);

    // Closed as soon as the text has ended, so that the output may then replace the input
    // file even where an open file cannot be replaced.
    std::unique_ptr<ByteSource> source_;
    std::size_t chunkSize_;
    Chunk current_;
    std::vector<Chunk> held_;   // earlier chunks that held lines point into
    std::vector<Chunk> spare_;  // released chunks, for reuse
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    bool ended_ = false;  // no more bytes will come: end of file or NUL
    bool holding_ = false;
    std::size_t count_ = 0;
};

}  // namespace lotmend
