#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "FileDialogs.h"
#include "MainFrm.h"

namespace lotmend::test {

// Answers the form's file dialogs in turn with the given paths (nullopt: cancelled) and keeps
// how each dialog was asked for.
struct ScriptedDialogs {
    std::deque<std::optional<std::wstring>> answers;
    std::vector<FileDialogSpec> asked;

    FileDialogRunner Runner() {
        return [this](HWND, const FileDialogSpec& spec) -> std::optional<std::wstring> {
            asked.push_back(spec);
            if (answers.empty()) return std::nullopt;
            auto answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

inline void Click(HWND button) { ::SendMessageW(button, BM_CLICK, 0, 0); }

inline void SetText(HWND control, const std::wstring& text) {
    ::SetWindowTextW(control, text.c_str());
}

}  // namespace lotmend::test
