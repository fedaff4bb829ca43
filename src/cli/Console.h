#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// lotmend-clean's standard output and error. On a terminal's standard error it may keep a
// status line, which any other text written through it replaces.
class Console {
public:
    Console();
    ~Console() { ClearStatus(); }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // UTF-8 text. On a terminal its control characters are shown as visible escapes.
    void Write(std::FILE* stream, std::string_view text);

    // Keeps the text written from now on back, in order, until WriteHeld: for text that may
    // yet be replaced. Held() is a mark: how many texts are held.
    void Hold() { holding_ = true; }
    std::size_t Held() const { return held_.size(); }
    std::size_t HeldBytes() const { return heldBytes_; }
    // Puts `text` on `stream` in place of the texts held from mark `from` to mark `to`.
    void ReplaceHeld(std::size_t from, std::size_t to, std::FILE* stream, std::string text);
    // Writes the texts held, and holds no more.
    void WriteHeld();

    // Whether a status line can be shown: only when standard error is a terminal.
    bool CanShowStatus() const { return statusAllowed_; }
    // Shows one line of UTF-8 text in place of the last one.
    void ShowStatus(std::string_view text);
    void ClearStatus();

private:
    struct HeldText {
        std::FILE* stream;
        std::string text;
    };

    void WriteNow(std::FILE* stream, std::string_view text);
    void WriteInOrder(const std::vector<HeldText>& texts);

    bool holding_ = false;
    std::vector<HeldText> held_;
    std::size_t heldBytes_ = 0;
    bool statusAllowed_;  // standard error is a terminal
    bool stdoutTerminal_;
    bool stdoutShared_;            // standard output goes to the same terminal as the status line
    std::size_t statusWidth_ = 0;  // in columns, of the line shown; 0 when none is
};
