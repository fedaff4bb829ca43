/*
 * Reads a whole file through one descriptor, whose kind and size set the first buffer before
 * ReadAllBytes pulls the bytes in through a lambda. System calls that fail end in EFOpenError.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Errors.h"
#include "FileBytes.h"

namespace lotmend {
namespace {

class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() { ::close(fd_); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int fd_;
};

[[noreturn]] void FailToOpen(const std::filesystem::path& path, int error) {
    throw EFOpenError(path, std::strerror(error));
}

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) FailToOpen(path, errno);
    // From here on the descriptor is closed on every way out, a throw included.
    FdCloser closer(fd);

    struct stat info;
    if (::fstat(fd, &info) != 0) FailToOpen(path, errno);
    // Opening a folder for reading succeeds, so it is refused here.
    if (S_ISDIR(info.st_mode)) FailToOpen(path, EISDIR);

    const std::size_t expectedSize =
        S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    return ReadAllBytes(expectedSize, [&](char* into, std::size_t room) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(fd, into, room);
            if (got >= 0) return static_cast<std::size_t>(got);
            // A signal that arrives before any byte was read is no failure; the read is repeated.
            if (errno != EINTR) FailToOpen(path, errno);
        }
    });
}

}  // namespace lotmend
