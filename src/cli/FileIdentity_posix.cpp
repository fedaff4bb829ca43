/*
 * Takes a file's identity from stat, which follows links, or for standard output from fstat on its
 * descriptor; a failed call gives nothing.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "FileIdentity.h"

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> StandardOutputIdentity() {
    struct stat info;
    if (::fstat(STDOUT_FILENO, &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}
