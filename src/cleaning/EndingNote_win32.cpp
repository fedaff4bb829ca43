/*
 * Sends UTF-8 bytes to standard error, converted to UTF-16 for a console and unchanged for a file
 * or pipe.
 */
#include <windows.h>

#include <cstddef>
#include <new>

namespace lotmend {

void WriteToStandardError(const char* bytes, std::size_t size) noexcept {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode;
    // Succeeds for a console handle only, so redirected output falls through to WriteFile.
    if (::GetConsoleMode(error, &mode)) {
        // A console shows UTF-16 whatever its code page.
        const int wide =
            ::MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), nullptr, 0);
        // The call above only counted the UTF-16 units. An exception could not leave this noexcept
        // function, hence nothrow.
        auto* text = new (std::nothrow) wchar_t[static_cast<std::size_t>(wide) + 1];
        if (text == nullptr) return;
        ::MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), text, wide);
        DWORD written;
        ::WriteConsoleW(error, text, static_cast<DWORD>(wide), &written, nullptr);
        delete[] text;
        return;
    }
    DWORD written;
    ::WriteFile(error, bytes, static_cast<DWORD>(size), &written, nullptr);
}

}  // namespace lotmend
