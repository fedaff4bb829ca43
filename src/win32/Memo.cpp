#include "Memo.h"

#include <chrono>
#include <string>

#include "Text.h"

namespace {

// The edit control lays out every line it takes, some 30 microseconds a line under Wine, and
// each insertion costs more the more lines it already holds. A large piece goes in slices of
// this many lines, and the window is painted between them, so that it never goes long
// without painting.
constexpr int kLinesPerSlice = 512;
constexpr auto kPaintInterval = std::chrono::milliseconds(25);
// The newest lines it keeps: past that, every insertion would hold the window for longer.
// When they are reached, the older half goes in one cut, which costs about one slice.
constexpr int kMostLines = 100'000;

// The end of the first `lines` lines of text from `start`, or the end of the text.
std::size_t SliceEnd(const std::wstring& text, std::size_t start, int lines) {
    std::size_t end = start;
    for (int line = 0; line < lines; ++line) {
        end = text.find(L"\r\n", end);
        if (end == std::wstring::npos) return text.size();
        end += 2;
    }
    return end;
}

}  // namespace

TMemo::TMemo() : LogControl({"\r\n", "\r\n", 0}) {}

void TMemo::Attach(HWND edit) {
    edit_ = edit;
    // The default limit is 32,767 characters; 0 asks for the most the control can hold.
    ::SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
}

void TMemo::ClearText() { ::SetWindowTextW(edit_, L""); }

void TMemo::AppendText(std::string_view lines) {
    std::wstring text = lotmend::WideFromUtf8(lines);
    if (::GetWindowTextLengthW(edit_) > 0) text.insert(0, L"\r\n");
    auto lastPaint = std::chrono::steady_clock::now();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = SliceEnd(text, start, kLinesPerSlice);
        DropOldestLinesBeyond(kMostLines - kLinesPerSlice);
        const std::wstring slice = text.substr(start, end - start);
        // Inserted at the end: the caret follows, so the newest line is in view.
        const int length = ::GetWindowTextLengthW(edit_);
        ::SendMessageW(edit_, EM_SETSEL, length, length);
        ::SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(slice.c_str()));
        start = end;
        if (start < text.size() && std::chrono::steady_clock::now() - lastPaint >= kPaintInterval) {
            ::RedrawWindow(::GetParent(edit_), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            lastPaint = std::chrono::steady_clock::now();
        }
    }
}

void TMemo::DropOldestLinesBeyond(int most) {
    const auto lines = static_cast<int>(::SendMessageW(edit_, EM_GETLINECOUNT, 0, 0));
    if (lines <= most) return;
    const auto cut = ::SendMessageW(edit_, EM_LINEINDEX, lines - most / 2, 0);
    ::SendMessageW(edit_, EM_SETSEL, 0, cut);
    ::SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
}
