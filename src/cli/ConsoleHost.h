#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "BatchProgress.h"
#include "CleaningHost.h"
#include "Console.h"
#include "LogBatch.h"
#include "ProgressRange.h"
#include "ReportText.h"

// Reports runs on a console: the log lines chosen and the closing message go to a stream,
// one line each, and the bar to the progress line, if any. Lines are kept back until Flush
// or until many are pending.
class ConsoleHost : public lotmend::CleaningHost {
public:
    struct Choice {
        bool parcelLines = true;     // a line per parcel
        bool warnings = true;        // the warning of an unclosed parcel
        bool closingMessage = true;  // the closing message, or that a file was left alone
        bool report = false;         // a line per removed line
        bool countRemoved = false;   // parcels and removed lines, for a check or a summary
        bool named = false;          // the run's lines start with the file's name
    };

    ConsoleHost(Console& console, std::FILE* out, Choice choice, BatchProgress* progress);

    // Names the file whose run comes next, for the lines; counts start again from 0.
    void StartFile(std::string name);
    std::size_t Parcels() const { return parcels_; }
    std::size_t RemovedLines() const { return removedLines_; }
    // The run's file was left as it was: its closing message says so instead.
    void FileLeftAlone() { leftAlone_ = true; }
    // A line of the caller's own, after the lines pending.
    void AddLine(std::string_view text) { pending_.Add(text); }
    // Hands the pending lines to the stream.
    void Flush() { pending_.Flush(); }

    void ClearLog() override {}
    void AddLogLine(const std::string& text) override;
    void SetProgressPosition(std::int64_t position) override;
    std::int64_t ProgressPosition() const override { return bar_.Position(); }
    void SetProgressMax(std::int64_t max) override { bar_.SetMax(max); }
    void ShowMessage(const std::string& text) override;
    bool WantsCleanedParcels() const override { return choice_.countRemoved; }
    void ParcelCleaned(const lotmend::CleanedParcel& parcel) override;

private:
    void AddRunLine(std::string_view text);

    Console& console_;
    std::FILE* out_;
    Choice choice_;
    BatchProgress* progress_;  // nullptr when none is shown
    lotmend::presentation::LogBatch pending_;
    lotmend::presentation::ProgressRange bar_;
    RemovedLineText removedLineText_;
    std::string name_;
    std::string line_;  // reused for every line built here
    std::size_t parcels_ = 0;
    std::size_t removedLines_ = 0;
    bool leftAlone_ = false;
};
