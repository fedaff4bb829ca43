#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lotmend {

// A line is a byte string without its line break. Lines are views into the buffer that
// holds the file they came from; they are never transcoded and compare byte for byte.
using Line = std::string_view;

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

    // Shrinks every run of equal adjacent lines to its first line, in one linear pass.
    void DeleteAdjacentRepeats();

    std::vector<Line>::const_iterator begin() const { return lines_.begin(); }
    std::vector<Line>::const_iterator end() const { return lines_.end(); }

private:
    void CheckIndex(std::size_t index) const;

    std::vector<Line> lines_;
};

}  // namespace lotmend
