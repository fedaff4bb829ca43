#include <windows.h>

#include <string>

#include "FileIdentity.h"

namespace lotmend::run {
namespace {

std::optional<FileIdentity> IdentityOfHandle(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file, &info)) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// Opened for no access: any file may be looked at, also one that another program holds.
HANDLE OpenToLookAt(const std::filesystem::path& path) {
    return ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    const HANDLE file = OpenToLookAt(path);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> identity = IdentityOfHandle(file);
    ::CloseHandle(file);
    return identity;
}

// A console or a pipe has none.
std::optional<FileIdentity> StandardOutputIdentity() {
    return IdentityOfHandle(::GetStdHandle(STD_OUTPUT_HANDLE));
}

PathState StateOf(const std::filesystem::path& path) {
    const HANDLE file = OpenToLookAt(path);
    if (file == INVALID_HANDLE_VALUE) return {};
    PathState state;
    // A device ("nul", "com1") opens as well, and is no disk file.
    const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = ::GetFileInformationByHandle(file, &info);
    state.kind = disk && known && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                     ? PathState::Kind::kRegular
                     : PathState::Kind::kOther;
    if (known)
        state.identity =
            FileIdentity{info.dwVolumeSerialNumber,
                         (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    ::CloseHandle(file);
    return state;
}

std::filesystem::path LongNameOf(const std::filesystem::path& path) {
    const std::wstring& given = path.native();
    // Only a short name has a tilde; any other is left as given ("nul.sim" is no device).
    if (given.find(L'~') == std::wstring::npos) return path;
    DWORD size = ::GetLongPathNameW(given.c_str(), nullptr, 0);
    if (size == 0) return path;
    std::wstring name(size, L'\0');
    size = ::GetLongPathNameW(given.c_str(), name.data(), size);
    if (size == 0 || size >= name.size()) return path;
    name.resize(size);
    return std::filesystem::path(name);
}

}  // namespace lotmend::run
