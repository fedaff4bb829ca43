/*
 * Stands in for a user at the message boxes of the current thread: a CBT hook hears each dialog
 * being activated, reads its caption, text, icon and buttons, and posts the button press. A box
 * with both Yes and No is answered later, by a timer that fires in the box's own message loop. The
 * hook and timer callbacks reach the object through a thread-local pointer, so a thread can have
 * one BoxAnswer at a time.
 */
#include "BoxAnswer.h"

#include <utility>

#include "Text.h"

namespace lotmend::test {
namespace {

thread_local BoxAnswer* current = nullptr;

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

}  // namespace

BoxAnswer::BoxAnswer(std::function<void()> beforeOk, int questionAnswer)
    : beforeOk_(std::move(beforeOk)),
      questionAnswer_(questionAnswer),
      hook_(::SetWindowsHookExW(WH_CBT, Hook, nullptr, ::GetCurrentThreadId())) {
    current = this;
}

BoxAnswer::~BoxAnswer() {
    ::UnhookWindowsHookEx(hook_);
    current = nullptr;
}

LRESULT CALLBACK BoxAnswer::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current != nullptr) {
        const auto window = reinterpret_cast<HWND>(wParam);
        // #32770 is the window class of system dialogs, message boxes among them.
        if (ClassName(window) == L"#32770") current->Answer(window);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void BoxAnswer::Answer(HWND box) {
    // A box may be activated again; the insert succeeds only the first time, so the box is
    // recorded and answered once.
    if (!answered_.insert(box).second) return;
    SeenBox seen;
    seen.caption = WindowText(box);
    // The box is not shown yet: its controls' own visibility tells what it will show.
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = ::GetWindowLongW(child, GWL_STYLE);
        const std::wstring childClass = ClassName(child);
        if (!(style & WS_VISIBLE)) continue;
        if (::lstrcmpiW(childClass.c_str(), L"Button") == 0) {
            ++seen.buttons;
        } else if (::lstrcmpiW(childClass.c_str(), L"Static") == 0) {
            if ((style & SS_TYPEMASK) == SS_ICON) {
                const auto shown =
                    reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
                seen.icon = shown != nullptr;
                // LoadIconW hands out the shared system icon, so equal handles mean the same icon.
                seen.stopIcon = shown != nullptr && shown == ::LoadIconW(nullptr, IDI_HAND);
                seen.warningIcon =
                    shown != nullptr && shown == ::LoadIconW(nullptr, IDI_EXCLAMATION);
            } else if (seen.text.empty()) {
                seen.text = WindowText(child);
            }
        }
    }
    seen_.push_back(seen);
    if (::GetDlgItem(box, IDYES) != nullptr && ::GetDlgItem(box, IDNO) != nullptr) {
        // Its default button is set once the box has taken the focus: answered from its loop.
        question_ = box;
        ::SetTimer(nullptr, 0, 10, AnswerQuestion);
        return;
    }
    if (beforeOk_) beforeOk_();
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK BoxAnswer::AnswerQuestion(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    // The timer can outlive the object, whose destructor clears current.
    if (current == nullptr || current->question_ == nullptr) return;
    const HWND box = current->question_;
    current->question_ = nullptr;
    // A message box starts with the focus on its default button.
    current->seen_.back().question = ::GetFocus() == ::GetDlgItem(box, IDNO);
    if (current->beforeOk_) current->beforeOk_();
    // A callback set by AnswerQuestionsWith overrides the fixed answer; it gets the record with
    // its question flag already filled in.
    int answer = current->questionAnswer_;
    if (current->answerWith_) answer = current->answerWith_(current->seen_.back()) ? IDYES : IDNO;
    ::PostMessageW(box, WM_COMMAND, answer, 0);
}

}  // namespace lotmend::test
