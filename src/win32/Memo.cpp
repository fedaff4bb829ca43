#include "Memo.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "ShortenedLogNote.h"
#include "Win32Support_win32.h"

namespace {

// The edit control lays out every line it takes, some 20 to 50 microseconds a line under
// Wine, the more the more it holds: a million lines would hold the window for minutes. So
// while a run goes on the box shows only what fits in view and a little more, and takes
// the rest of the newest lines at the end, in slices with the window painted between them.
constexpr std::size_t kMostLines = 50'000;
constexpr std::size_t kLinesInView = 64;
constexpr std::size_t kLinesPerSlice = 512;
constexpr auto kPaintInterval = std::chrono::milliseconds(25);

constexpr std::string_view kBreak = "\r\n";
constexpr std::wstring_view kWideBreak = L"\r\n";

// Where the line `lines` lines after the one at `start` begins, or the end of the text.
template <typename Text>
std::size_t LinesAfter(Text text, std::size_t start, std::size_t lines, Text lineBreak) {
    std::size_t end = start;
    for (std::size_t line = 0; line < lines; ++line) {
        end = text.find(lineBreak, end);
        if (end == Text::npos) return text.size();
        end += lineBreak.size();
    }
    return end;
}

// Where the last `lines` lines of the text begin.
template <typename Text>
std::size_t LastLines(Text text, std::size_t lines, Text lineBreak) {
    std::size_t start = text.size();
    for (std::size_t line = 0; line < lines; ++line) {
        if (start < lineBreak.size()) return 0;
        start = text.rfind(lineBreak, start - lineBreak.size());
        if (start == Text::npos) return 0;
    }
    return start + lineBreak.size();
}

void ScrollToEnd(HWND edit) {
    const int length = ::GetWindowTextLengthW(edit);
    ::SendMessageW(edit, EM_SETSEL, length, length);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

}  // namespace

TMemo::TMemo(std::function<void()> paintWindow)
    : LogControl({"\r\n", "\r\n", 0}), paintWindow_(std::move(paintWindow)) {}

void TMemo::Attach(HWND edit) {
    edit_ = edit;
    // The default limit is 32,767 characters; 0 asks for the most the control can hold.
    ::SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
}

void TMemo::ClearText() {
    kept_.clear();
    keptLines_ = 0;
    droppedLines_ = 0;
    showsAllKept_ = true;
    ::SetWindowTextW(edit_, L"");
}

void TMemo::AppendText(std::string_view lines) {
    const std::size_t count =
        1 + static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
    if (count >= kMostLines) {
        // The piece alone fills the box: what was kept goes, and so do the piece's older lines.
        const std::size_t start = LastLines(lines, kMostLines, kBreak);
        droppedLines_ += keptLines_ + count - kMostLines;
        kept_.assign(lines.substr(start));
        keptLines_ = kMostLines;
    } else {
        if (!kept_.empty()) kept_ += kBreak;
        kept_ += lines;
        keptLines_ += count;
        DropOldestKeptLines();
    }
    ShowNewestLines();
}

void TMemo::DropOldestKeptLines() {
    if (keptLines_ <= kMostLines) return;
    kept_.erase(0, LinesAfter(std::string_view(kept_), 0, keptLines_ - kMostLines, kBreak));
    droppedLines_ += keptLines_ - kMostLines;
    keptLines_ = kMostLines;
}

void TMemo::ShowNewestLines() {
    const std::string_view kept = kept_;
    const std::size_t start = LastLines(kept, kLinesInView, kBreak);
    showsAllKept_ = start == 0;
    ::SetWindowTextW(edit_, lotmend::WideFromUtf8(kept.substr(start)).c_str());
    ScrollToEnd(edit_);
}

void TMemo::TextFinished() {
    if (showsAllKept_) return;
    // The newest lines are in the box already: the older ones go in before them, and the
    // view is brought back to the newest line before every paint, so that the box shows
    // the end of the log all along.
    const std::wstring wide = lotmend::WideFromUtf8(kept_);
    const std::wstring_view kept = wide;
    const std::size_t shown = LastLines(kept, kLinesInView, kWideBreak);
    auto lastPaint = std::chrono::steady_clock::now();
    for (std::size_t start = 0; start < shown;) {
        const std::size_t end =
            std::min(LinesAfter(kept, start, kLinesPerSlice, kWideBreak), shown);
        const std::wstring slice(kept.substr(start, end - start));
        ::SendMessageW(edit_, EM_SETSEL, start, start);
        ::SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(slice.c_str()));
        start = end;
        if (std::chrono::steady_clock::now() - lastPaint >= kPaintInterval) {
            ScrollToEnd(edit_);
            paintWindow_();
            lastPaint = std::chrono::steady_clock::now();
        }
    }
    if (droppedLines_ > 0) {
        // Above the lines kept, so that the user knows the log goes further back.
        const std::wstring note =
            lotmend::WideFromUtf8(lotmend::form::ShortenedLogNote(droppedLines_)) +
            std::wstring(kWideBreak);
        ::SendMessageW(edit_, EM_SETSEL, 0, 0);
        ::SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(note.c_str()));
    }
    ScrollToEnd(edit_);
    showsAllKept_ = true;
}
