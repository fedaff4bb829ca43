/*
 * Turns a run's events into log lines, bar movements and a closing message, through the virtual
 * methods a face supplies. A warning logged during the run is remembered until RunFinished words
 * that message.
 */
#include "RunDisplay.h"

#include "FixedTexts.h"
#include "WindowTexts.h"

namespace lotmend::presentation {

void RunDisplay::RunBegun() {
    ClearLog();
    warned_ = false;
}

void RunDisplay::LinesCounted(std::size_t count) {
    SetProgressPosition(0);
    // An empty input has no last line to point at; its bar stays at 0.
    SetProgressMax(count == 0 ? 0 : static_cast<std::int64_t>(count) - 1);
}

void RunDisplay::LinesDone(std::size_t lines) {
    SetProgressPosition(static_cast<std::int64_t>(lines));
}

void RunDisplay::ParcelBegun(Line nameText, std::size_t /*firstLine*/) {
    messages::MakeParcelLogLine(nameText, line_);
    AddLogLine(line_);
}

void RunDisplay::ParcelUnclosed(Line nameText, std::size_t /*firstLine*/) {
    messages::MakeUnclosedParcelWarning(nameText, line_);
    AddLogLine(line_);
    warned_ = true;
}

void RunDisplay::RunFinished() {
    ShowMessage(warned_ ? std::string(messages::kCleaningFinishedMessage) + "\n" +
                              messages::kWarningInLogNote
                        : std::string(messages::kCleaningFinishedMessage));
    // Reached once the message is closed, so the bar keeps its last position behind it.
    SetProgressPosition(0);
}

}  // namespace lotmend::presentation
