#pragma once

#include <cstddef>
#include <filesystem>

namespace lotmend {

// Where the bytes of an input come from: a file, or memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // True when the bytes can be read again from the start (not a pipe or device).
    virtual bool IsRewindable() const = 0;
    // Reads up to `size` bytes; 0 at the end.
    virtual std::size_t Read(char* into, std::size_t size) = 0;
    virtual void Rewind() = 0;
    // The file, for messages; empty for standard input (and memory).
    virtual std::filesystem::path Path() const { return {}; }
};

}  // namespace lotmend
