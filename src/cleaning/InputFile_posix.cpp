/*
 * Reads the input through one descriptor and holds it to the state taken at opening. That snapshot
 * gives the size hint, the number of bytes to read before and after a rewind, and the values a
 * later check for changes compares against.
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

}  // namespace

InputFile::InputFile(const std::filesystem::path& path)
    : path_(path),
      fd_(RetryInterrupted([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); })) {
    if (fd_ < 0) FailToRead(path_, errno);
    struct stat info;
    const int error = ::fstat(fd_, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    // A constructor that throws runs no destructor, so the descriptor is closed by hand; the error
    // was saved first because close may overwrite errno.
    if (error != 0) {
        ::close(fd_);
        FailToRead(path_, error);
    }
    regular_ = S_ISREG(info.st_mode);
    openedStat_ = info;
    // Anything but a regular file has no known length, so only a read of 0 ends it.
    unread_ = regular_ ? static_cast<std::uintmax_t>(info.st_size) : UINTMAX_MAX;
}

InputFile::~InputFile() { ::close(fd_); }

// A regular file is read up to the size it had when opened: the read that would find its end
// costs as much as the others, in a batch of small files.
std::size_t InputFile::Read(char* into, std::size_t size) {
    if (unread_ == 0) return 0;
    const ssize_t got = RetryInterrupted([&] { return ::read(fd_, into, size); });
    if (got < 0) FailToRead(path_, errno);
    // The minimum keeps the count from wrapping when the file has grown: with 10 left and 16 read
    // it becomes 0. A file cut short ends at the first empty read.
    unread_ = got == 0 ? 0 : unread_ - std::min<std::uintmax_t>(unread_, got);
    return static_cast<std::size_t>(got);
}

std::uint64_t InputFile::SizeHint() const {
    return regular_ ? static_cast<std::uint64_t>(openedStat_.st_size) : 0;
}

void InputFile::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) FailToRead(path_, errno);
    unread_ = static_cast<std::uintmax_t>(openedStat_.st_size);
}

bool InputFile::Changed() const {
    if (!regular_) return false;
    struct stat now;
    // A file that can no longer be examined counts as changed.
    if (::fstat(fd_, &now) != 0) return true;
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    // The status time also catches a write whose modification time was set back.
    return now.st_size != openedStat_.st_size || !same(now.st_mtim, openedStat_.st_mtim) ||
           !same(now.st_ctim, openedStat_.st_ctim);
}

}  // namespace lotmend
