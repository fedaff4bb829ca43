#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "ByteSource.h"

namespace lotmend {

// What tells a file as it was opened from the same file written since, or from another file
// put at its path: where it lives, its size and its modification and change times.
struct FileStamp {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;

    bool operator==(const FileStamp& other) const {
        return volume == other.volume && index == other.index && size == other.size &&
               modified == other.modified && changed == other.changed;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file that stands at the path, past symbolic links; none where nothing can
// be looked at there.
std::optional<FileStamp> StampOfFileAt(const std::filesystem::path& path);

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
    // Whether the file at the path is no longer the one opened as it was then: written since
    // (POSIX lets others write it while it is open), or another file moved there (an
    // editor's save).
    bool Changed() const override;
    std::function<void()> ChangeCheck() const override;

private:
    std::filesystem::path path_;
    FileStamp opened_;  // regular files only
#ifdef _WIN32
    void* handle_ = nullptr;  // HANDLE
#else
    int fd_ = -1;
    std::uintmax_t unread_ = 0;  // bytes of a regular file not read yet
#endif
    bool regular_ = false;
};

}  // namespace lotmend
