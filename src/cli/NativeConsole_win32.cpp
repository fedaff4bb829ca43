#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "NativeConsole.h"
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

bool HasOwnConsole() {
    wchar_t forced[2];
    if (::GetEnvironmentVariableW(L"LOTMEND_OWN_CONSOLE", forced, 2) == 1) return forced[0] == L'1';
    // In a command prompt the console has the prompt's process too. A console made for the
    // program alone has the title Explorer gave it, the program's path or its shortcut's name;
    // Wine's console on a Unix terminal counts the program alone too, but has no title (and
    // through a pipe it counts none).
    DWORD processes[2];
    wchar_t title[1024];
    return ::GetConsoleProcessList(processes, 2) == 1 && ::GetConsoleTitleW(title, 1024) > 0;
}

void WaitForEnter(std::string_view prompt) {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    const bool console = input != INVALID_HANDLE_VALUE && ::GetConsoleMode(input, &mode);
    if (console) ::FlushConsoleInputBuffer(input);
    WriteText(stdout, prompt);
    std::fflush(stdout);
    if (!console) {
        for (int c = 0; c != EOF && c != '\n';) c = std::getchar();
        return;
    }
    // Line input: the read returns with Enter.
    wchar_t line[256];
    DWORD got = 0;
    while (::ReadConsoleW(input, line, 256, &got, nullptr) && got > 0)
        if (std::wstring_view(line, got).find_first_of(L"\r\n") != std::wstring_view::npos) return;
}

bool AskYesNo(std::string_view prompt) {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    if (input == INVALID_HANDLE_VALUE || !::GetConsoleMode(input, &mode)) return false;
    ::FlushConsoleInputBuffer(input);
    // On the console's own screen, wherever the standard streams go.
    const HANDLE screen =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (screen == INVALID_HANDLE_VALUE) return false;
    const std::wstring text = lotmend::WideFromUtf8(prompt);
    DWORD written;
    ::WriteConsoleW(screen, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(screen);
    std::wstring answer;
    wchar_t piece[256];
    DWORD got = 0;
    while (::ReadConsoleW(input, piece, 256, &got, nullptr) && got > 0) {
        answer.append(piece, got);
        if (answer.find_first_of(L"\r\n") != std::wstring::npos) break;
    }
    answer = answer.substr(0, answer.find_first_of(L"\r\n"));
    for (wchar_t& c : answer) c = static_cast<wchar_t>(std::towlower(c));
    return answer == L"y" || answer == L"yes";
}
