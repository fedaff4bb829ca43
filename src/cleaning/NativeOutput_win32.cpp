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

// The file an open handle stands for, past any symbolic links, as Linux replaces a link's
// target; the path as given where the system cannot tell.
fs::path FinalPath(HANDLE file, const fs::path& path) {
    const std::wstring final = FilledText([&](wchar_t* buffer, DWORD size) {
        return ::GetFinalPathNameByHandleW(file, buffer, size, 0);
    });
    return final.empty() ? path : fs::path(final);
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
    if (NameMisreadByWindows(path)) Fail(ERROR_INVALID_NAME);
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
    target.attributes = info.dwFileAttributes & kCarriedAttributes;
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

AccessNotKept CarryOver(FileHandle file, const fs::path& /*temporary*/,
                        const OutputTarget& target) {
    if (target.kind != OutputTarget::Kind::kRegular) return {};
    // ReplaceFileW carries the attributes over too, but Wine's does not. NORMAL stands for
    // none: 0 would leave them as they are.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = target.attributes != 0 ? target.attributes : FILE_ATTRIBUTE_NORMAL;
    if (!::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic))
        Fail(::GetLastError());
    return {};
}

// Handles have no limit that a batch comes near.
std::size_t MostOpenFiles() { return 1024; }

namespace {

DiskCalls diskCalls = {
    [](HANDLE file) { return ::FlushFileBuffers(file) ? 0 : static_cast<int>(::GetLastError()); }};

}  // namespace

DiskCalls& CallsOfDisk() { return diskCalls; }

void Sync(FileHandle file) {
    if (const int error = diskCalls.syncData(file)) Fail(static_cast<DWORD>(error));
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

namespace {

DWORD SystemReplace(const wchar_t* target, const wchar_t* replacement, const wchar_t* backup) {
    // Makes sure the old file may be replaced first: when another program holds it open,
    // Wine's ReplaceFileW fails only after creating a file of its own, and leaves it.
    const HANDLE probe =
        ::CreateFileW(target, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return ::GetLastError();
    ::CloseHandle(probe);
    // Keeps the old file's attributes and security settings.
    if (!::ReplaceFileW(target, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr))
        return ::GetLastError();
    return ERROR_SUCCESS;
}

DWORD SystemMove(const wchar_t* from, const wchar_t* to, bool replaceExisting) {
    if (!::MoveFileExW(from, to, replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0))
        return ::GetLastError();
    return ERROR_SUCCESS;
}

void SystemPause() { ::Sleep(200); }

ReplaceCalls calls = {SystemReplace, SystemMove, SystemPause};

// Antivirus programs and the search indexer open new files for a moment: a replace that
// meets them is tried again, for about a second in all.
constexpr int kAttempts = 6;

bool Passing(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

// A move tried again while it fails as another program's brief look makes it fail.
DWORD Move(const std::wstring& from, const std::wstring& to, bool replaceExisting) {
    for (int attempt = 1;; ++attempt) {
        const DWORD error = calls.move(from.c_str(), to.c_str(), replaceExisting);
        if (error == ERROR_SUCCESS || !Passing(error) || attempt == kAttempts) return error;
        calls.pause();
    }
}

// Whether anything stands at the path; what cannot be looked at counts as there.
bool Exists(const std::wstring& path) {
    if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = ::GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

// A path of the \\?\ form as a user would type it.
fs::path ShownPath(const std::wstring& path) {
    if (path.rfind(LR"(\\?\UNC\)", 0) == 0) return fs::path(LR"(\\)" + path.substr(8));
    if (path.rfind(LR"(\\?\)", 0) == 0) return fs::path(path.substr(4));
    return fs::path(path);
}

// After ReplaceFileW failed with `error`: where the old file, the new one and the old one's
// backup stand tells what happened. A replace done after all is finished; otherwise the
// target gets the new file, or else the old one back, and the failure is raised. When
// neither can be put there, every file is kept and named.
void Recover(DWORD error, const std::wstring& temporary, const std::wstring& to,
             const std::wstring& backup, const OutputTarget& target) {
    const bool old = Exists(backup);
    const bool cleaned = Exists(temporary);
    if (Exists(to)) {
        if (!old && cleaned) FailToReplace(target, error);  // nothing moved
        if (!cleaned) {                                     // the new file is in place
            if (old) ::DeleteFileW(backup.c_str());
            return;
        }
        // Something else came to the target meanwhile: no file is given up.
        throw EReplaceIncomplete(static_cast<int>(error), SystemErrorText(error), target.given,
                                 ShownPath(backup), ShownPath(temporary));
    }
    if (cleaned && Move(temporary, to, false) == ERROR_SUCCESS) {
        if (old) ::DeleteFileW(backup.c_str());
        return;
    }
    if (old && Move(backup, to, false) == ERROR_SUCCESS) FailToReplace(target, error);
    if (!old && !cleaned) FailToReplace(target, error);  // nothing left to keep
    throw EReplaceIncomplete(static_cast<int>(error), SystemErrorText(error), target.given,
                             old ? ShownPath(backup) : fs::path(),
                             cleaned ? ShownPath(temporary) : fs::path());
}

}  // namespace

ReplaceCalls& CallsOfReplace() { return calls; }

void Replace(const fs::path& temporary, const OutputTarget& target) {
    const std::wstring from = SystemPath(temporary);
    const std::wstring to = SystemPath(target.path);
    if (target.kind == OutputTarget::Kind::kNew) {
        const DWORD error = Move(from, to, true);
        if (error != ERROR_SUCCESS) FailToReplace(target, error);
        return;
    }
    // The old file moves to a backup beside it while the new one takes its name, and is
    // removed once it has: a replace that stops half-way leaves the old file to put back.
    const std::wstring backup = from + L"-old";
    for (int attempt = 1;; ++attempt) {
        const DWORD error = calls.replace(to.c_str(), from.c_str(), backup.c_str());
        if (error == ERROR_SUCCESS) {
            ::DeleteFileW(backup.c_str());
            return;
        }
        // Tried again only while nothing has moved.
        if (!Passing(error) || attempt == kAttempts || Exists(backup) || !Exists(to) ||
            !Exists(from))
            return Recover(error, from, to, backup, target);
        calls.pause();
    }
}

// NTFS, FAT's long names, exFAT and ReFS alike.
std::size_t LongestName(const fs::path&) { return 255; }

}  // namespace lotmend::native
