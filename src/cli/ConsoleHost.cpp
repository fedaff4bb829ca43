#include "ConsoleHost.h"

#include "SystemTexts.h"

namespace {

// Pieces of this size keep the library calls few and the memory small.
constexpr std::size_t kPieceSize = 64 * 1024;

}  // namespace

ConsoleHost::ConsoleHost(Console& console, std::FILE* out, Choice choice, BatchProgress* progress)
    : console_(console),
      out_(out),
      choice_(choice),
      progress_(progress && progress->Shown() ? progress : nullptr),
      pending_(kPieceSize, {}, [this](std::string_view lines) {
          console_.Write(out_, lines);
          console_.Write(out_, "\n");
      }) {}

void ConsoleHost::StartFile(std::string name) {
    name_ = std::move(name);
    lines_ = 0;
    shape_ = {};
    parcels_ = 0;
    removedLines_ = 0;
    leftAlone_ = false;
}

void ConsoleHost::ParcelBegun(lotmend::Line nameText, std::size_t /*firstLine*/) {
    // Made once for the log and for every removed line the report names.
    if (!choice_.parcelLines && !choice_.report) return;
    lotmend::messages::MakeParcelLogLine(nameText, parcelLine_);
    if (choice_.parcelLines) AddRunLine(parcelLine_);
}

void ConsoleHost::ParcelUnclosed() {
    if (choice_.warnings) AddRunLine(lotmend::messages::kUnclosedParcelWarning);
}

void ConsoleHost::RunFinished() {
    const std::string line = ClosingLine();
    if (!line.empty()) pending_.Add(line);
}

std::string ConsoleHost::ClosingLine() const {
    if (!choice_.closingMessage) return {};
    if (leftAlone_) return UnchangedLine(name_);
    const std::string message(lotmend::messages::kCleaningFinishedMessage);
    return choice_.named ? name_ + ": " + message : message;
}

void ConsoleHost::AddRunLine(std::string_view text) {
    if (!choice_.named) return pending_.Add(text);
    line_.assign(name_).append(": ").append(text);
    pending_.Add(line_);
}

void ConsoleHost::LinesDone(std::size_t lines) {
    if (progress_) progress_->FileAt(lines, lines_);
}

void ConsoleHost::ParcelCleaned(const lotmend::CleanedParcel& parcel) {
    ++parcels_;
    removedLines_ += parcel.removed.size();
    if (!choice_.report) return;
    for (const lotmend::RemovedPoint& point : parcel.removed) {
        line_.clear();
        removedLineText_.Append(line_, name_, parcelLine_, parcel, point);
        pending_.Add(line_);
    }
}
