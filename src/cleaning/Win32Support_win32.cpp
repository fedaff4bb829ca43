#include "Win32Support_win32.h"

#include <algorithm>

namespace lotmend {

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* start) {
    return text.rfind(start, 0) == 0;
}

// The names Windows reads as devices wherever they stand, before any extension.
bool IsDeviceName(std::wstring name) {
    for (wchar_t& c : name)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (name == device) return true;
    // COM1 to COM9 and LPT1 to LPT9; the system takes the superscript digits 1 to 3 too.
    return name.size() == 4 && (StartsWith(name, L"COM") || StartsWith(name, L"LPT")) &&
           ((name[3] >= L'1' && name[3] <= L'9') || name[3] == L'\u00B9' || name[3] == L'\u00B2' ||
            name[3] == L'\u00B3');
}

}  // namespace

std::wstring SystemPath(const std::filesystem::path& path) {
    // Backslashes only: Windows takes "/" too, but not in the \\?\ form.
    const std::wstring given = std::filesystem::path(path).make_preferred().native();
    if (given.empty() || StartsWith(given, LR"(\\?\)") || StartsWith(given, LR"(\\.\)"))
        return given;
    // Full, with "." and ".." resolved, as the \\?\ form takes it literally. The last name
    // comes through as given, unless it is one NameMisreadByWindows tells of.
    const std::wstring full = FilledText([&](wchar_t* buffer, DWORD size) {
        return ::GetFullPathNameW(given.c_str(), size, buffer, nullptr);
    });
    if (full.empty() || StartsWith(full, LR"(\\?\)") || StartsWith(full, LR"(\\.\)"))
        return full.empty() ? given : full;  // the call that takes it reports the failure
    if (StartsWith(full, LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

bool NameMisreadByWindows(const std::filesystem::path& path) {
    const std::wstring text = std::filesystem::path(path).make_preferred().native();
    // The \\?\ and \\.\ forms are taken as written: "\\.\NUL" is the device, asked for.
    if (StartsWith(text, LR"(\\?\)") || StartsWith(text, LR"(\\.\)")) return false;
    std::wstring name = text.substr(text.find_last_of(L'\\') + 1);
    if (name.size() >= 2 && name[1] == L':') name.erase(0, 2);        // "C:nul"
    if (name.empty() || name == L"." || name == L"..") return false;  // a folder's
    if (name.back() == L'.' || name.back() == L' ') return true;
    // "nul.sim", "NUL .txt" and "nul:" name the device too.
    name.erase(std::min(name.find_first_of(L".:"), name.size()));
    while (!name.empty() && name.back() == L' ') name.pop_back();
    return IsDeviceName(name);
}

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

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

}  // namespace lotmend
