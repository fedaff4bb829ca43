#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "ByteSource.h"
#include "LineBreak.h"
#include "LineList.h"

namespace lotmend {

// What a text's bytes tell of the changes cleaning makes besides the lines it removes.
struct TextShape {
    std::size_t crLfBreaks = 0;  // line breaks that are CR LF, in the text before any NUL
    bool cutAtNul = false;       // NUL bytes end the text; they are dropped
};

// Counts the lines of a text given in pieces, by the rules LineSource cuts them by, and
// checks on the way that the bytes are text at all: a UTF-16 byte-order mark may not open
// them, and after a NUL byte only more NUL bytes may follow (padding, which ends the text).
class LineCounter {
public:
    enum class Fault { kNone, kUtf16, kDataAfterNul };

    LineCounter() = default;
    // For the bytes that follow the first `offset` (at least 2) bytes of a text, counted by
    // another counter, which Append then joins this one to.
    explicit LineCounter(std::uint64_t offset) : seen_(offset), startsAt_(offset) {}

    // Takes the next piece. Once a fault is found, later pieces change nothing.
    void Add(std::string_view bytes);
    Fault Found() const { return fault_; }
    // The line the first NUL byte stands in, from 1; 0 when there is none.
    std::size_t NulLine() const { return nulLine_; }
    // How many bytes come before the first NUL: the text, which the padding follows.
    std::uint64_t TextSize() const { return nulLine_ != 0 ? textSize_ : seen_; }
    TextShape Shape() const { return {crLfBreaks_, nulLine_ != 0}; }
    std::size_t Finish() const;
    // Takes in what `next`, made for the bytes that follow this counter's, found in them.
    // The bytes this counter took may not end in CR, whose break the next byte decides.
    void Append(const LineCounter& next);

private:
    void CheckStart(std::string_view bytes, std::uint64_t seenBefore);
    void CountText(std::string_view text);

    std::size_t breaks_ = 0;
    std::size_t crLfBreaks_ = 0;
    bool empty_ = true;
    bool lastIsBreak_ = false;
    bool pendingCr_ = false;  // the last piece ended in CR; the next byte decides
    std::uint64_t seen_ = 0;
    std::uint64_t startsAt_ = 0;
    unsigned char firstByte_ = 0;
    std::uint64_t textSize_ = 0;
    std::size_t nulLine_ = 0;
    Fault fault_ = Fault::kNone;
};

// Hears of the pieces of a text looked at while its lines are given, in place of the source.
class PieceListener {
public:
    virtual void Scanned() = 0;

protected:
    ~PieceListener() = default;
};

// Bytes from malloc: grown with realloc, which moves a large buffer's pages instead of copying
// them.
struct FreeBytes {
    void operator()(char* bytes) const { std::free(bytes); }
};
using MallocBytes = std::unique_ptr<char, FreeBytes>;

// The lines of a SIMA file, in order. A line ends at CR LF, a lone CR or a lone LF; NUL bytes
// that pad the end of the file end the text; a break at the very end adds no empty line.
// Bytes that are not text (see LineCounter) raise ENotSimaText before any line is given.
//
// Each byte is read once. A file that can be mapped is: its lines are counted over the
// mapping (a large one's second half on a second thread), then given as views into it. Any other
// input (a pipe, a device, a small file) is read whole into memory first. Either way a line given
// by Next stays valid until Finish.
class LineSource {
public:
    // How many bytes are looked at between two calls to the source's Scanned, and read at a
    // time from a source that cannot be mapped.
    static constexpr std::size_t kChunkSize = std::size_t{1} << 20;
    // A text from this size on is worth a second thread.
    static constexpr std::size_t kLargeText = std::size_t{16} << 20;

    // Raises EFOpenError when the file cannot be opened or read, ENotSimaText when its bytes
    // are not text.
    explicit LineSource(const std::filesystem::path& path, std::size_t chunkSize = kChunkSize);
    explicit LineSource(std::unique_ptr<ByteSource> source, std::size_t chunkSize = kChunkSize);

    std::size_t Count() const { return count_; }
    const TextShape& Shape() const { return shape_; }
    // Every byte of the text, from which the lines are cut.
    Line Text() const { return Line(begin_, static_cast<std::size_t>(end_ - begin_)); }

    bool Next(Line& line) {
        if (pos_ == end_) return false;
        const char* lineEnd = pos_ < reportAt_ ? FindLineBreak(pos_, reportAt_) : pos_;
        if (lineEnd >= reportAt_ && reportAt_ != end_) lineEnd = FindLineEndReporting();
        line = Line(pos_, static_cast<std::size_t>(lineEnd - pos_));
        pos_ = lineEnd;
        // CR LF is one break; LF CR is two.
        if (pos_ != end_ && *pos_++ == '\r' && pos_ != end_ && *pos_ == '\n') ++pos_;
        return true;
    }

    // From now on the pieces looked at while lines are given are told to `listener` instead
    // of the source; nullptr: to the source again.
    void TellPiecesTo(PieceListener* listener) { listener_ = listener; }
    // Tells the source of a piece looked at, for the listener.
    void TellSourceScanned() { source_->Scanned(); }

    // Ends the reading: raises EInputChanged when another program changed the mapped file
    // meanwhile, else lets the input go, so that the output may then replace the input file
    // even where an open file cannot be replaced. Lines given before are no longer valid.
    void Finish();
    ~LineSource() { GiveBackBuffer(); }
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

private:
    // The bytes of a source that is not mapped, in a buffer kept for the next source.
    struct Buffer {
        MallocBytes data;
        std::size_t capacity = 0;
    };

    void ReadWhole();
    void GiveBackBuffer();
    void CountLines();
    // Where a second thread starts counting a large text's lines: past its middle, at a
    // byte after which no CR LF is cut in two; end_ when it is too small.
    const char* SplitPoint() const;
    // Finds where the line at pos_ ends, telling the source of every piece passed on the way.
    const char* FindLineEndReporting();

    std::unique_ptr<ByteSource> source_;
    std::size_t chunkSize_;
    Buffer read_;
    const char* begin_ = nullptr;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    const char* reportAt_ = nullptr;  // where the source next hears that bytes were scanned
    PieceListener* listener_ = nullptr;
    std::size_t count_ = 0;
    TextShape shape_;
};

}  // namespace lotmend
