#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "ByteSource.h"
#include "Line.h"
#include "LineCutter.h"
#include "Tuning.h"

namespace lotmend {

// What a text's bytes tell of the changes cleaning makes besides the lines it removes.
struct TextShape {
    std::size_t crLfBreaks = 0;  // line breaks that are CR LF, in the text before any NUL
    bool cutAtNul = false;       // NUL bytes end the text; they are dropped
};

// Counts the lines of a text given in pieces, cut as LineSource cuts them (LineCutter.h), and
// checks on the way that the bytes are text at all: a UTF-16 byte-order mark may not open
// them, and after a NUL byte only more NUL bytes may follow (padding, which ends the text).
// Also notes where the parcels start that have no D99: a parcel opens at a D00 line outside
// a parcel and closes at the next D99 line; a D00 line before that ends it, and so does the
// end of the text.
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
    TextShape Shape() const { return {crLfBreaks_, nulLine_ != 0}; }
    std::size_t Finish() const;
    // Where the D00 lines of the parcels without a D99 start in the text, in order; called
    // once the last piece is in.
    std::vector<std::uint64_t> TakeUnclosedParcels();

private:
    void CheckStart(std::string_view bytes, std::uint64_t seenBefore);
    void CountText(std::string_view text, std::uint64_t seenBefore);
    void StartParcelCode(std::string_view text, std::size_t at, std::uint64_t seenBefore);
    void ReadParcelCode(std::string_view text, std::size_t from);
    void AddEnds(LineEnds ends);
    void ParcelCode(Line code, std::uint64_t at);

    std::size_t breaks_ = 0;
    std::size_t crLfBreaks_ = 0;
    bool empty_ = true;
    unsigned char last_ = 0;  // the text's last byte so far, which the next one decides
    std::uint64_t seen_ = 0;
    unsigned char firstByte_ = 0;
    std::uint64_t textSize_ = 0;
    std::size_t nulLine_ = 0;
    Fault fault_ = Fault::kNone;
    // The first bytes of a line that starts with the first byte of the parcel codes, where
    // the last piece ended before its third.
    char code_[3] = {};
    std::size_t codeSize_ = 0;
    std::uint64_t codeAt_ = 0;
    bool inParcel_ = false;
    std::uint64_t parcelAt_ = 0;  // where the open parcel starts
    std::vector<std::uint64_t> unclosed_;
};

// Bytes from malloc: grown with realloc, which on large buffers moves pages rather than
// copying them.
struct FreeBytes {
    void operator()(char* bytes) const { std::free(bytes); }
};
using MallocBytes = std::unique_ptr<char, FreeBytes>;

// The lines of a SIMA file, in order. A line ends at CR LF, a lone CR or a lone LF; NUL bytes
// that pad the end of the file end the text; a break at the very end adds no empty line.
// Bytes that are not text (see LineCounter) raise ENotSimaText before any line is given.
//
// The input is read through one buffer, twice: first to count the lines and check the bytes,
// then to give the lines. A text that fits the buffer is read once and kept; so is the whole
// of a source that cannot be read again (a pipe, standard input), which grows the buffer. The
// buffer also grows for a line longer than it, and for nothing else: memory stays bounded by
// the buffer and the longest line, and the eight bytes that the count keeps for each parcel
// without a D99, of which a file has none or a few.
class LineSource {
public:
    static constexpr std::size_t kBufferSize = tuning::kReadBuffer;

    // Raises EFOpenError when the file cannot be opened or read, ENotSimaText when its bytes
    // are not text.
    explicit LineSource(const std::filesystem::path& path, std::size_t bufferSize = kBufferSize);
    explicit LineSource(std::unique_ptr<ByteSource> source, std::size_t bufferSize = kBufferSize);
    ~LineSource();
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    std::size_t Count() const { return count_; }
    const TextShape& Shape() const { return shape_; }

    // Gives the next line from the buffer; it stays valid until Refill. False when the buffer
    // holds no whole line more: then Refill reads on, or tells that the text has ended.
    bool Next(Line& line) {
        if (pos_ == end_) return false;
        const LineBreak found = FindBreak(scan_, end_, !atEnd_);
        // The line, or its break, goes on past the buffer.
        if (found.size == 0 && !atEnd_) {
            scan_ = found.at;
            return false;
        }
        line = Line(pos_, static_cast<std::size_t>(found.at - pos_));
        pos_ = scan_ = found.at + found.size;
        return true;
    }
    // Reads on, keeping the line not yet given whole; every line given before is no longer
    // valid. False once the text has ended. Raises EInputChanged when the file has become
    // shorter than it was when counted.
    bool Refill();
    // Whether the buffer holds the whole text, so that no Refill reads anything.
    bool HeldWhole() const { return atEnd_ && offset_ == 0; }
    // The bytes in the buffer, from which the lines are given until the next Refill.
    Line Buffered() const { return Line(begin_, static_cast<std::size_t>(end_ - begin_)); }
    // Whether the parcel opened by `opening`, a D00 line just given outside a parcel, closes:
    // whether a D99 line comes after it before any other D00 line. Asked of the parcels in
    // the order of the text.
    bool ParcelCloses(Line opening) {
        const std::uint64_t at = offset_ + static_cast<std::uint64_t>(opening.data() - begin_);
        while (nextUnclosed_ != unclosed_.size() && unclosed_[nextUnclosed_] < at) ++nextUnclosed_;
        return nextUnclosed_ == unclosed_.size() || unclosed_[nextUnclosed_] != at;
    }

    // Ends the reading: raises EInputChanged when another program changed the file meanwhile.
    // Lets the input go, so that the output may then replace the input file even where an
    // open file cannot be replaced.
    void Finish();

private:
    void Count(std::unique_ptr<ByteSource>& source);
    void Grow();

    std::unique_ptr<ByteSource> source_;
    MallocBytes buffer_;
    std::size_t capacity_ = 0;
    std::size_t readSize_ = 0;  // the most read at once
    char* begin_ = nullptr;
    const char* pos_ = nullptr;  // the next line's first byte
    char* end_ = nullptr;
    // No break stands in [pos_, scan_). Not beside pos_: Next gives both the same value, and
    // the two were then stored as one 16-byte word, from which the next line's load of
    // scan_ could not take its value (the classic file some 13% slower).
    const char* scan_ = nullptr;
    bool atEnd_ = false;        // the buffer holds the text's last byte
    std::uint64_t offset_ = 0;  // of begin_ in the text
    std::uint64_t unread_ = 0;  // bytes of the text not in the buffer yet
    // Parcels without a D99, from the count: a few numbers, where a file has any.
    std::vector<std::uint64_t> unclosed_;
    std::size_t nextUnclosed_ = 0;
    std::size_t count_ = 0;
    TextShape shape_;
};

}  // namespace lotmend
