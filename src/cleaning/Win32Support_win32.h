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

// The path as the wide-character file functions take it: with backslashes, and in the
// \\?\ form when it has MAX_PATH characters or more, the only form Windows takes them in.
std::wstring SystemPath(const std::filesystem::path& path);

std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);

// The system's own text for an error code, without the line break and closing period it
// comes with (the error box adds its own period).
std::string SystemErrorText(DWORD error);

}  // namespace lotmend
