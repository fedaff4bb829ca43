#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "FileBytes.h"
#include "LineList.h"

namespace lotmend {

// Walks text line by line. A line ends at CR LF, a lone CR or a lone LF; a NUL byte ends
// the text. A break at the very end adds no empty line; an empty text has no lines.
class LineCursor {
public:
    explicit LineCursor(std::string_view text);

    // Gives the next line; false when there are no more lines.
    bool Next(Line& line);

private:
    const char* FindBreak(const char* from);

    const char* pos_;
    const char* end_;
    // Next CR and LF at or after pos_, remembered so each byte is searched once.
    const char* nextCr_;
    const char* nextLf_;
};

// A SIMA file held whole in memory, with the number of its lines counted once.
class SimaText {
public:
    static SimaText LoadFromFile(const std::filesystem::path& path);
    explicit SimaText(FileBytes bytes);

    std::size_t Count() const { return count_; }
    LineCursor Lines() const { return LineCursor(bytes_.View()); }

private:
    FileBytes bytes_;
    std::size_t count_ = 0;
};

}  // namespace lotmend
