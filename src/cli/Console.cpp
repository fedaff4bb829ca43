#include "Console.h"

#include <string>

#include "NativeConsole.h"
#include "TerminalText.h"

namespace {

// The columns a terminal gives a status line: one for each ASCII character, two for any
// other, as for the Japanese of the messages.
std::size_t Columns(std::string_view utf8) {
    std::size_t columns = 0;
    for (const char byte : utf8) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80)
            columns += 1;
        else if (value >= 0xC0)  // the first byte of a longer character
            columns += 2;
    }
    return columns;
}

}  // namespace

Console::Console()
    : statusAllowed_(IsTerminal(stderr)),
      stdoutTerminal_(IsTerminal(stdout)),
      stdoutShared_(statusAllowed_ && stdoutTerminal_) {}

void Console::Write(std::FILE* stream, std::string_view text) {
    if (!holding_) return WriteNow(stream, text);
    held_.push_back({stream, std::string(text)});
    heldBytes_ += text.size();
}

void Console::WriteNow(std::FILE* stream, std::string_view text) {
    if (stream == stderr || stdoutShared_) ClearStatus();
    // What files hold (parcel names, removed lines) never drives a terminal; a log written
    // elsewhere keeps their bytes.
    if (stream == stderr ? statusAllowed_ : stdoutTerminal_)
        return WriteText(stream, lotmend::presentation::VisibleControls(text));
    WriteText(stream, text);
}

void Console::ReplaceHeld(std::size_t from, std::size_t to, std::FILE* stream, std::string text) {
    for (std::size_t i = from; i < to; ++i) heldBytes_ -= held_[i].text.size();
    heldBytes_ += text.size();
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(from),
                held_.begin() + static_cast<std::ptrdiff_t>(to));
    held_.insert(held_.begin() + static_cast<std::ptrdiff_t>(from), {stream, std::move(text)});
}

void Console::WriteHeld() {
    WriteInOrder(held_);
    held_.clear();
    heldBytes_ = 0;
    holding_ = false;
}

void Console::WriteInOrder(const std::vector<HeldText>& texts) {
    std::FILE* last = nullptr;
    for (const HeldText& text : texts) {
        // What went to one stream stays before what follows on the other.
        if (last != nullptr && text.stream != last) std::fflush(last);
        WriteNow(text.stream, text.text);
        last = text.stream;
    }
}

void Console::ShowStatus(std::string_view text) {
    if (!statusAllowed_) return;
    // Spaces cover the rest of a longer line before; no terminal control codes are needed.
    const std::size_t width = Columns(text);
    std::string line = "\r" + std::string(text);
    if (width < statusWidth_) line.append(statusWidth_ - width, ' ');
    std::fflush(stdout);  // the text before the status line stays before it
    WriteText(stderr, line);
    std::fflush(stderr);
    statusWidth_ = width;
}

void Console::ClearStatus() {
    if (statusWidth_ == 0) return;
    WriteText(stderr, "\r" + std::string(statusWidth_, ' ') + "\r");
    std::fflush(stderr);
    statusWidth_ = 0;
}
