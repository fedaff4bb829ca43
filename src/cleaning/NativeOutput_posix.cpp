#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#ifdef __linux__
#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <sys/acl.h>
#endif

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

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

// Makes `call` on a file by its folder's descriptor and its name in it, for a path longer
// than the system's calls take (PATH_MAX) whose folder is not: a temporary file's beside a
// target near that limit. Returns the call's result, or -1 with errno set. Makes only calls
// that are safe in a signal handler.
template <typename Call>
int InFolderOf(const char* path, Call call) noexcept {
    const char* slash = std::strrchr(path, '/');
    const std::size_t length = slash == nullptr ? 0 : static_cast<std::size_t>(slash - path);
    if (slash == nullptr || length >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    char folderPath[PATH_MAX];
    std::memcpy(folderPath, path, length);
    folderPath[length] = '\0';
    const int folder = ::open(length == 0 ? "/" : folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return -1;
    const int result = call(folder, slash + 1);
    const int error = errno;
    ::close(folder);
    errno = error;
    return result;
}

// Refuses to follow a link that the system would not follow (fs.protected_symlinks), whatever
// the machine's setting: in a sticky folder that everyone may write to, a link is followed
// only when it belongs to the user following it or to the folder's owner. Another user may
// have put it there to turn this write onto a file of the one running the program.
void RefusePlantedLink(const fs::path& link, const struct stat& linkInfo) {
    const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
    struct stat folderInfo;
    if (::stat(folder.c_str(), &folderInfo) != 0) Fail(errno);
    const bool shared = (folderInfo.st_mode & S_ISVTX) != 0 && (folderInfo.st_mode & S_IWOTH) != 0;
    if (shared && linkInfo.st_uid != ::geteuid() && linkInfo.st_uid != folderInfo.st_uid)
        throw EInOutError::PlantedLink(link);
}

// Follows symbolic links at the path itself, so that their final target gets replaced. Sets
// `info` to what stands there; returns false when nothing does.
bool FollowLinks(fs::path& path, struct stat& info) {
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) Fail(errno);
            return false;
        }
        if (!S_ISLNK(info.st_mode)) return true;
        RefusePlantedLink(path, info);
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
    if (error == ENAMETOOLONG) return EInOutError::NameTooLong();
    const int code = KnownCode(error);
    return code != 0 ? EInOutError(code) : EInOutError::FromSystem(error, std::strerror(error));
}

