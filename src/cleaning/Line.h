#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lotmend {

// A line is a byte string without its line break. Lines are views into the buffer that
// holds the file they came from; they are never transcoded and compare byte for byte.
using Line = std::string_view;

// Whether two lines hold the same bytes. Compares eight bytes at a time, inline: most lines
// compared are short points of equal length, for which a call to memcmp costs more than the
// comparison itself.
inline bool SameLine(Line a, Line b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    const auto word = [](Line line, std::size_t at) {
        std::uint64_t bytes;
        std::memcpy(&bytes, line.data() + at, 8);
        return bytes;
    };
    // The last word may overlap the one before it.
    for (std::size_t at = 0; at + 8 < size; at += 8)
        if (word(a, at) != word(b, at)) return false;
    return word(a, size - 8) == word(b, size - 8);
}

}  // namespace lotmend
