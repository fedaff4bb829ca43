#include "Errors.h"
#include "FileBytes.h"
#include "Win32Support.h"

namespace lotmend {
namespace {

// The system's own text for an error code, without the line break and closing period it
// comes with (the error box adds its own period).
std::string SystemErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0) return "Windows error " + std::to_string(error);
    std::wstring_view text(buffer, length);
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.remove_suffix(1);
    std::string utf8 = Utf8FromWide(text);
    ::LocalFree(buffer);
    return utf8;
}

[[noreturn]] void FailToOpen(const std::filesystem::path& path, DWORD error) {
    throw EFOpenError(path, SystemErrorText(error));
}

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& path) {
    // Other programs may read the file meanwhile, but not write it.
    const HANDLE opened = ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE) FailToOpen(path, ::GetLastError());
    const UniqueHandle file(opened);

    LARGE_INTEGER size{};
    const bool sized = ::GetFileType(opened) == FILE_TYPE_DISK && ::GetFileSizeEx(opened, &size);
    return ReadAllBytes(sized ? static_cast<std::size_t>(size.QuadPart) : 0,
                        [&](char* into, std::size_t room) -> std::size_t {
                            const DWORD chunk =
                                room < (1u << 30) ? static_cast<DWORD>(room) : (1u << 30);
                            DWORD got = 0;
                            if (::ReadFile(opened, into, chunk, &got, nullptr)) return got;
                            const DWORD error = ::GetLastError();
                            if (error == ERROR_BROKEN_PIPE) return 0;  // the writer has finished
                            FailToOpen(path, error);
                        });
}

}  // namespace lotmend
