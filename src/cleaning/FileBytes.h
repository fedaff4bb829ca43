#pragma once

#include <cstddef>
#include <filesystem>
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

}  // namespace lotmend
