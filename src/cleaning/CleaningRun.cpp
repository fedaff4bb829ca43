#include "CleaningRun.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ParcelCleaner.h"
#include "Errors.h"
#include "InputFile.h"
#include "LineSource.h"
#include "OutputFile.h"
#include "ParcelBlock.h"
#include "TextFileWriter.h"
#include "Tuning.h"

namespace lotmend {

namespace {

// How often a run reads a file that another program keeps changing before it gives up.
constexpr int kReadsOfChangingInput = 3;

// The lines read, told to the host in batches of tuning::kLinesPerReport. Every batch is told
// before the host hears anything else, so that it knows as much as it would with a call per
// line.
class LinesRead {
public:
    explicit LinesRead(CleaningHost& host) : host_(host) {}

    void Add() {
        if (++read_ - told_ == tuning::kLinesPerReport) Tell();
    }
    void Tell() {
        if (read_ == told_) return;
        host_.LinesDone(read_);
        told_ = read_;
    }
    std::size_t Count() const { return read_; }

private:
    CleaningHost& host_;
    std::size_t read_ = 0;
    std::size_t told_ = 0;
};

// An input, telling the host of every piece read.
class ReportedInput final : public ByteSource {
public:
    ReportedInput(std::unique_ptr<ByteSource> source, CleaningHost& host)
        : source_(std::move(source)), host_(host) {}

    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t got = source_->Read(into, size);
        host_.InputRead();
        return got;
    }
    std::filesystem::path Path() const override { return source_->Path(); }
    std::uint64_t SizeHint() const override { return source_->SizeHint(); }
    bool CanRewind() const override { return source_->CanRewind(); }
    void Rewind() override { source_->Rewind(); }
    bool Changed() const override { return source_->Changed(); }

private:
    std::unique_ptr<ByteSource> source_;
    CleaningHost& host_;
};

// Copies of the lines that must outlive the input's buffer when it moves on: the few a
// parcel's cleaning still compares, and those a report of the parcel names. Kept until the
// parcel ends.
class HeldLines {
public:
    // Points `line` at a copy of itself when it lies in `buffer`.
    void Keep(Line& line, Line buffer) {
        const std::less<const char*> before;
        if (before(line.data(), buffer.data()) ||
            !before(line.data(), buffer.data() + buffer.size()))
            return;
        copies_.emplace_back(line);
        line = copies_.back();
    }
    void Clear() { copies_.clear(); }

private:
    std::deque<std::string> copies_;  // a deque keeps its strings in place as it grows
};

// The writer of a run whose output is thrown away: the lines are cleaned, not written.
struct NoWriter {
    void WriteLine(Line) {}
    void ReleaseInput() {}
    void SetInput(Line) {}
    void Flush() {}
};

// Where the cleaning of a parcel puts its lines: kept ones to the output, removed ones to
// the report, if the host wants one.
template <typename Writer>
class ParcelOutput {
public:
    ParcelOutput(Writer& writer, std::vector<RemovedPoint>& removed, bool reported)
        : writer_(writer), removed_(removed), reported_(reported) {}

