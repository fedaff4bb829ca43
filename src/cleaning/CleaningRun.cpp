#include "CleaningRun.h"

#include <memory>
#include <string>
#include <vector>

#include "Cp932.h"
#include "DuplicatePoints.h"
#include "InputFile.h"
#include "LineSource.h"
#include "OutputFile.h"
#include "ParcelBlock.h"
#include "TextFileWriter.h"

namespace lotmend {

namespace {

// One bar step per line read, handed to the host in batches: a call per line cost more
// than the line's cleaning. Every batch is handed over before the host is told anything
// else, so that the bar stands where it would have stood with a call per line.
class BarSteps {
public:
    explicit BarSteps(CleaningHost& host) : host_(host) {}

    void Add() {
        // Small enough batches that the bar keeps moving through a file without parcels.
        constexpr int kMostPending = 256;
        if (++pending_ == kMostPending) HandOver();
    }
    void HandOver() {
        if (pending_ == 0) return;
        host_.SetProgressPosition(host_.ProgressPosition() + pending_);
        handedOver_ += static_cast<std::size_t>(pending_);
        pending_ = 0;
    }
    std::size_t LinesRead() const { return handedOver_ + static_cast<std::size_t>(pending_); }

private:
    CleaningHost& host_;
    int pending_ = 0;
    std::size_t handedOver_ = 0;
};

// The input file, telling the host of every piece read or scanned.
class ReportedInput final : public ByteSource {
public:
    ReportedInput(const std::filesystem::path& path, CleaningHost& host)
        : file_(path), host_(host) {}

    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t got = file_.Read(into, size);
        host_.InputRead();
        return got;
    }
    std::filesystem::path Path() const override { return file_.Path(); }
    bool Map(std::string_view& bytes) override { return file_.Map(bytes); }
    bool Changed() const override { return file_.Changed(); }
    void Scanned() override { host_.InputRead(); }

private:
    InputFile file_;
    CleaningHost& host_;
};

// Whether a parcel has an end: the text's last line that closes a parcel comes after the
// parcel's first. Looked up at the first parcel, so that a text without parcels pays nothing.
class ParcelEnds {
public:
    explicit ParcelEnds(Line text) : text_(text) {}

    bool ClosedAfter(Line opening) {
        if (!found_) {
            lastClose_ = LastParcelClose(text_);
            found_ = true;
        }
        return lastClose_ != nullptr && lastClose_ > opening.data();
    }

private:
    Line text_;
    bool found_ = false;
    const char* lastClose_ = nullptr;
};

// Where the cleaning of a parcel puts its lines: kept ones to the output, removed ones to
// the report, if the host wants one.
class ParcelOutput {
public:
    ParcelOutput(TextFileWriter& writer, std::vector<RemovedPoint>& removed, bool reported)
        : writer_(writer), removed_(removed), reported_(reported) {}

    void Keep(Line line) { writer_.WriteLine(line); }
    void Removed(std::size_t index, Line line, bool closingPoint) {
        if (reported_) removed_.push_back({index, line, closingPoint});
    }

private:
    TextFileWriter& writer_;
    std::vector<RemovedPoint>& removed_;
    bool reported_;
};

}  // namespace

void CleanSimaFile(const std::filesystem::path& input, const std::filesystem::path& output,
                   CleaningHost& host) {
    host.ClearLog();
    LineSource lines(std::make_unique<ReportedInput>(input, host));
    OutputFile file(output);
    CleanSimaLines(lines, file, host);
}

void CleanSimaLines(LineSource& lines, ByteSink& output, CleaningHost& host) {
    TextFileWriter writer(output, lines.Text());
    host.SetProgressPosition(0);
    // An empty input has no last line to point at; its bar stays at 0.
    host.SetProgressMax(lines.Count() == 0 ? 0 : static_cast<std::int64_t>(lines.Count()) - 1);

    BarSteps bar(host);
    const bool reportParcels = host.WantsCleanedParcels();
    // Reused for every parcel, so that a parcel costs no allocation.
    std::string logLine;
    std::vector<RemovedPoint> removed;
    ParcelOutput parcelOutput(writer, removed, reportParcels);
    ParcelCleaner<ParcelOutput> cleaner(parcelOutput);
    ParcelEnds ends(lines.Text());
    for (Line line; lines.Next(line);) {
        if (!OpensParcel(line)) {
            writer.WriteLine(line);
            bar.Add();
            continue;
        }
        bar.HandOver();
        logLine = kParcelLogPrefix;
        AppendCp932AsUtf8(ParcelNameText(line), logLine);
        host.AddLogLine(logLine);
        const std::size_t firstLine = bar.LinesRead();
        bar.Add();
        removed.clear();
        if (ends.ClosedAfter(line)) {
            cleaner.Open(line);
            while (lines.Next(line) && !ClosesParcel(line)) {
                cleaner.Add(line);
                bar.Add();
            }
            cleaner.Close(line);
            bar.Add();
        } else {
            // Without its end the parcel's closing point is unknown: keep every line.
            writer.WriteLine(line);
            while (lines.Next(line)) {
                writer.WriteLine(line);
                bar.Add();
            }
            bar.HandOver();
            host.AddLogLine(kUnclosedParcelWarning);
        }
        if (reportParcels) host.ParcelCleaned({logLine, firstLine, removed});
    }

    bar.HandOver();
    writer.Flush();  // pieces of the input among it
    lines.Finish();
    writer.Close();
    host.ShowMessage(kCleaningFinishedMessage);
    host.SetProgressPosition(0);
}

}  // namespace lotmend
