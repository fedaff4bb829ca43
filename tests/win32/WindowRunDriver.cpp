#include "WindowRunDriver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "BoxAnswer.h"
#include "MainFrm.h"

namespace lotmend::test {
namespace {

using Clock = std::chrono::steady_clock;

// Notes when the window or one of its controls paints, and the longest time between two.
// Another thread keeps marking the form as needing paint, as a window moved over it would:
// so every chance the run gives the window to paint shows, even when nothing else changed.
class PaintGaps {
public:
    explicit PaintGaps(HWND form)
        : hook_(::SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, ::GetCurrentThreadId())),
          spoiler_([this, form] {
              while (!stop_) {
                  ::InvalidateRect(form, nullptr, FALSE);
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {
        current_ = this;
    }
    ~PaintGaps() {
        stop_ = true;
        spoiler_.join();
        ::UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    PaintGaps(const PaintGaps&) = delete;
    PaintGaps& operator=(const PaintGaps&) = delete;

    void Painted() {
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    double LongestSeconds() const { return std::chrono::duration<double>(longest_).count(); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && current_ != nullptr &&
            reinterpret_cast<CWPSTRUCT*>(lParam)->message == WM_PAINT)
            current_->Painted();
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline thread_local PaintGaps* current_ = nullptr;
    HHOOK hook_;
    std::atomic<bool> stop_{false};
    std::thread spoiler_;
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
};

}  // namespace

WindowRunResult RunWindowOnce(TfrmMain& form, const std::wstring& input,
                              const std::wstring& output) {
    ::SetWindowTextW(form.Edit1, input.c_str());
    ::SetWindowTextW(form.Edit2, output.c_str());
    WindowRunResult result;
    PaintGaps paints(form.Handle());
    // The box ends the time without paints. A file that is there is replaced, as the user who
    // typed its name meant.
    BoxAnswer answer([&] { paints.Painted(); }, IDYES);
    const Clock::time_point start = Clock::now();
    ::SendMessageW(form.Button3, BM_CLICK, 0, 0);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.longestPaintGap = paints.LongestSeconds();
    std::vector<SeenBox> seen = answer.Seen();
    if (!seen.empty() && seen.front().question) seen.erase(seen.begin());
    if (seen.size() == 1) {
        result.boxText = seen.front().text;
        result.endedWithClosingMessage = !seen.front().icon;
    }
    return result;
}

}  // namespace lotmend::test
