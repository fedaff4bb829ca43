#include "MessageBoxes.h"

#include "FormDescription.h"
#include "Text.h"

namespace {

void ShowBox(HWND owner, const std::string& utf8Text, UINT icon) {
    ::MessageBoxW(owner, lotmend::WideFromUtf8(utf8Text).c_str(),
                  lotmend::WideFromUtf8(lotmend::form::kTitle).c_str(), MB_OK | icon);
}

}  // namespace

void ShowMessage(HWND owner, const std::string& utf8Text) { ShowBox(owner, utf8Text, 0); }

void ShowErrorBox(HWND owner, const std::string& utf8Text) {
    ShowBox(owner, utf8Text, MB_ICONSTOP);
}
