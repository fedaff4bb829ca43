#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (error != 0) {
        ::close(fd_);
        FailToRead(path_, error);
    }
    regular_ = S_ISREG(info.st_mode);
}

InputFile::~InputFile() {
    if (mapped_) ::munmap(const_cast<char*>(mapped_), mappedSize_);
    ::close(fd_);
}

std::size_t InputFile::Read(char* into, std::size_t size) {
    const ssize_t got = RetryInterrupted([&] { return ::read(fd_, into, size); });
    if (got < 0) FailToRead(path_, errno);
    return static_cast<std::size_t>(got);
}

void InputFile::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) FailToRead(path_, errno);
}

bool InputFile::Map(std::string_view& bytes) {
    struct stat info;
    if (!regular_ || ::fstat(fd_, &info) != 0 || info.st_size <= 0 ||
        static_cast<std::uintmax_t>(info.st_size) > SIZE_MAX)
        return false;
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (at == MAP_FAILED) return false;  // read instead
    mapped_ = static_cast<const char*>(at);
    mappedSize_ = size;
    bytes = std::string_view(mapped_, mappedSize_);
    return true;
}

}  // namespace lotmend
