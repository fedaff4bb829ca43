// Waits up to 30 s for a message box of another program, prints its caption and its text, in
// UTF-8 with LF line ends, then presses its OK (the box's icon is another process's handle,
// which Wine does not let this one read):
//   message-box-probe.exe
#include <windows.h>

#include <cstdio>
#include <string>

#include "Text.h"
#include "Win32Support_win32.h"

namespace {

// A message box is a dialog with a static text of the id 0xFFFF.
HWND FindMessageBox() {
    for (HWND window = ::FindWindowExW(nullptr, nullptr, L"#32770", nullptr); window != nullptr;
         window = ::FindWindowExW(nullptr, window, L"#32770", nullptr)) {
        if (::IsWindowVisible(window) && ::GetDlgItem(window, 0xFFFF) != nullptr) return window;
    }
    return nullptr;
}

std::string Lines(const std::wstring& text) {
    std::string lines = lotmend::Utf8FromWide(text);
    for (std::size_t at; (at = lines.find("\r\n")) != std::string::npos;) lines.erase(at, 1);
    return lines;
}

}  // namespace

int wmain() {
    HWND box = nullptr;
    for (int wait = 0; box == nullptr && wait < 300; ++wait) {
        box = FindMessageBox();
        if (box == nullptr) ::Sleep(100);
    }
    if (box == nullptr) {
        std::fprintf(stderr, "no message box\n");
        return 1;
    }
    std::printf("%s\n%s\n", Lines(WindowText(box)).c_str(),
                Lines(WindowText(::GetDlgItem(box, 0xFFFF))).c_str());
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
}
