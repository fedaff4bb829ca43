#pragma once

// Small helpers shared by the engine's Windows files.

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lotmend {

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
// Owns a handle from CreateFileW; never holds INVALID_HANDLE_VALUE.
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The path as the wide-character file functions take it: full, with backslashes, in the
// \\?\ form, so that no name in it is read as a device ("nul.sim") or trimmed ("a.sim."),
// and a path of any length is taken. A path already in the \\?\ or \\.\ form is kept.
std::wstring SystemPath(const std::filesystem::path& path);

// Whether Windows, given the path in its usual form, would read its last name as a device
// (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension) or drop its trailing
// dots and spaces: names that the file functions outside the \\?\ form and other programs
// cannot reach as they are, which the engine refuses before anything is written. A path in
// the \\?\ or \\.\ form is read as written, and never misread.
bool NameMisreadByWindows(const std::filesystem::path& path);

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

std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);

// The system's own text for an error code, without the line break and closing period it
// comes with (the error box adds its own period).
std::string SystemErrorText(DWORD error);

}  // namespace lotmend
