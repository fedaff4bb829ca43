/*
 * Describes the form's file dialogs as data, runs them through the system and turns an answer into
 * file paths. The spec functions fill a FileDialogSpec, and RunCommonFileDialog sends a folder
 * spec to the COM dialog and the others to the common dialogs. Either way the answer is one wide
 * string, which ChosenFiles splits at its NULs. No state is kept between calls.
 */
#include "FileDialogs.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <algorithm>

#include "FormDescription.h"
#include "Win32Support_win32.h"

namespace form = lotmend::form;

namespace {

std::wstring SimaFilter() {
    // The NULs are appended as single characters because a NUL inside a C string literal would end
    // the text there. A name "A" with the pattern "*.b" becomes A, NUL, *.b, NUL, NUL.
    std::wstring filter = lotmend::WideFromUtf8(form::kSimaFilterName);
    filter += L'\0';
    filter += lotmend::WideFromUtf8(form::kSimaFilterPattern);
    filter += L'\0';
    filter += L'\0';
    return filter;
}

}  // namespace

FileDialogSpec OpenDialogSpec() {
    return {L"OpenDialog1", false, SimaFilter(), L"",
            OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_ALLOWMULTISELECT};
}

FileDialogSpec SaveDialogSpec() {
    return {L"SaveDialog1", true, SimaFilter(), lotmend::WideFromUtf8(form::kSaveDefaultExtension),
            OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_OVERWRITEPROMPT};
}

FileDialogSpec FolderDialogSpec() { return {L"FolderDialog1", false, L"", L"", 0, true}; }

namespace {

// The system's folder dialog, the Open dialog of Windows Vista and later that picks folders.
std::optional<std::wstring> RunFolderDialog(HWND owner) {
    const HRESULT com =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::optional<std::wstring> chosen;
    IFileOpenDialog* dialog = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_PPV_ARGS(&dialog)))) {
        FILEOPENDIALOGOPTIONS options = 0;
        dialog->GetOptions(&options);
        dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
        IShellItem* item = nullptr;
        // Show also fails when the user cancels, so chosen stays empty for a cancel as for an
        // error.
        if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
            PWSTR path = nullptr;
            if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                chosen = path;
                ::CoTaskMemFree(path);
            }
            item->Release();
        }
        dialog->Release();
    }
    // S_FALSE, for COM already set up on this thread, counts as success and needs its own
    // CoUninitialize; a failed call must not be balanced. The interfaces are released before this.
    if (SUCCEEDED(com)) ::CoUninitialize();
    return chosen;
}

}  // namespace

std::optional<std::wstring> RunCommonFileDialog(HWND owner, const FileDialogSpec& spec) {
    if (spec.folder) return RunFolderDialog(owner);
    // Room for the longest path Windows takes.
    std::wstring file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The structure only borrows its pointers: spec and file must outlive the call.
    dialog.lpstrFilter = spec.filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrDefExt = spec.defaultExtension.empty() ? nullptr : spec.defaultExtension.c_str();
    dialog.Flags = spec.flags;
    const BOOL chosen = spec.save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
    if (!chosen) return std::nullopt;
    // A second NUL ends the answer; one NUL separates the folder and the names of several.
    file.resize(file.find(std::wstring(2, L'\0')));
    return file;
}

std::vector<std::filesystem::path> ChosenFiles(const std::wstring& answer) {
    std::vector<std::wstring> parts;
    for (std::size_t start = 0; start < answer.size();) {
        const std::size_t end = std::min(answer.find(L'\0', start), answer.size());
        parts.push_back(answer.substr(start, end - start));
        start = end + 1;
    }
    // A single part is already a full path. With several, the first is the folder: "C:\d", "a",
    // "b" gives C:\d\a and C:\d\b.
    if (parts.size() <= 1) return {parts.begin(), parts.end()};
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 1; i < parts.size(); ++i)
        files.push_back(std::filesystem::path(parts.front()) / parts[i]);
    return files;
}
