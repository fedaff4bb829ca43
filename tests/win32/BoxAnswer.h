#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace lotmend::test {

// What a message box showed.
struct SeenBox {
    std::wstring caption;
    std::wstring text;
    bool icon = false;         // an icon is shown
    bool stopIcon = false;     // and it is the stop icon
    bool warningIcon = false;  // or the exclamation mark
    int buttons = 0;
    bool question = false;  // its buttons are Yes and No, No the default
};

// Answers every message box that this thread opens while it lives: records the box, calls
// beforeOk (to look at the window while the box is up) and presses OK, or for a question
// `questionAnswer` (IDYES or IDNO).
class BoxAnswer {
public:
    explicit BoxAnswer(std::function<void()> beforeOk = {}, int questionAnswer = IDNO);
    ~BoxAnswer();
    BoxAnswer(const BoxAnswer&) = delete;
    BoxAnswer& operator=(const BoxAnswer&) = delete;

    const std::vector<SeenBox>& Seen() const { return seen_; }
    // Each question is answered by `answer` instead (true: Yes), called while it is up.
    void AnswerQuestionsWith(std::function<bool(const SeenBox&)> answer) {
        answerWith_ = std::move(answer);
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK AnswerQuestion(HWND, UINT, UINT_PTR timer, DWORD);
    void Answer(HWND box);

    std::function<void()> beforeOk_;
    int questionAnswer_;
    std::function<bool(const SeenBox&)> answerWith_;
    std::vector<SeenBox> seen_;
    std::set<HWND> answered_;
    HWND question_ = nullptr;  // a question box waiting for its answer
    HHOOK hook_;
};

}  // namespace lotmend::test
