/*
 * Splits text into views of its lines without copying. The cursor fixes its end at the first NUL,
 * then steps from break to break; SimaText walks it once to count the lines and hands out fresh
 * cursors afterwards.
 */
#include "LineReader.h"

#include <cstring>

namespace lotmend {
namespace {

const char* FindByte(const char* from, const char* end, char byte) {
    if (from == end) return end;
    const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

}  // namespace

// The searches for CR and LF use pos_ and end_, which are declared, and so set, before them.
LineCursor::LineCursor(std::string_view text)
    : pos_(text.data()), end_(FindByte(text.data(), text.data() + text.size(), '\0')),
      nextCr_(FindByte(pos_, end_, '\r')), nextLf_(FindByte(pos_, end_, '\n')) {}

const char* LineCursor::FindBreak(const char* from) {
    // A byte that does not occur is remembered as end_, so it is not searched for again.
    if (nextCr_ < from) nextCr_ = FindByte(from, end_, '\r');
    if (nextLf_ < from) nextLf_ = FindByte(from, end_, '\n');
    return nextCr_ < nextLf_ ? nextCr_ : nextLf_;
}

// "a\r\n\nb" gives "a", an empty line and "b".
bool LineCursor::Next(Line& line) {
    if (pos_ == end_) return false;
    const char* lineBreak = FindBreak(pos_);
    line = Line(pos_, static_cast<std::size_t>(lineBreak - pos_));
    pos_ = lineBreak;
    if (pos_ == end_) return true;
    // CR LF is one break; LF CR is two.
    if (*pos_++ == '\r' && pos_ != end_ && *pos_ == '\n') ++pos_;
    return true;
}

SimaText SimaText::LoadFromFile(const std::filesystem::path& path) {
    return SimaText(ReadFileBytes(path));
}

SimaText::SimaText(FileBytes bytes) : bytes_(std::move(bytes)) {
    // The cursor views bytes_, which must already hold the text.
    LineCursor cursor = Lines();
    for (Line line; cursor.Next(line);) ++count_;
}

}  // namespace lotmend

