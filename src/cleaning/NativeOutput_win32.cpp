#include "NativeOutput.h"
#include "Win32Support_win32.h"

namespace fs = std::filesystem;

namespace lotmend::native {
namespace {

// The codes users know from the output errors, for the system errors that mean the same;
// 0 for any other.
int KnownCode(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return EInOutError::kFileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_INVALID_DRIVE:
        case ERROR_DIRECTORY:
            return EInOutError::kInvalidFileName;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EInOutError::kTooManyOpenFiles;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return EInOutError::kAccessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return EInOutError::kDiskFull;
        case ERROR_WRITE_FAULT:
            return EInOutError::kWriteFault;
        default:
            return 0;
    }
}

[[noreturn]] void Fail(DWORD error) { throw InOutErrorFor(static_cast<int>(error)); }

// A failure to replace the target, which is most often another program (a CAD program, a
// spreadsheet) holding it open: then the message names the file.
[[noreturn]] void FailToReplace(const OutputTarget& target, DWORD error) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        throw EInOutError::HeldOpen(static_cast<int>(error), error == ERROR_LOCK_VIOLATION,
                                    target.given);
    Fail(error);
}

// The attributes a replacement takes over. Read-only is not among them: such a file is
// refused.
constexpr DWORD kCarriedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Text that `fill(buffer, size)` writes, which returns its length, the size it needs when
// the buffer is too small, or 0 on failure; empty on failure.
template <typename Fill>
std::wstring FilledText(Fill fill) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
        if (length < text.size()) return text.substr(0, length);
        text.resize(length);
    }
}

// The file an open handle stands for, past any symbolic links, as Linux replaces a link's
// target; the path as given where the system cannot tell.
fs::path FinalPath(HANDLE file, const fs::path& path) {
    const std::wstring final = FilledText([&](wchar_t* buffer, DWORD size) {
        return ::GetFinalPathNameByHandleW(file, buffer, size, 0);
    });
    return final.empty() ? path : fs::path(final);
}

// The absolute form with backslashes: Wine's ReplaceFileW puts a file of its own beside
// the target and cannot find the folder of a relative path or one with "/".
std::wstring FullSystemPath(const fs::path& path) {
    const std::wstring given = SystemPath(path);
    if (given.rfind(LR"(\\?\)", 0) == 0) return given;  // absolute already
    const std::wstring full = FilledText([&](wchar_t* buffer, DWORD size) {
        return ::GetFullPathNameW(given.c_str(), size, buffer, nullptr);
    });
    if (full.empty()) Fail(::GetLastError());
    return full;
}

}  // namespace

EInOutError InOutErrorFor(int error) {
    const int code = KnownCode(static_cast<DWORD>(error));
    return code != 0 ? EInOutError(code)
                     : EInOutError::FromSystem(error, SystemErrorText(static_cast<DWORD>(error)));
}

OutputTarget InspectOutput(const fs::path& path) {
    OutputTarget target;
    target.path = path;
    target.given = path;
    // Looks at what stands at the path without asking for any access, so that the input,
    // which may be this very file and still open, does not stand in the way.
    UniqueHandle existing(::CreateFileW(SystemPath(path).c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (existing.get() == INVALID_HANDLE_VALUE) {
        existing.release();
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) Fail(error);  // a folder: access denied
        return target;
    }
    if (::GetFileType(existing.get()) != FILE_TYPE_DISK) {  // NUL, CON, a pipe
        target.kind = OutputTarget::Kind::kDevice;
        return target;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(existing.get(), &info)) Fail(::GetLastError());
    // Refused before any work. Windows refuses to open a read-only file for writing anyway;
    // Wine lets root do so.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) Fail(ERROR_ACCESS_DENIED);
    target.kind = OutputTarget::Kind::kRegular;
    target.path = FinalPath(existing.get(), path);
    target.mode = info.dwFileAttributes & kCarriedAttributes;
    return target;
}

FileHandle OpenInPlace(const fs::path& path) {
    const HANDLE device = ::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) Fail(::GetLastError());
    return device;
}

FileHandle CreatePrivateFile(const fs::path& path) {
    // No one else may open it while it is written; it may be deleted while open, which is
    // how a console event removes it.
    const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) Fail(error);
    return kNoFile;
}

void FailNamesTaken() { Fail(ERROR_FILE_EXISTS); }

void WriteAll(FileHandle file, const char* data, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = size < (1u << 30) ? static_cast<DWORD>(size) : (1u << 30);
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr)) Fail(::GetLastError());
        data += written;
        size -= written;
    }
}

void CarryOver(FileHandle file, const OutputTarget& target) {
    if (target.kind != OutputTarget::Kind::kRegular) return;
    // ReplaceFileW carries the attributes over too, but Wine's does not. NORMAL stands for
    // none: 0 would leave them as they are.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = target.mode != 0 ? target.mode : FILE_ATTRIBUTE_NORMAL;
    if (!::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic))
        Fail(::GetLastError());
}

// Handles have no limit that a batch comes near.
std::size_t MostOpenFiles() { return 1024; }

void Sync(FileHandle file) {
    if (!::FlushFileBuffers(file)) Fail(::GetLastError());
}

// Windows has no one sync for many files: a group's files are flushed one after the other.
std::vector<bool> SyncTogether(const std::vector<FileHandle>& files) {
    return std::vector<bool>(files.size(), false);
}

void Close(FileHandle file) {
    if (!::CloseHandle(file)) Fail(::GetLastError());
}

void CloseQuietly(FileHandle file) noexcept { ::CloseHandle(file); }

fs::path::string_type SystemPathText(const fs::path& path) { return SystemPath(path); }

void RemoveFile(const fs::path::value_type* systemPath) noexcept { ::DeleteFileW(systemPath); }

void Replace(const fs::path& temporary, const OutputTarget& target) {
    const std::wstring from = FullSystemPath(temporary);
    const std::wstring to = FullSystemPath(target.path);
    if (target.kind == OutputTarget::Kind::kNew) {
        if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
            FailToReplace(target, ::GetLastError());
        return;
    }
    // Makes sure the old file may be replaced first: when another program holds it open,
    // Wine's ReplaceFileW fails only after creating a file of its own, and leaves it.
    const HANDLE probe =
        ::CreateFileW(to.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) FailToReplace(target, ::GetLastError());
    ::CloseHandle(probe);
    // Keeps the old file's attributes and security settings.
    if (!::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr))
        FailToReplace(target, ::GetLastError());
}

// NTFS, FAT's long names, exFAT and ReFS alike.
std::size_t LongestName(const fs::path&) { return 255; }

}  // namespace lotmend::native
