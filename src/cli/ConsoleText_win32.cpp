#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "ConsoleText.h"
#include "Win32Support_win32.h"

namespace {

// The console behind a stream, or nullptr when the stream goes elsewhere.
HANDLE ConsoleOf(std::FILE* stream) {
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

void WriteText(std::FILE* stream, std::string_view utf8) {
    const HANDLE console = ConsoleOf(stream);
    if (!console) {
        // Redirected: UTF-8, as files and pipes are read. A failed write shows in the
        // stream's error flag, which the caller checks.
        std::fwrite(utf8.data(), 1, utf8.size(), stream);
        return;
    }
    std::fflush(stream);  // whatever went through the stream before comes first
    const std::wstring wide = lotmend::WideFromUtf8(utf8);
    // In pieces, as older consoles refuse long writes; never between the halves of a
    // surrogate pair.
    constexpr std::size_t kPiece = 8192;
    for (std::size_t at = 0; at < wide.size();) {
        std::size_t size = std::min(kPiece, wide.size() - at);
        if (at + size < wide.size() && IS_HIGH_SURROGATE(wide[at + size - 1])) --size;
        DWORD written = 0;
        if (!::WriteConsoleW(console, wide.data() + at, static_cast<DWORD>(size), &written,
                             nullptr) ||
            written == 0)
            return;
        at += written;
    }
}

bool IsTerminal(std::FILE* stream) { return ConsoleOf(stream) != nullptr; }

void UseBinaryMode(std::FILE* stream) { ::_setmode(::_fileno(stream), _O_BINARY); }
