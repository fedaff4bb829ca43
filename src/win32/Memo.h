#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "LogControl.h"

// The log box: a multi-line edit control. While a run goes on it shows only the newest
// lines; when the run ends it takes the newest 50,000 lines of the log, under a first line
// that says how many older ones it left out.
class TMemo : public lotmend::form::LogControl {
public:
    // `paintWindow` repaints the window around the box while the box fills at a run's end.
    explicit TMemo(std::function<void()> paintWindow);

    // Takes the edit control once it exists; raises its text limit so that a long log fits.
    void Attach(HWND edit);
    HWND Handle() const { return edit_; }

protected:
    void ClearText() override;
    void AppendText(std::string_view lines) override;
    void TextFinished() override;

private:
    void DropOldestKeptLines();
    void ShowNewestLines();

    std::function<void()> paintWindow_;
    HWND edit_ = nullptr;
    // The newest lines of the log, "\r\n" between them, and how many there are. Kept as
    // they come (UTF-8): only the lines put into the box are converted, most of a long log's
    // lines never are.
    std::string kept_;
    std::size_t keptLines_ = 0;
    std::size_t droppedLines_ = 0;  // the older lines of the run's log, not kept
    bool showsAllKept_ = true;
};
