#pragma once

#include <cstddef>
#include <vector>

#include "Line.h"

namespace lotmend {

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
    // Later lines move up by one. The engine removes no line by index (the cleaning moves the
    // lines it keeps up in place); this stays as the list's own removal, with its index error.
    void Delete(std::size_t index);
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
