/*
 * Subclasses an edit box so that it handles WM_DROPFILES itself and passes other messages on to
 * its own procedure. The flag for several files travels as the subclass's reference data, so no
 * state is kept here.
 */
#include "FileDrop.h"

#include <commctrl.h>
#include <shellapi.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileList.h"

namespace {

constexpr UINT_PTR kSubclassId = 1;

std::wstring DroppedFile(HDROP drop, UINT index) {
    // The length comes without the closing NUL, which the second call also writes; hence the extra
    // character, cut off afterwards.
    const UINT length = ::DragQueryFileW(drop, index, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    ::DragQueryFileW(drop, index, path.data(), length + 1);
    path.resize(length);
    return path;
}

LRESULT CALLBACK DropProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR several) {
    if (message == WM_DROPFILES) {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        const UINT count = several ? ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) : 1;
        std::vector<std::filesystem::path> files;
        for (UINT i = 0; i < count; ++i)
            if (std::wstring file = DroppedFile(drop, i); !file.empty()) files.push_back(file);
        if (!files.empty()) ::SetWindowTextW(edit, lotmend::form::WriteFileList(files).c_str());
        ::DragFinish(drop);
        return 0;
    }
    // A subclass has to be removed before its window is gone.
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(edit, DropProc, kSubclassId);
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void AcceptDroppedFilePaths(HWND edit, bool several) {
    ::SetWindowSubclass(edit, DropProc, kSubclassId, several ? 1 : 0);
    ::DragAcceptFiles(edit, TRUE);
}
