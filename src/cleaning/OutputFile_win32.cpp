#include "Errors.h"
#include "OutputFile.h"
#include "Win32Support_win32.h"

namespace fs = std::filesystem;

namespace lotmend {
namespace {

// The error codes users know from the output errors, for the system errors that mean the
// same; any other error is shown by number.
int InOutErrorCode(DWORD error) {
    switch (error) {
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
        default:
            return static_cast<int>(error);
    }
}

[[noreturn]] void Fail(DWORD error) { throw EInOutError(InOutErrorCode(error)); }

// Opens for writing while letting other programs read.
HANDLE OpenForWriting(const fs::path& path, DWORD disposition) {
    return ::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Creates a new, empty file beside the target.
HANDLE CreateTemporaryBeside(const fs::path& target, fs::path& created) {
    for (int attempt = 0;; ++attempt) {
        const fs::path candidate = TemporaryPathBeside(target);
        const HANDLE handle = OpenForWriting(candidate, CREATE_NEW);
        if (handle != INVALID_HANDLE_VALUE) {
            created = candidate;
            return handle;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS || attempt == 100) Fail(error);
    }
}

}  // namespace

OutputFile::OutputFile(const fs::path& path) : target_(path) {
    if (path.empty()) throw EInOutError(EInOutError::kInvalidFileName);

    // Looks at what stands at the path without asking for any access, so that the input,
    // which may be this very file and still open, does not stand in the way.
    UniqueHandle existing(::CreateFileW(SystemPath(target_).c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (existing.get() == INVALID_HANDLE_VALUE) {
        existing.release();
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) Fail(error);  // a folder: access denied
    } else if (::GetFileType(existing.get()) != FILE_TYPE_DISK) {
        // NUL, CON, a pipe: written directly.
        const HANDLE device = OpenForWriting(target_, OPEN_EXISTING);
        if (device == INVALID_HANDLE_VALUE) Fail(::GetLastError());
        handle_ = device;
        return;
    } else {
        // Refused before any work. Windows refuses to open a read-only file for writing
        // anyway; Wine lets root do so.
        BY_HANDLE_FILE_INFORMATION info;
        if (::GetFileInformationByHandle(existing.get(), &info) &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
            Fail(ERROR_ACCESS_DENIED);
    }
    existing.reset();
    handle_ = CreateTemporaryBeside(target_, temporary_);
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Write(const char* data, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = size < (1u << 30) ? static_cast<DWORD>(size) : (1u << 30);
        DWORD written = 0;
        if (!::WriteFile(handle_, data, chunk, &written, nullptr)) Fail(::GetLastError());
        data += written;
        size -= written;
    }
}

void OutputFile::Commit() {
    const HANDLE handle = handle_;
    handle_ = nullptr;
    if (!::CloseHandle(handle)) {
        const DWORD error = ::GetLastError();
        Discard();
        Fail(error);
    }
    if (temporary_.empty()) return;
    // A rename within the folder: the target is the old file or the new one, never a mix.
    const bool replaced = ::MoveFileExW(SystemPath(temporary_).c_str(), SystemPath(target_).c_str(),
                                        MOVEFILE_REPLACE_EXISTING);
    if (!replaced) {
        const DWORD error = ::GetLastError();
        Discard();
        Fail(error);
    }
    temporary_.clear();
}

void OutputFile::Discard() noexcept {
    if (handle_) ::CloseHandle(handle_);
    handle_ = nullptr;
    if (!temporary_.empty()) ::DeleteFileW(SystemPath(temporary_).c_str());
    temporary_.clear();
}

}  // namespace lotmend
