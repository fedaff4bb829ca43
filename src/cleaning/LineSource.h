#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "ByteSource.h"
#include "LineBreak.h"
#include "LineList.h"

namespace lotmend {

// Counts the lines of a text given in pieces, by the rules LineSource cuts them by.
class LineCounter {
public:
    // Takes the next piece; returns false once a NUL byte has ended the text.
    bool Add(std::string_view bytes);
    std::size_t Finish();

private:
    std::size_t breaks_ = 0;
    bool ended_ = false;
    bool empty_ = true;
    bool lastIsBreak_ = false;
    bool pendingCr_ = false;  // the last piece ended in CR; the next byte decides
};

// The lines of a SIMA file, in order. A line ends at CR LF, a lone CR or a lone LF; a NUL
// byte ends the text; a break at the very end adds no empty line.
//
// The file is read in chunks, not whole: once to count its lines, once to give them. Only a
// pipe or device, which cannot be read twice, is held in memory whole. A line given by Next
// is valid until the next call to Next, unless Hold was called after it: then it and all
// later lines stay valid until Release.
class LineSource {
public:
    static constexpr std::size_t kChunkSize = std::size_t{1} << 20;

    // Raises EFOpenError when the file cannot be opened or read.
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
    Chunk TakeChunk(std::size_t capacity);
    // Makes the bytes just read part of the text, up to a NUL that ends it.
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
