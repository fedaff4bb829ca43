#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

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

// An ordered list of lines, indexed from 0, duplicates allowed.
class TStringList {
public:
    std::size_t Count() const { return lines_.size(); }
    // Element by element: copying the view as one 16-byte block right after it was
    // stored as two 8-byte fields stalls the processor on every line.
    void Add(Line line) { lines_.emplace_back(line.data(), line.size()); }
    void Clear() { lines_.clear(); }

    // Raise EListError for an index outside 0 .. Count - 1.
    Line operator[](std::size_t index) const;
    void Delete(std::size_t index);  // later lines move up by one
    void Put(std::size_t index, Line line);
    // Drops every line from `count` on.
    void Truncate(std::size_t count);

    std::vector<Line>::const_iterator begin() const { return lines_.begin(); }
    std::vector<Line>::const_iterator end() const { return lines_.end(); }

private:
    void CheckIndex(std::size_t index) const;

    std::vector<Line> lines_;
};

}  // namespace lotmend
