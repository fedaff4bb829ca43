#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace lotmend {

// The whole content of a file, read into one buffer.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(std::unique_ptr<char[]> data, std::size_t size)
        : data_(std::move(data)), size_(size) {}

    std::string_view View() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

// Reads a whole file; while it is open others may read it. Raises EFOpenError when the
// file cannot be opened or read (missing, a folder, no access).
FileBytes ReadFileBytes(const std::filesystem::path& path);

// Gives one read of up to `room` bytes into `into`: the number read, 0 at the end.
using ReadSome = std::function<std::size_t(char* into, std::size_t room)>;

// Collects everything `read` gives. `expectedSize` (0 when unknown) sizes the first buffer,
// so a regular file is read into one piece of its size; anything else (a pipe, a file
// still growing) grows the buffer as it goes.
FileBytes ReadAllBytes(std::size_t expectedSize, const ReadSome& read);

}  // namespace lotmend
