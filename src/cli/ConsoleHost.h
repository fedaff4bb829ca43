#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "BatchProgress.h"
#include "CleaningHost.h"
#include "Console.h"
#include "LogBatch.h"
#include "ReportText.h"

// Reports runs on a console: the log lines chosen and the closing message go to a stream,
// one line each, and the lines done to the progress line, if any. Lines are kept back until
// Flush or until many are pending.
class ConsoleHost : public lotmend::CleaningHost {
public:
    struct Choice {
        bool parcelLines = true;     // a line per parcel
        bool closingMessage = true;  // the closing message, or that a file was left alone
        bool report = false;         // a line per removed line
        bool countRemoved = false;   // parcels and removed lines, for a check or a summary
        bool named = false;          // the run's lines start with the file's name
    };

    ConsoleHost(Console& console, std::FILE* out, Choice choice, BatchProgress* progress);

    // Names the file whose run comes next, for the lines; counts start again from 0.
    void StartFile(std::string name);
    std::size_t Lines() const { return lines_; }
    const lotmend::TextShape& Shape() const { return shape_; }
    std::size_t Parcels() const { return parcels_; }
    std::size_t RemovedLines() const { return removedLines_; }

    // The line that tells that file `name` is done and in place, or in a run that names its
    // files, when `leftAlone`, that it was left as it was; empty when none is shown.
    std::string ClosingLine(std::string_view name, bool leftAlone) const;
    // A line of the caller's own, after the lines pending.
    void AddLine(std::string_view text) { pending_.Add(text); }
    // Where the run's lines go.
    std::FILE* Stream() const { return out_; }
    // Hands the pending lines to the stream.
    void Flush() { pending_.Flush(); }
    // Forgets the pending lines, those of a run to be made again.
    void DropPending() { pending_.Clear(); }

    // Also when a run starts again on a file that changed: its counts start again from 0.
    void RunBegun() override;
    void LinesCounted(std::size_t count) override { lines_ = count; }
    void TextMeasured(const lotmend::TextShape& shape) override { shape_ = shape; }
    void LinesDone(std::size_t lines) override;
    void ParcelBegun(lotmend::Line nameText, std::size_t firstLine) override;
    void ParcelUnclosed(lotmend::Line nameText, std::size_t firstLine) override;
    // A file's end is told by its outcome (ClosingLine).
    void RunFinished() override {}
    bool WantsCleanedParcels() const override { return choice_.countRemoved; }
    void ParcelCleaned(const lotmend::CleanedParcel& parcel) override;

private:
    void AddRunLine(std::string_view text);
    void WriteLongParcelLine(lotmend::Line nameText);

    Console& console_;
    std::FILE* out_;
    Choice choice_;
    BatchProgress* progress_;  // nullptr when none is shown
    lotmend::presentation::LogBatch pending_;
    RemovedLineText removedLineText_;
    std::string name_;
    std::string line_;        // reused for every line built here
    std::string parcelLine_;  // the current parcel's log line, for the log and the report
    std::string warningLine_;
    std::size_t lines_ = 0;  // of the current file
    lotmend::TextShape shape_;
    std::size_t parcels_ = 0;
    std::size_t removedLines_ = 0;
};
