/*
 * Index-checked access to the lines; only views move, the text they point into stays untouched.
 */
#include "LineList.h"

#include <cstdint>

#include "Errors.h"

namespace lotmend {

void TStringList::CheckIndex(std::size_t index) const {
    // An index computed as 0 - 1 wraps to the largest value, fails here and is reported as -1.
    if (index >= lines_.size()) throw EListError(static_cast<std::int64_t>(index));
}

Line TStringList::operator[](std::size_t index) const {
    CheckIndex(index);
    return lines_[index];
}

void TStringList::Delete(std::size_t index) {
    CheckIndex(index);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TStringList::Put(std::size_t index, Line line) {
    CheckIndex(index);
    lines_[index] = line;
}

void TStringList::Truncate(std::size_t count) {
    // Without this test a larger count would append empty lines.
    if (count < lines_.size()) lines_.resize(count);
}

}  // namespace lotmend
