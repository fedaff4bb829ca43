#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Errors.h"
#include "OutputFile.h"

namespace fs = std::filesystem;

namespace lotmend {
namespace {

// The error codes users know from the output errors, for the errno values that mean the
// same; any other errno is shown by number.
int InOutErrorCode(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
            return EInOutError::kInvalidFileName;
        case EMFILE:
        case ENFILE:
            return EInOutError::kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return EInOutError::kAccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return EInOutError::kDiskFull;
        // Shown by number they would read as other codes' texts (5, 100, 101).
        case EIO:
        case ENETDOWN:
        case ENETUNREACH:
            return EInOutError::kWriteFault;
        default:
            return error;
    }
}

[[noreturn]] void Fail(int error) { throw EInOutError(InOutErrorCode(error)); }

// Follows symbolic links at the path itself, so that their final target gets replaced.
fs::path FollowLinks(fs::path path) {
    for (int hops = 0;; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        if (hops == 40) Fail(ELOOP);
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) Fail(error.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
}

// Creates a new, empty file beside the target, readable and writable as the umask allows.
int CreateTemporaryBeside(const fs::path& target, fs::path& created) {
    for (int attempt = 0;; ++attempt) {
        const fs::path candidate = TemporaryPathBeside(target);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        if (errno != EEXIST || attempt == 100) Fail(errno);
    }
}

}  // namespace

OutputFile::OutputFile(const fs::path& path) {
    if (path.empty()) throw EInOutError(EInOutError::kInvalidFileName);
    target_ = FollowLinks(path);

    struct stat existing;
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) Fail(errno);
    if (exists && S_ISDIR(existing.st_mode)) Fail(EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) Fail(errno);
        return;
    }
    if (exists) {
        // Refuse what a plain overwrite would refuse (a read-only file), before any work.
        const int probe = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0) Fail(errno);
        ::close(probe);
    }
    fd_ = CreateTemporaryBeside(target_, temporary_);
    if (exists) {
        // The replacement keeps the old file's permissions and, where allowed, its owner.
        // File systems without them (FAT) refuse; the output is still good.
        (void)::fchown(fd_, existing.st_uid, existing.st_gid);
        (void)::fchmod(fd_, existing.st_mode & 07777);
    }
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void OutputFile::Commit() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        Discard();
        Fail(error);
    }
    if (temporary_.empty()) return;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        Discard();
        Fail(error);
    }
    temporary_.clear();
}

void OutputFile::Discard() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace lotmend
