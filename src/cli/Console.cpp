#include "Console.h"

#include <string>

#include "ConsoleText.h"

Console::Console()
    : statusAllowed_(IsTerminal(stderr)), stdoutShared_(statusAllowed_ && IsTerminal(stdout)) {}

void Console::Write(std::FILE* stream, std::string_view text) {
    if (stream == stderr || stdoutShared_) ClearStatus();
    WriteText(stream, text);
}

void Console::ShowStatus(std::string_view text) {
    if (!statusAllowed_) return;
    // Spaces cover the rest of a longer line before; no terminal control codes are needed.
    std::string line = "\r" + std::string(text);
    if (text.size() < statusWidth_) line.append(statusWidth_ - text.size(), ' ');
    std::fflush(stdout);  // the text before the status line stays before it
    WriteText(stderr, line);
    std::fflush(stderr);
    statusWidth_ = text.size();
}

void Console::ClearStatus() {
    if (statusWidth_ == 0) return;
    WriteText(stderr, "\r" + std::string(statusWidth_, ' ') + "\r");
    std::fflush(stderr);
    statusWidth_ = 0;
}
