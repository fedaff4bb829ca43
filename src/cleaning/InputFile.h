#pragma once

#include <cstddef>
#include <filesystem>

namespace lotmend {

// The input file, open for reading; others may read it too. Every failure raises
// EFOpenError naming the file.
class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // True for a file that can be read again from the start (not a pipe or device).
    bool IsRegular() const { return regular_; }
    // Reads up to `size` bytes; 0 at the end of the file.
    std::size_t Read(char* into, std::size_t size);
    void Rewind();

private:
    std::filesystem::path path_;
#ifdef _WIN32
    void* handle_ = nullptr;  // HANDLE
#else
    int fd_ = -1;
#endif
    bool regular_ = false;
};

}  // namespace lotmend
