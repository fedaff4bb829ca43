/*
 * Shows UTF-8 text in modal message boxes: the public functions pass their style flags to ShowBox,
 * and AskYesNo also reads the answer.
 */
#include "MessageBoxes.h"

#include "FormDescription.h"
#include "Win32Support_win32.h"

namespace {

int ShowBox(HWND owner, const std::string& utf8Text, UINT style) {
    // Both converted strings are temporaries that live until MessageBoxW returns, so their
    // pointers hold while the box is up.
    return ::MessageBoxW(owner, lotmend::WideFromUtf8(utf8Text).c_str(),
                         lotmend::WideFromUtf8(lotmend::form::kTitle).c_str(), style);
}

}  // namespace

void ShowMessage(HWND owner, const std::string& utf8Text) { ShowBox(owner, utf8Text, MB_OK); }

void ShowErrorBox(HWND owner, const std::string& utf8Text) {
    ShowBox(owner, utf8Text, MB_OK | MB_ICONSTOP);
}

bool AskYesNo(HWND owner, const std::string& utf8Text, UINT icon) {
    // No by default: Enter pressed by mistake keeps every file.
    return ShowBox(owner, utf8Text, MB_YESNO | MB_DEFBUTTON2 | icon) == IDYES;
}
