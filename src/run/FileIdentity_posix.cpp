/*
 * Asks the system afresh on each call and keeps nothing, so a state taken earlier can be compared
 * with a later one.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "FileIdentity.h"

namespace lotmend::run {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat info;
    // stat follows symbolic links: a link gives its target's identity, a dangling one nothing.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> StandardOutputIdentity() {
    struct stat info;
    if (::fstat(STDOUT_FILENO, &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

PathState StateOf(const std::filesystem::path& path) {
    struct stat info;
    // Any failure, a folder that may not be searched included, reads as kNothing.
    if (::stat(path.c_str(), &info) != 0) return {};
    return {S_ISREG(info.st_mode) ? PathState::Kind::kRegular : PathState::Kind::kOther,
            FileIdentity{info.st_dev, info.st_ino}};
}

std::filesystem::path LongNameOf(const std::filesystem::path& path) { return path; }

}  // namespace lotmend::run
