#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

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
    openedStat_ = info;
    unread_ = regular_ ? static_cast<std::uintmax_t>(info.st_size) : UINTMAX_MAX;
}

InputFile::~InputFile() {
    if (entering_.joinable()) entering_.join();
    if (mapped_) {
        UnwatchMapping(watch_);
        ::munmap(const_cast<char*>(mapped_), mappedSize_);
    }
    ::close(fd_);
}

// A regular file is read up to the size it had when opened: the read that would find its end
// costs as much as the others, in a batch of small files.
std::size_t InputFile::Read(char* into, std::size_t size) {
    if (unread_ == 0) return 0;
    const ssize_t got = RetryInterrupted([&] { return ::read(fd_, into, size); });
    if (got < 0) FailToRead(path_, errno);
    unread_ = got == 0 ? 0 : unread_ - std::min<std::uintmax_t>(unread_, got);
    return static_cast<std::size_t>(got);
}

bool InputFile::Map(std::string_view& bytes) {
    const struct stat& info = openedStat_;
    if (!regular_ || info.st_size < static_cast<off_t>(kSmallestMapped) ||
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
    mapped_ = static_cast<const char*>(at);
    mappedSize_ = size;
    bytes = std::string_view(mapped_, mappedSize_);
    EnterSecondHalf();
    return true;
}

// A mapping's pages are entered one at a time as they are first read, which costs more than
// the reading: on a large file a second thread enters the second half's pages while the
// first reading (the line count) goes through the first half. A file cut short meanwhile
// only makes the call fail.
void InputFile::EnterSecondHalf() {
#ifdef MADV_POPULATE_READ
    constexpr std::size_t kSmallestHalved = std::size_t{16} << 20;
    if (mappedSize_ < kSmallestHalved) return;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t half = mappedSize_ / 2 / page * page;
    char* from = const_cast<char*>(mapped_) + half;
    const std::size_t size = mappedSize_ - half;
    // The thread starts with every signal blocked: those that end the process are handled
    // where a temporary file's creation can hold them back.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
        entering_ = std::thread([from, size] { (void)::madvise(from, size, MADV_POPULATE_READ); });
    } catch (const std::system_error&) {
        // No thread: the pages are entered as they are read.
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
#endif
}

bool InputFile::Changed() const {
    if (!mapped_) return false;
    if (MappingFaulted(watch_)) return true;
    struct stat now;
    if (::fstat(fd_, &now) != 0) return true;
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return now.st_size != openedStat_.st_size || !same(now.st_mtim, openedStat_.st_mtim) ||
           !same(now.st_ctim, openedStat_.st_ctim);
}

}  // namespace lotmend
