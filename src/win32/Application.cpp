/*
 * Starts the common controls, records the first form created as the main one, and pumps messages
 * for it. Initialize comes before CreateForm, since the form's progress bar needs its class
 * registered, and CreateForm before Run, which uses mainForm_ unchecked. Each message is tried as
 * Enter on a button, then as dialog navigation, and only then dispatched normally.
 */
#include "Application.h"

#include <commctrl.h>
#include <shellapi.h>

#include "MainFrm.h"

namespace {

// Enter presses the focused button, as on a dialog: IsDialogMessage alone would send it to
// the default button of a dialog, which the form has not.
bool PressFocusedButton(const MSG& message, HWND form) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN) return false;
    const HWND focus = ::GetFocus();
    wchar_t className[16] = {};
    // The class is compared without regard to case; focus outside the form or on another kind of
    // control leaves Enter to IsDialogMessageW.
    if (focus == nullptr || !::IsChild(form, focus) ||
        !::GetClassNameW(focus, className, ARRAYSIZE(className)) ||
        ::lstrcmpiW(className, WC_BUTTONW) != 0)
        return false;
    ::SendMessageW(focus, BM_CLICK, 0, 0);
    return true;
}

}  // namespace

void TApplication::Initialize() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
}

void TApplication::CreateForm(TfrmMain& form) {
    form.Create();
    if (mainForm_ != nullptr) return;
    mainForm_ = &form;
    form.QuitWhenClosed();
}

int TApplication::Run() {
    mainForm_->Show();
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ProcessMessage(message);
    // Holds WM_QUIT's exit code, 0 when the main form's closing ended the loop.
    return static_cast<int>(message.wParam);
}

std::vector<std::filesystem::path> TApplication::Arguments() const {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) return {};
    std::vector<std::filesystem::path> paths(arguments, arguments + count);
    ::LocalFree(arguments);
    return paths;
}

void TApplication::ProcessMessage(MSG& message) {
    const HWND form = mainForm_ ? mainForm_->Handle() : nullptr;
    if (form != nullptr && PressFocusedButton(message, form)) return;
    if (form != nullptr && ::IsDialogMessageW(form, &message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}
