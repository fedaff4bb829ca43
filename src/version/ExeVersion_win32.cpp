#include <windows.h>

#include <vector>

#include "ExeVersion.h"

namespace lotmend {
namespace {

// The path in the ANSI code page (932 on a Japanese desktop); empty when a character of it
// has no spelling there, since a substitute would name another file.
std::string AnsiPath(const std::wstring& path) {
    BOOL substituted = FALSE;
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, nullptr,
                                           0, nullptr, &substituted);
    if (size == 0 || substituted) return {};
    std::string ansi(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, ansi.data(), size,
                          nullptr, nullptr);
    ansi.pop_back();  // the terminating NUL
    return ansi;
}

}  // namespace

std::string ReadFileVersion(const std::filesystem::path& file) {
    const std::string path = AnsiPath(file.native());
    if (path.empty()) return {};
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<char> info(size, '\0');
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, info.data())) return {};
    char* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(info.data(), R"(\StringFileInfo\041103A4\FileVersion)",
                          reinterpret_cast<void**>(&value), &length) ||
        value == nullptr)
        return {};
    // Four numbers: the same bytes in the ANSI code page as in UTF-8.
    return std::string(value);
}

std::string ReadExeFileVersion() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return ReadFileVersion(path);
        }
        path.resize(path.size() * 2);  // cut short: try again with more room
    }
}

}  // namespace lotmend
