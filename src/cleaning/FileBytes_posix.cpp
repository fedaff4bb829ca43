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
    FdCloser closer(fd);

    struct stat info;
    if (::fstat(fd, &info) != 0) FailToOpen(path, errno);
    if (S_ISDIR(info.st_mode)) FailToOpen(path, EISDIR);

    // A regular file is read in one piece of its size; anything else (a pipe, a file
    // still growing) grows the buffer as it goes.
    std::size_t capacity = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    if (capacity == 0) capacity = 1 << 16;
    std::unique_ptr<char[]> data(new char[capacity]);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity) {
            std::unique_ptr<char[]> larger(new char[capacity * 2]);
            std::memcpy(larger.get(), data.get(), size);
            data = std::move(larger);
            capacity *= 2;
        }
        const ssize_t got = ::read(fd, data.get() + size, capacity - size);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            FailToOpen(path, errno);
        }
        size += static_cast<std::size_t>(got);
    }
    return FileBytes(std::move(data), size);
}

}  // namespace lotmend
