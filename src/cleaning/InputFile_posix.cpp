#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "Errors.h"
#include "InputFile.h"
#include "MappingGuard_posix.h"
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
    if (error != 0) {
        ::close(fd_);
        FailToRead(path_, error);
    }
    regular_ = S_ISREG(info.st_mode);
}

InputFile::~InputFile() {
    if (mapped_) {
        UnwatchMapping(watch_);
        ::munmap(const_cast<char*>(mapped_), mappedSize_);
    }
    ::close(fd_);
}

std::size_t InputFile::Read(char* into, std::size_t size) {
    const ssize_t got = RetryInterrupted([&] { return ::read(fd_, into, size); });
    if (got < 0) FailToRead(path_, errno);
    return static_cast<std::size_t>(got);
}

bool InputFile::Map(std::string_view& bytes) {
    struct stat info;
    if (!regular_ || ::fstat(fd_, &info) != 0 ||
        info.st_size < static_cast<off_t>(kSmallestMapped) ||
        static_cast<std::uintmax_t>(info.st_size) > SIZE_MAX)
        return false;
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (at == MAP_FAILED) return false;  // read instead
    watch_ = WatchMapping(at, size);
    if (watch_ < 0) {
        ::munmap(at, size);
        return false;
    }
    mappedStat_ = info;
    mapped_ = static_cast<const char*>(at);
    mappedSize_ = size;
    bytes = std::string_view(mapped_, mappedSize_);
    return true;
}

bool InputFile::Changed() const {
    if (!mapped_) return false;
    if (MappingFaulted(watch_)) return true;
    struct stat now;
    if (::fstat(fd_, &now) != 0) return true;
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return now.st_size != mappedStat_.st_size || !same(now.st_mtim, mappedStat_.st_mtim) ||
           !same(now.st_ctim, mappedStat_.st_ctim);
}

}  // namespace lotmend
