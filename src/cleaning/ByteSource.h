#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace lotmend {

// Where the bytes of an input come from: a file, or memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to `size` bytes; 0 at the end.
    virtual std::size_t Read(char* into, std::size_t size) = 0;
    // The file, for messages; empty for standard input (and memory).
    virtual std::filesystem::path Path() const { return {}; }

    // Offers every byte at once, where the source can (a mapped file): they stay valid for
    // the source's life. False when the bytes must be read.
    virtual bool Map(std::string_view& /*bytes*/) { return false; }
    // Whether the offered bytes were changed by another program since they were offered;
    // they can no longer be trusted then.
    virtual bool Changed() const { return false; }
    // Called after each piece (about a megabyte) of the offered bytes has been looked at, as
    // a Read would have been.
    virtual void Scanned() {}
};

}  // namespace lotmend
