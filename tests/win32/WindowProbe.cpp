// Finds the running Lotmend window (waiting up to 30 s for it), prints its footer's version
// caption in UTF-8 and closes it as the user's close button would:
//   lotmend-window-probe.exe
#include <windows.h>

#include <cstdio>
#include <string>

#include "Text.h"

namespace {

BOOL CALLBACK FindVersionCaption(HWND child, LPARAM found) {
    const std::wstring text = WindowText(child);
    if (text.rfind(L"Version: ", 0) != 0) return TRUE;
    *reinterpret_cast<std::wstring*>(found) = text;
    return FALSE;
}

}  // namespace

int wmain() {
    HWND window = nullptr;
    for (int wait = 0; window == nullptr && wait < 300; ++wait) {
        window = ::FindWindowW(L"TfrmMain", L"Lotmend");
        if (window == nullptr) ::Sleep(100);
    }
    if (window == nullptr) {
        std::fprintf(stderr, "no Lotmend window\n");
        return 1;
    }
    std::wstring caption;
    ::EnumChildWindows(window, FindVersionCaption, reinterpret_cast<LPARAM>(&caption));
    std::printf("%s\n", lotmend::Utf8FromWide(caption).c_str());
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    return caption.empty() ? 1 : 0;
}
