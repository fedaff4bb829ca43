#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace lotmend::presentation {

// Log lines kept back and handed on in large pieces: a call per line of a log of millions
// cost more than cleaning the line's parcel.
class LogBatch {
public:
    // What separates the lines of a piece: `line` between two lines, `block` instead before
    // every linesPerBlock-th line of a piece (0: never). A piece has no break at its end.
    struct Breaks {
        std::string_view line = "\n";
        std::string_view block = "\n";
        int linesPerBlock = 0;
    };
    using HandOn = std::function<void(std::string_view piece)>;

    // Pieces are handed on when a line would make them longer than `capacity` bytes, and on
    // Flush. The buffer is taken once, at its full size.
    LogBatch(std::size_t capacity, Breaks breaks, HandOn handOn);

    void Add(std::string_view line);
    // Hands on whatever is pending.
    void Flush();
    // Forgets whatever is pending.
    void Clear();

private:
    std::size_t capacity_;
    Breaks breaks_;
    HandOn handOn_;
    std::string pending_;
    int pendingLines_ = 0;
};

}  // namespace lotmend::presentation
