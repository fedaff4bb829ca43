#include "ConsoleHost.h"

#include "Cp932.h"
#include "FixedTexts.h"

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
    RunBegun();
}

void ConsoleHost::RunBegun() {
    lines_ = 0;
    shape_ = {};
    parcels_ = 0;
    removedLines_ = 0;
}

void ConsoleHost::ParcelBegun(lotmend::Line nameText, std::size_t /*firstLine*/) {
    // With a report the line is made whole even for a long name, since the removed lines need
    // parcelLine_.
    if (choice_.parcelLines && !choice_.report && nameText.size() > kPieceSize)
        return WriteLongParcelLine(nameText);
    // Made once for the log and for every removed line the report names.
    if (!choice_.parcelLines && !choice_.report) return;
    lotmend::messages::MakeParcelLogLine(nameText, parcelLine_);
    if (choice_.parcelLines) AddRunLine(parcelLine_);
}

// A name of megabytes goes out in pieces as it is decoded, never whole in memory beside the
// line it comes from.
void ConsoleHost::WriteLongParcelLine(lotmend::Line nameText) {
    // The pieces bypass pending_, so the lines already gathered there go out first to keep the
    // order.
    pending_.Flush();
    std::string piece = choice_.named ? name_ + ": " : std::string();
    piece += lotmend::messages::kParcelLogPrefix;
    for (std::size_t at = 0; at < nameText.size();) {
        // Moves on by the bytes the decoder says it took, so the loop ends only if each call takes
        // at least one.
        at += lotmend::AppendCp932PieceAsUtf8(nameText.substr(at), kPieceSize, piece);
        console_.Write(out_, piece);
        piece.clear();
    }
    console_.Write(out_, "\n");
}

void ConsoleHost::ParcelUnclosed(lotmend::Line nameText, std::size_t /*firstLine*/) {
    // A parcel left as it stands needs a person: told in every mode, also a quiet one.
    lotmend::messages::MakeUnclosedParcelWarning(nameText, warningLine_);
    AddRunLine(warningLine_);
}

std::string ConsoleHost::ClosingLine(std::string_view name, bool leftAlone) const {
    if (!choice_.closingMessage) return {};
    // The two-file form ends in the closing message as the window does, whatever became of the
    // file: scripts wait for it.
    if (leftAlone && choice_.named) return UnchangedLine(name);
    const std::string message(lotmend::messages::kCleaningFinishedMessage);
    return choice_.named ? std::string(name) + ": " + message : message;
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
    // The counts are kept without a report too, so they come before the return.
    ++parcels_;
    removedLines_ += parcel.removed.size();
    if (!choice_.report) return;
    for (const lotmend::RemovedPoint& point : parcel.removed) {
        line_.clear();
        removedLineText_.Append(line_, name_, parcelLine_, parcel, point);
        pending_.Add(line_);
    }
}
