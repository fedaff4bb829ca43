#include <cstdint>
#include <optional>

#include "Errors.h"
#include "InputFile.h"
#include "Win32Support_win32.h"

namespace lotmend {
namespace {

[[noreturn]] void FailToRead(const std::filesystem::path& path, DWORD error) {
    throw EFOpenError(path, SystemErrorText(error));
}

// The stamp of an open file; none where the system cannot tell it.
std::optional<FileStamp> StampOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO times;
    if (!::GetFileInformationByHandle(file, &info) ||
        !::GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times))
        return std::nullopt;
    return FileStamp{info.dwVolumeSerialNumber,
                     (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                     (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
                     times.LastWriteTime.QuadPart, times.ChangeTime.QuadPart};
}

}  // namespace

std::optional<FileStamp> StampOfFileAt(const std::filesystem::path& path) {
    // Asks only to read its attributes and shares it all, so that no program holding the
    // file is kept from it meanwhile.
    const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    const UniqueHandle owned(file);
    return StampOf(file);
}

InputFile::InputFile(const std::filesystem::path& path) : path_(path) {
    // "nul.sim" would be read as the device, "a.sim " as "a.sim".
    if (NameMisreadByWindows(path)) FailToRead(path, ERROR_INVALID_NAME);
    // Other programs may read the file meanwhile, but not write it. It may be replaced, by
    // this run's output among others.
    const HANDLE handle =
        ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {  // a folder too
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            throw EFOpenError::HeldOpen(path, error == ERROR_LOCK_VIOLATION);
        FailToRead(path, error);
    }
    // A console or a serial port is no file to clean.
    if (::GetFileType(handle) == FILE_TYPE_CHAR) {
        ::CloseHandle(handle);
        FailToRead(path, ERROR_INVALID_NAME);
    }
    handle_ = handle;
    regular_ = ::GetFileType(handle) == FILE_TYPE_DISK;
    if (regular_) opened_ = StampOf(handle).value_or(FileStamp{});
}

InputFile::~InputFile() { ::CloseHandle(handle_); }

std::size_t InputFile::Read(char* into, std::size_t size) {
    const DWORD chunk = size < (1u << 30) ? static_cast<DWORD>(size) : (1u << 30);
    DWORD got = 0;
    if (::ReadFile(handle_, into, chunk, &got, nullptr)) return got;
    const DWORD error = ::GetLastError();
    if (error == ERROR_BROKEN_PIPE) return 0;  // the writing end has closed: the end
    FailToRead(path_, error);
}

std::uint64_t InputFile::SizeHint() const {
    LARGE_INTEGER size;
    if (!regular_ || !::GetFileSizeEx(handle_, &size)) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

void InputFile::Rewind() {
    LARGE_INTEGER start = {};
    if (!::SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN))
        FailToRead(path_, ::GetLastError());
}

}  // namespace lotmend