    void Keep(Line line) { writer_.WriteLine(line); }
    void Removed(std::size_t index, Line line, bool closingPoint) {
        if (reported_) removed_.push_back({index, line, closingPoint});
    }

private:
    Writer& writer_;
    std::vector<RemovedPoint>& removed_;
    bool reported_;
};

// Every line into the writer, which is flushed at the end: the lines' part of a run. A parcel
// is cleaned as its lines come. One without a D99 (the next D00 line or the end of the text
// comes first) is written as it stands, since its closing point is unknown, and the host is
// told so once it has ended.
template <typename Writer>
void CleanLines(LineSource& lines, Writer& writer, CleaningHost& host) {
    LinesRead read(host);
    const bool reportParcels = host.WantsCleanedParcels();
    // Reused for every parcel, so that a parcel costs no allocation.
    std::vector<RemovedPoint> removed;
    ParcelOutput<Writer> parcelOutput(writer, removed, reportParcels);
    ParcelCleaner<ParcelOutput<Writer>> cleaner(parcelOutput);
    enum class In { kNoParcel, kParcel, kUnclosedParcel } in = In::kNoParcel;
    Line nameText;
    std::size_t firstLine = 0;
    HeldLines held;
    const auto keep = [&](Line& line) { held.Keep(line, lines.Buffered()); };
    const auto next = [&](Line& line) {
        while (!lines.Next(line)) {
            // The buffer moves on: nothing may point into it any more.
            writer.ReleaseInput();
            if (in == In::kParcel) cleaner.ForEachLineHeld(keep);
            if (in == In::kUnclosedParcel || (in == In::kParcel && reportParcels)) keep(nameText);
            if (in != In::kNoParcel && reportParcels)
                for (RemovedPoint& point : removed) keep(point.line);
            if (!lines.Refill()) return false;
            writer.SetInput(lines.Buffered());
        }
        return true;
    };
    const auto endUnclosed = [&] {
        host.ParcelUnclosed(nameText, firstLine);
        if (reportParcels) host.ParcelCleaned({nameText, firstLine, removed});
        held.Clear();
        in = In::kNoParcel;
    };
    for (Line line; next(line);) {
        if (in == In::kParcel) {
            read.Add();
            if (!ClosesParcel(line)) {
                cleaner.Add(line);
                continue;
            }
            cleaner.Close(line);
            in = In::kNoParcel;
            if (reportParcels) host.ParcelCleaned({nameText, firstLine, removed});
            held.Clear();
            continue;
        }
        if (OpensParcel(line)) {
            read.Tell();
            if (in == In::kUnclosedParcel) endUnclosed();
            nameText = ParcelNameText(line);
            firstLine = read.Count();
            host.ParcelBegun(nameText, firstLine);
            removed.clear();
            in = lines.ParcelCloses(line) ? In::kParcel : In::kUnclosedParcel;
            if (in == In::kParcel) {
                cleaner.Open(line);
                read.Add();
                continue;
            }
        }
        writer.WriteLine(line);
        read.Add();
    }
    read.Tell();
    if (in == In::kUnclosedParcel) endUnclosed();
    writer.Flush();
}

}  // namespace

void CleanSima(const std::function<std::unique_ptr<ByteSource>()>& openInput,
               const std::function<std::unique_ptr<ByteSink>()>& makeOutput, CleaningHost& host) {
    for (int attempt = 1;; ++attempt) {
        try {
            host.RunBegun();
            std::unique_ptr<ByteSource> input = openInput();
            std::function<void()> inputCheck = input->ChangeCheck();
            LineSource lines(std::make_unique<ReportedInput>(std::move(input), host));
            const std::unique_ptr<ByteSink> output = makeOutput();
            output->CheckInputBeforeReplacing(std::move(inputCheck));
            CleanSimaLines(lines, *output, host);
            return;
        } catch (const EInputChanged&) {
            // Another program wrote the file meanwhile: what was read is dropped with its
            // copy, and the file is read again as it is now.
            if (attempt == kReadsOfChangingInput) throw;
        }
    }
}

void CleanSimaFile(const std::filesystem::path& input, const std::filesystem::path& output,
                   CleaningHost& host) {
    CleanSima([&] { return std::make_unique<InputFile>(input); },
              [&] { return std::make_unique<OutputFile>(output); }, host);
}

void CleanSimaLines(LineSource& lines, ByteSink& output, CleaningHost& host) {
    host.LinesCounted(lines.Count());
    host.TextMeasured(lines.Shape());
    if (output.Discards()) {
        NoWriter writer;
        CleanLines(lines, writer, host);
    } else {
        // A small text's cleaned copy, which is at most twice its size, needs no more room.
        const std::size_t room =
            lines.HeldWhole() ? 2 * lines.Buffered().size() + 2 : TextFileWriter::kBufferSize;
        TextFileWriter writer(output, lines.Buffered(),
                              std::min(room, TextFileWriter::kBufferSize));
        CleanLines(lines, writer, host);
    }
    lines.Finish();
    output.Commit();
    if (!output.PutInPlaceLater()) host.RunFinished();
}

}  // namespace lotmend
