#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "NativeOutput.h"
#include "PosixSupport_posix.h"

namespace fs = std::filesystem;

namespace lotmend::native {
namespace {

// The codes users know from the output errors, for the errno values that mean the same;
// 0 for any other.
int KnownCode(int error) {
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
        // A device or network that failed a write.
        case EIO:
        case ENETDOWN:
        case ENETUNREACH:
            return EInOutError::kWriteFault;
        default:
            return 0;
    }
}

[[noreturn]] void Fail(int error) { throw InOutErrorFor(error); }

// Follows symbolic links at the path itself, so that their final target gets replaced. Sets
// `info` to what stands there; returns false when nothing does.
bool FollowLinks(fs::path& path, struct stat& info) {
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) Fail(errno);
            return false;
        }
        if (!S_ISLNK(info.st_mode)) return true;
        if (hops == 40) Fail(ELOOP);
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) Fail(error.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
}

// The permission bits that open(..., 0666) gives a new file: those the umask leaves.
unsigned long NewFileMode() {
    // Read rather than set and set back, which would change it for every thread meanwhile.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0) return 0666 & ~std::stoul(line.substr(6), nullptr, 8);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

EInOutError InOutErrorFor(int error) {
    const int code = KnownCode(error);
    return code != 0 ? EInOutError(code) : EInOutError::FromSystem(error, std::strerror(error));
}

OutputTarget InspectOutput(const fs::path& path) {
    OutputTarget target;
    target.given = path;
    target.path = path;
    struct stat existing;
    if (!FollowLinks(target.path, existing)) {
        target.mode = NewFileMode();
        return target;
    }
    if (S_ISDIR(existing.st_mode)) Fail(EISDIR);
    if (!S_ISREG(existing.st_mode)) {
        target.kind = OutputTarget::Kind::kDevice;
        return target;
    }
    // Refuse what a plain overwrite would refuse (a read-only file), before any work.
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno);
    target.kind = OutputTarget::Kind::kRegular;
    target.mode = existing.st_mode & 07777;
    target.owner = existing.st_uid;
    target.group = existing.st_gid;
    return target;
}

FileHandle OpenInPlace(const fs::path& path) {
    const int fd =
        RetryInterrupted([&] { return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC); });
    if (fd < 0) Fail(errno);
    return fd;
}

FileHandle CreatePrivateFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) Fail(errno);
    return fd;
}

void FailNamesTaken() { Fail(EEXIST); }

void WriteAll(FileHandle file, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = RetryInterrupted([&] { return ::write(file, data, size); });
        if (written < 0) Fail(errno);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

namespace {

// Gives the file the old one's owner and group, and returns the permissions it may then
// take over. Where the owner cannot be given (another user's file in a shared folder), the
// group may still be; the set-ID bits would now act for another user and go. Without the
// group, the group's and others' bits go too: they would open the file to people that the
// old one kept out.
mode_t CarryOwner(FileHandle file, const OutputTarget& target) {
    const auto mode = static_cast<mode_t>(target.mode);
    if (target.kind != OutputTarget::Kind::kRegular) return mode;
    const auto group = static_cast<gid_t>(target.group);
    if (::fchown(file, static_cast<uid_t>(target.owner), group) == 0) return mode;
    const mode_t withoutSetId = mode & ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (::fchown(file, static_cast<uid_t>(-1), group) == 0) return withoutSetId;
    return withoutSetId & ~static_cast<mode_t>(S_IRWXG | S_IRWXO);
}

}  // namespace

void CarryOver(FileHandle file, const OutputTarget& target) {
    // File systems without owners or permissions (FAT) refuse both; the output is still
    // good. The owner first: changing it may clear the set-user-ID bits.
    (void)::fchmod(file, CarryOwner(file, target));
}

std::size_t MostOpenFiles() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
    return static_cast<std::size_t>(limit.rlim_cur);
}

void Sync(FileHandle file) {
    // EINVAL: a file system that cannot sync; there is nothing more to wait for.
    if (RetryInterrupted([&] { return ::fdatasync(file); }) != 0 && errno != EINVAL) Fail(errno);
}

#ifdef __linux__
namespace {

// Whether syncfs reports a failure to write back a file of the file system since the
// descriptor it is given was opened: from Linux 5.8 on. Before, it says nothing of them.
bool SyncfsReportsWriteBackErrors() {
    static const bool reports = [] {
        struct utsname system;
        int major = 0;
        int minor = 0;
        if (::uname(&system) != 0 || std::sscanf(system.release, "%d.%d", &major, &minor) != 2)
            return false;
        return major > 5 || (major == 5 && minor >= 8);
    }();
    return reports;
}

}  // namespace
#endif

std::vector<bool> SyncTogether(const std::vector<FileHandle>& files) {
    std::vector<bool> synced(files.size(), false);
#ifdef __linux__
    // One journal commit and one cache flush per file system, where fdatasync makes them for
    // each file: 10,000 files of 20 KiB on this project's test disk took 2.5 times as long
    // synced one by one. After a failure each file is synced alone, which tells which one
    // failed; so is a file whose system is unknown, and every file where syncfs would not
    // report a failure at all.
    if (!SyncfsReportsWriteBackErrors()) return synced;
    std::vector<std::optional<dev_t>> devices;
    for (const FileHandle file : files) {
        struct stat info;
        devices.push_back(::fstat(file, &info) == 0 ? std::optional<dev_t>(info.st_dev)
                                                    : std::nullopt);
    }
    for (std::size_t first = 0; first < files.size(); ++first) {
        if (!devices[first] || synced[first]) continue;
        // The earliest opened file of its file system: the failures since it was opened
        // cover every other one of the group there.
        if (::syncfs(files[first]) != 0) continue;
        for (std::size_t i = first; i < files.size(); ++i)
            if (devices[i] == devices[first]) synced[i] = true;
    }
#endif
    return synced;
}

void Close(FileHandle file) {
    // Linux releases the descriptor even when close reports EINTR: closing again could close
    // another file's.
    if (::close(file) != 0 && errno != EINTR) Fail(errno);
}

void CloseQuietly(FileHandle file) noexcept { ::close(file); }

fs::path::string_type SystemPathText(const fs::path& path) { return path.native(); }

void RemoveFile(const fs::path::value_type* systemPath) noexcept { ::unlink(systemPath); }

void Replace(const fs::path& temporary, const OutputTarget& target) {
    if (::rename(temporary.c_str(), target.path.c_str()) != 0) Fail(errno);
}

}  // namespace lotmend::native
