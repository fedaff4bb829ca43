// Finds the running Lotmend window (waiting up to 30 s for it and its footer), prints its
// footer's version caption and the text of its input box, a line each in UTF-8, and closes it
// as the user's close button would, waiting up to 10 s for it to go; --leave-open leaves it:
//   lotmend-window-probe.exe [--leave-open]
#include <windows.h>

#include <cstdio>
#include <string>

#include "Text.h"
#include "Win32Support_win32.h"

namespace {

BOOL CALLBACK FindVersionCaption(HWND child, LPARAM found) {
    const std::wstring text = WindowText(child);
    if (text.rfind(L"Version: ", 0) != 0) return TRUE;
    *reinterpret_cast<std::wstring*>(found) = text;
    return FALSE;
}

// GetWindowText gives another process's edit control only the text it was created with.
std::wstring EditText(HWND edit) {
    std::wstring text(static_cast<std::size_t>(::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool leaveOpen = argc == 2 && std::wstring(argv[1]) == L"--leave-open";
    // The frame gets its title before its controls exist, so wait for the footer itself.
    HWND window = nullptr;
    std::wstring caption;
    for (int wait = 0; caption.empty() && wait < 300; ++wait) {
        window = ::FindWindowW(L"TfrmMain", L"Lotmend");
        if (window != nullptr)
            ::EnumChildWindows(window, FindVersionCaption, reinterpret_cast<LPARAM>(&caption));
        if (caption.empty()) ::Sleep(100);
    }
    if (caption.empty()) {
        std::fprintf(stderr,
                     window == nullptr ? "no Lotmend window\n" : "no version in the footer\n");
        return 1;
    }
    // The input box is the first control that Tab reaches.
    const HWND input = ::GetNextDlgTabItem(window, nullptr, FALSE);
    std::printf("%s\n%s\n", lotmend::Utf8FromWide(caption).c_str(),
                lotmend::Utf8FromWide(EditText(input)).c_str());
    if (leaveOpen) return 0;
    // Gone before the probe ends, so that a probe run next finds the next window only.
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    for (int wait = 0; ::IsWindow(window) && wait < 100; ++wait) ::Sleep(100);
    return 0;
}
