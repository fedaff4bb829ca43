/*
 * Reads a window's text as UTF-16 and sets it from UTF-8.
 */
#include "Text.h"

#include "Win32Support_win32.h"

std::wstring WindowText(HWND window) {
    // One more than the length, for the null GetWindowTextW writes; the resize to its returned
    // count drops it.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetWindowTextUtf8(HWND window, std::string_view text) {
    ::SetWindowTextW(window, lotmend::WideFromUtf8(text).c_str());
}
