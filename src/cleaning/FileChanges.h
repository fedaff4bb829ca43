#pragma once

#include <cstddef>

#include "LineSource.h"

namespace lotmend {

// What cleaning changes in a file's bytes.
struct FileChanges {
    std::size_t removedLines = 0;
    bool breaks = false;  // a line break becomes CR LF, or the last line gets one
    bool cutAtNul = false;

    bool Any() const { return removedLines > 0 || breaks || cutAtNul; }
};

// Every line of a cleaned file ends in CR LF, and every other byte up to a NUL is kept; so a
// file keeps its bytes exactly when no line is removed, it has no NUL, and it has as many
// CR LF breaks as lines.
inline FileChanges ChangesOf(const TextShape& shape, std::size_t lines, std::size_t removedLines) {
    return {removedLines, shape.crLfBreaks != lines, shape.cutAtNul};
}

}  // namespace lotmend
