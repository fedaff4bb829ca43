#pragma once

#include <cstddef>

namespace lotmend {

// Where written bytes go: the output file of a run, or memory.
class ByteSink {
public:
    virtual ~ByteSink() = default;

    virtual void Write(const char* data, std::size_t size) = 0;
    // Called once everything has been written: puts the complete output in place.
    virtual void Commit() = 0;
};

}  // namespace lotmend
