#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "ByteSource.h"

namespace lotmend {

// The input file, open for reading; others may read it too. Every failure raises
// EFOpenError naming the file.
class InputFile final : public ByteSource {
public:
    explicit InputFile(const std::filesystem::path& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::size_t Read(char* into, std::size_t size) override;
    std::filesystem::path Path() const override { return path_; }
    std::uint64_t SizeHint() const override;
    bool CanRewind() const override { return regular_; }
    void Rewind() override;
    // Where POSIX lets other programs write the file: whether its size or times changed since
    // it was opened. Windows keeps writers out while the file is open.
    bool Changed() const override;

private:
    std::filesystem::path path_;
#ifdef _WIN32
    void* handle_ = nullptr;  // HANDLE
#else
    int fd_ = -1;
    struct stat openedStat_ = {};  // the file as it was opened
    std::uintmax_t unread_ = 0;    // bytes of a regular file not read yet
#endif
    bool regular_ = false;
};

}  // namespace lotmend
