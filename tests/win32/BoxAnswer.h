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
    bool icon = false;      // an icon is shown
    bool stopIcon = false;  // and it is the stop icon
    int buttons = 0;
};

// Answers every message box that this thread opens while it lives: records the box, calls
// beforeOk (to look at the window while the box is up) and presses OK.
class BoxAnswer {
public:
    explicit BoxAnswer(std::function<void()> beforeOk = {});
    ~BoxAnswer();
    BoxAnswer(const BoxAnswer&) = delete;
    BoxAnswer& operator=(const BoxAnswer&) = delete;

    const std::vector<SeenBox>& Seen() const { return seen_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    void Answer(HWND box);

    std::function<void()> beforeOk_;
    std::vector<SeenBox> seen_;
    std::set<HWND> answered_;
    HHOOK hook_;
};

}  // namespace lotmend::test
