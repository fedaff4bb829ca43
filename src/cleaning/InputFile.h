#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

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
    // Maps a regular file of at least kSmallestMapped bytes, read only, for as long as this
    // lives. A smaller file is read: mapping and unmapping it costs more than the copy.
    bool Map(std::string_view& bytes) override;
    static constexpr std::size_t kSmallestMapped = std::size_t{1} << 20;
    // Where POSIX lets other programs write the file: whether it was cut short while mapped,
    // or its size or times changed since. Windows keeps writers out while the file is open.
    bool Changed() const override;

private:
    std::filesystem::path path_;
#ifdef _WIN32
    void* handle_ = nullptr;  // HANDLE
#else
    int fd_ = -1;
    int watch_ = -1;               // of the mapping, see MappingGuard_posix.h
    struct stat openedStat_ = {};  // the file as it was opened, and mapped
    std::uintmax_t unread_ = 0;    // bytes of a regular file not read yet
#endif
    bool regular_ = false;
    const char* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
};

}  // namespace lotmend
