#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

// lotmend-clean's standard output and error. On a terminal's standard error it may keep a
// status line, which any other text written through it replaces.
class Console {
public:
    Console();
    ~Console() { ClearStatus(); }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // UTF-8 text.
    void Write(std::FILE* stream, std::string_view text);

    // Whether a status line can be shown: only when standard error is a terminal.
    bool CanShowStatus() const { return statusAllowed_; }
    // Shows one line of UTF-8 text in place of the last one.
    void ShowStatus(std::string_view text);
    void ClearStatus();

private:
    bool statusAllowed_;
    bool stdoutShared_;            // standard output goes to the same terminal as the status line
    std::size_t statusWidth_ = 0;  // in columns, of the line shown; 0 when none is
};
