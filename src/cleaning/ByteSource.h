#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace lotmend {

// Where the bytes of an input come from: a file, a pipe, or memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to `size` bytes; 0 at the end.
    virtual std::size_t Read(char* into, std::size_t size) = 0;
    // The file, for messages; empty for standard input (and memory).
    virtual std::filesystem::path Path() const { return {}; }

    // How many bytes there are, where it is known before they are read (a file); 0 where not.
    virtual std::uint64_t SizeHint() const { return 0; }
    // Whether the bytes can be read a second time from the start (a file can, a pipe cannot).
    virtual bool CanRewind() const { return false; }
    // Goes back to the first byte; only where CanRewind.
    virtual void Rewind() {}
    // Whether another program changed the input since it was opened: then what was read of it
    // can no longer be trusted.
    virtual bool Changed() const { return false; }
    // A check that still works once the input is closed: it raises EInputChanged when what
    // stands at the input's path is no longer the file read as it was read (another program
    // wrote it, or moved another file there). Empty where there is nothing to check.
    virtual std::function<void()> ChangeCheck() const { return {}; }
};

}  // namespace lotmend
