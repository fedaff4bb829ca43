#pragma once

#include <cstddef>
#include <memory>

namespace lotmend {

// Where written bytes go: the output file of a run, or memory.
class ByteSink {
public:
    virtual ~ByteSink() = default;

    virtual void Write(const char* data, std::size_t size) = 0;
    // Writes a writer's buffer. A sink that writes later keeps the buffer, and puts another
    // of the same size in its place.
    virtual void WriteBuffer(std::unique_ptr<char[]>& buffer, std::size_t size) {
        Write(buffer.get(), size);
    }
    // Called once everything has been written: puts the complete output in place.
    virtual void Commit() = 0;
    // Whether every byte written is thrown away (a check that only tells whether cleaning
    // changes a file): then no line is written at all.
    virtual bool Discards() const { return false; }
};

}  // namespace lotmend