OutputTarget InspectOutput(const fs::path& path) {
    OutputTarget target;
    target.given = path;
    target.path = path;
    struct stat existing;
    const bool exists = FollowLinks(target.path, existing);
    // A device or a pipe is written in place through the path given, which the system
    // follows: /dev/stdout leads to a link in /proc that names a pipe by no path.
    struct stat opened;
    if (::stat(path.c_str(), &opened) == 0 && !S_ISREG(opened.st_mode) &&
        !S_ISDIR(opened.st_mode)) {
        target.kind = OutputTarget::Kind::kDevice;
        target.path = path;
        return target;
    }
    if (!exists) {
        target.permissions = NewFileMode();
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
    target.permissions = existing.st_mode & 07777;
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
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0 && errno == ENAMETOOLONG)
        fd = InFolderOf(path.c_str(), [&](int folder, const char* name) {
            return ::openat(folder, name, flags, 0600);
        });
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
// old one kept out. A file system without owners (FAT) refuses the change and keeps what
// the file has, which is no loss.
mode_t CarryOwner(FileHandle file, const OutputTarget& target, AccessNotKept& lost) {
    const auto mode = static_cast<mode_t>(target.permissions);
    const auto owner = static_cast<uid_t>(target.owner);
    const auto group = static_cast<gid_t>(target.group);
    if (::fchown(file, owner, group) == 0) return mode;
    struct stat now;
    if (::fstat(file, &now) == 0 && now.st_uid == owner && now.st_gid == group) return mode;
    lost.owner = now.st_uid != owner;
    lost.narrowed = (mode & (S_ISUID | S_ISGID)) != 0;
    const mode_t withoutSetId = mode & ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (::fchown(file, static_cast<uid_t>(-1), group) == 0) return withoutSetId;
    lost.group = true;
    lost.narrowed = lost.narrowed || (mode & (S_IRWXG | S_IRWXO)) != 0;
    return withoutSetId & ~static_cast<mode_t>(S_IRWXG | S_IRWXO);
}

#ifdef __linux__
// Where the libraries' copies report a failure: the names of the attributes they could not
// copy are among the texts they quote for their messages, beside the two files' paths.
struct CopyErrors {
    error_context context;
    const char* paths[2];
    std::vector<std::string> quoted;  // since the last failure
    std::vector<std::string> failedNames;

    CopyErrors(const char* from, const char* to)
        : context{&Failed, &Quote, &QuoteFree}, paths{from, to} {}

    static void Failed(error_context* context, const char* /*format*/, ...) {
        auto& errors = *reinterpret_cast<CopyErrors*>(context);
        bool named = false;
        for (const std::string& text : errors.quoted) {
            if (text == errors.paths[0] || text == errors.paths[1]) continue;
            errors.failedNames.push_back(text);
            named = true;
        }
        if (!named) errors.failedNames.push_back("*");  // every one, or one unnamed
        errors.quoted.clear();
    }
    static const char* Quote(error_context* context, const char* text) {
        reinterpret_cast<CopyErrors*>(context)->quoted.emplace_back(text);
        return text;
    }
    static void QuoteFree(error_context*, const char*) {}
};
static_assert(std::is_standard_layout_v<CopyErrors>, "read as its error_context");

// Gives the file the old one's access control list and extended attributes with the
// libraries' own copies (libacl, libattr): what the old file had is what the new one has,
// whatever the folder's default list gave the new one when it was made. A file without a
// list of its own gets none. When the file could not keep its group, the list's entry for
// the group would serve another one: the file gets the plain permission bits instead, and the
// group's bits go where a list gave them. The old file is read through a descriptor where it
// may be opened, else by its path, as a file that may be written but not read.
mode_t CarryAccessAndAttributes(FileHandle file, const fs::path& temporary, const fs::path& old,
                                mode_t mode, AccessNotKept& lost) {
    const int oldFile = ::open(old.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const auto copy = [&](auto byDescriptor, auto byPath, CopyErrors& errors) {
        return oldFile >= 0
                   ? byDescriptor(old.c_str(), oldFile, temporary.c_str(), file, &errors.context)
                   : byPath(old.c_str(), temporary.c_str(), &errors.context);
    };
    CopyErrors aclErrors(old.c_str(), temporary.c_str());
    if (lost.group) {
        // The list the new file would take from the folder goes too.
        const acl_t plain = ::acl_from_mode(mode);
        if (plain != nullptr) {
            (void)::acl_set_fd(file, plain);
            ::acl_free(plain);
        }
        if (::acl_extended_file(old.c_str()) == 1) lost.accessList = true;
    } else if (copy(perm_copy_fd, perm_copy_file, aclErrors) != 0) {
        lost.accessList = true;
    }
    CopyErrors attributeErrors(old.c_str(), temporary.c_str());
    // Without a check of their own, the copies leave out the attributes that hold access
    // control lists, copied above.
    const auto attributesByDescriptor = [](const char* from, int fromFile, const char* to,
                                           int toFile, error_context* context) {
        return attr_copy_fd(from, fromFile, to, toFile, nullptr, context);
    };
    const auto attributesByPath = [](const char* from, const char* to, error_context* context) {
        return attr_copy_file(from, to, nullptr, context);
    };
    if (copy(attributesByDescriptor, attributesByPath, attributeErrors) != 0)
        for (const std::string& name : attributeErrors.failedNames)
            lost.attributes += (lost.attributes.empty() ? "" : ", ") + name;
    if (oldFile >= 0) ::close(oldFile);
    if (!lost.accessList) return mode;
    // Without the list the group's bits (then the list's mask, the most any named user or
    // group had) would give the file's group more than it had: they go instead.
    lost.narrowed = lost.narrowed || (mode & S_IRWXG) != 0;
    return mode & ~static_cast<mode_t>(S_IRWXG);
}
#endif

}  // namespace

AccessNotKept CarryOver(FileHandle file, const fs::path& temporary, const OutputTarget& target) {
    if (target.kind != OutputTarget::Kind::kRegular) {
        // File systems without permissions (FAT) refuse it; the output is still good.
        (void)::fchmod(file, static_cast<mode_t>(target.permissions));
        return {};
    }
    AccessNotKept lost;
    // The owner first: changing it may clear the set-user-ID bits and the capabilities.
    mode_t mode = CarryOwner(file, target, lost);
#ifdef __linux__
    mode = CarryAccessAndAttributes(file, temporary, target.path, mode, lost);
#endif
    // Last, so that the bits set here are the file's: with a list, the group's bits are its
    // mask.
    (void)::fchmod(file, mode);
    return lost;
}

std::size_t MostOpenFiles() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
    return static_cast<std::size_t>(limit.rlim_cur);
}

namespace {

int ErrorOf(int result) { return result == 0 ? 0 : errno; }

DiskCalls diskCalls = {
    [](int file) { return ErrorOf(RetryInterrupted([&] { return ::fdatasync(file); })); },
#ifdef __linux__
    [](int file) { return ErrorOf(::syncfs(file)); },
#else
    [](int) { return ENOSYS; },
#endif
    [](const char* from, const char* to) { return ErrorOf(::rename(from, to)); },
};

}  // namespace

DiskCalls& CallsOfDisk() { return diskCalls; }

void Sync(FileHandle file) {
    // EINVAL: a file system that cannot sync; there is nothing more to wait for.
    const int error = diskCalls.syncData(file);
    if (error != 0 && error != EINVAL) Fail(error);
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
    // each file (see tuning::kMostFilesHeld for what that saves). After a failure each file is
    // synced alone, which tells which one failed; so is a file whose system is unknown, and
    // every file where syncfs would not report a failure at all.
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
        if (diskCalls.syncFileSystem(files[first]) != 0) continue;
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

void RemoveFile(const fs::path::value_type* systemPath) noexcept {
    if (::unlink(systemPath) == 0 || errno != ENAMETOOLONG) return;
    (void)InFolderOf(systemPath,
                     [](int folder, const char* name) { return ::unlinkat(folder, name, 0); });
}

void Replace(const fs::path& temporary, const OutputTarget& target) {
    const int error = diskCalls.rename(temporary.c_str(), target.path.c_str());
    if (error == 0) return;
    if (error != ENAMETOOLONG) Fail(error);
    // The temporary file stands beside the target, in the same folder.
    const std::string targetName = target.path.filename().native();
    if (InFolderOf(temporary.c_str(), [&](int folder, const char* name) {
            return ::renameat(folder, name, folder, targetName.c_str());
        }) != 0)
        Fail(errno);
}

std::size_t LongestName(const fs::path& folder) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

}  // namespace lotmend::native
