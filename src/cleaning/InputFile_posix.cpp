/*
 * Reads the input through a POSIX descriptor that the object owns from constructor to destructor.
 * The constructor stamps the file and sets unread_, which Read counts down to know the end and
 * Rewind sets back. Failures become EFOpenError with the system's text.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "Errors.h"
#include "InputFile.h"
#include "PosixSupport_posix.h"

namespace lotmend {
namespace {

[[noreturn]] void FailToRead(const std::filesystem::path& path, int error) {
    throw EFOpenError(path, std::strerror(error));
}

FileStamp StampOf(const struct stat& info) {
    const auto nanoseconds = [](const timespec& time) {
        return std::int64_t{time.tv_sec} * 1000000000 + time.tv_nsec;
    };
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size), nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

}  // namespace

std::optional<FileStamp> StampOfFileAt(const std::filesystem::path& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return StampOf(info);
}

InputFile::InputFile(const std::filesystem::path& path)
    : path_(path),
      fd_(RetryInterrupted([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); })) {
    if (fd_ < 0) FailToRead(path_, errno);
    struct stat info;
    // A folder opens for reading without complaint, so it is refused here. The error is kept
    // because close may overwrite errno.
    const int error = ::fstat(fd_, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    // The destructor does not run when a constructor throws, so the descriptor is closed by hand.
    if (error != 0) {
        ::close(fd_);
        FailToRead(path_, error);
    }
    regular_ = S_ISREG(info.st_mode);
    opened_ = StampOf(info);
    // A pipe has no known size: the largest count keeps Read going until read returns 0.
    unread_ = regular_ ? static_cast<std::uintmax_t>(info.st_size) : UINTMAX_MAX;
}

InputFile::~InputFile() { ::close(fd_); }

// A regular file is read up to the size it had when opened: the read that would find its end
// costs as much as the others, in a batch of small files.
std::size_t InputFile::Read(char* into, std::size_t size) {
    if (unread_ == 0) return 0;
    const ssize_t got = RetryInterrupted([&] { return ::read(fd_, into, size); });
    if (got < 0) FailToRead(path_, errno);
    // An early end stops further reads. A file that has grown can give more than was left, say 16
    // bytes with 10 unread; min then yields 0 instead of wrapping round.
    unread_ = got == 0 ? 0 : unread_ - std::min<std::uintmax_t>(unread_, got);
    return static_cast<std::size_t>(got);
}

std::uint64_t InputFile::SizeHint() const { return regular_ ? opened_.size : 0; }

void InputFile::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) FailToRead(path_, errno);
    unread_ = opened_.size;
}

}  // namespace lotmend
