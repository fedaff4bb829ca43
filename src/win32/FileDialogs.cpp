#include "FileDialogs.h"

#include <commdlg.h>

#include <string_view>

#include "FormDescription.h"
#include "Text.h"

namespace form = lotmend::form;

namespace {

std::wstring SimaFilter() {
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
            OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING};
}

FileDialogSpec SaveDialogSpec() {
    return {L"SaveDialog1", true, SimaFilter(), lotmend::WideFromUtf8(form::kSaveDefaultExtension),
            OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_OVERWRITEPROMPT};
}

std::optional<std::wstring> RunCommonFileDialog(HWND owner, const FileDialogSpec& spec) {
    // Room for the longest path Windows takes.
    std::wstring file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = spec.filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrDefExt = spec.defaultExtension.empty() ? nullptr : spec.defaultExtension.c_str();
    dialog.Flags = spec.flags;
    const BOOL chosen = spec.save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
    if (!chosen) return std::nullopt;
    file.resize(file.find(L'\0'));
    return file;
}
