// Usage: console_screen PROGRAM.exe TEXT OUTFILE
// Makes OUTFILE.ready, then waits for PROGRAM.exe to start and show TEXT on the console it
// was given, as a user would see it; writes that console's screen to OUTFILE (UTF-8, a line
// per row, without trailing blanks), then presses Enter on it. For programs started with a console
// of their own, which no redirection reaches.

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The processes of that program name.
std::vector<DWORD> ProcessesNamed(const wchar_t* name) {
    std::vector<DWORD> found;
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more;
         more = ::Process32NextW(snapshot, &entry))
        if (::_wcsicmp(entry.szExeFile, name) == 0) found.push_back(entry.th32ProcessID);
    ::CloseHandle(snapshot);
    return found;
}

// A process of that name started after `earlier` were listed: one left waiting by an
// earlier failed run is not the one started now.
DWORD NewProcessNamed(const wchar_t* name, const std::vector<DWORD>& earlier) {
    for (int tries = 0; tries < 400; ++tries, ::Sleep(50))
        for (const DWORD process : ProcessesNamed(name))
            if (std::find(earlier.begin(), earlier.end(), process) == earlier.end()) return process;
    return 0;
}

std::wstring Screen(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(output, &info)) return {};
    std::wstring text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD got = 0;
        ::ReadConsoleOutputCharacterW(output, line.data(), info.dwSize.X, COORD{0, row}, &got);
        line.resize(got);
        line.erase(line.find_last_not_of(L' ') + 1);
        text += line + L"\n";
    }
    return text;
}

int Fail(const char* what) {
    std::fprintf(stderr, "console_screen: %s (%lu)\n", what, ::GetLastError());
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return Fail("usage: console_screen PROGRAM.exe TEXT OUTFILE");
    const std::wstring awaited = argv[2];
    const std::vector<DWORD> earlier = ProcessesNamed(argv[1]);
    // Tells the caller that the program may be started now.
    std::ofstream(std::filesystem::path(argv[3]).concat(L".ready"));
    const DWORD process = NewProcessNamed(argv[1], earlier);
    if (process == 0) return Fail("no such process");
    ::FreeConsole();
    // Attached, this process would count among the console's: the program looks at them
    // first thing, and is given that time.
    ::Sleep(1500);
    // A process just started may not have its console yet.
    bool attached = false;
    for (int tries = 0; tries < 200 && !(attached = ::AttachConsole(process)); ++tries) ::Sleep(50);
    if (!attached) return Fail("cannot attach to its console");
    const HANDLE output =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE input =
        ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    std::wstring screen;
    for (int tries = 0; tries < 400; ++tries, ::Sleep(50)) {
        screen = Screen(output);
        if (screen.find(awaited) != std::wstring::npos) break;
    }
    std::ofstream(std::filesystem::path(argv[3]), std::ios::binary)
        << std::filesystem::path(screen).u8string();
    if (screen.find(awaited) == std::wstring::npos) return Fail("the text never showed");
    INPUT_RECORD enter[2] = {};
    for (int i = 0; i < 2; ++i) {
        enter[i].EventType = KEY_EVENT;
        enter[i].Event.KeyEvent.bKeyDown = i == 0;
        enter[i].Event.KeyEvent.wRepeatCount = 1;
        enter[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        enter[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    if (!::WriteConsoleInputW(input, enter, 2, &written)) return Fail("cannot press Enter");
    return 0;
}
