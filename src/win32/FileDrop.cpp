#include "FileDrop.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK DropProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    if (message == WM_DROPFILES) {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
        if (length > 0) {
            std::wstring path(length + 1, L'\0');
            ::DragQueryFileW(drop, 0, path.data(), length + 1);
            path.resize(length);
            ::SetWindowTextW(edit, path.c_str());
        }
        ::DragFinish(drop);
        return 0;
    }
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(edit, DropProc, kSubclassId);
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void AcceptDroppedFilePaths(HWND edit) {
    ::SetWindowSubclass(edit, DropProc, kSubclassId, 0);
    ::DragAcceptFiles(edit, TRUE);
}
