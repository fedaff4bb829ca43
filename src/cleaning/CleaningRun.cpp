#include "CleaningRun.h"

#include <exception>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "DuplicatePoints.h"
#include "InputFile.h"
#include "LineSource.h"
#include "OutputFile.h"
#include "ParcelBlock.h"
#include "RunRecording.h"
#include "TemporaryFiles.h"
#include "TextFileWriter.h"

namespace lotmend {

namespace {

// The lines read, told to the host in batches: a call per line cost more than the line's
// cleaning. Every batch is told before the host hears anything else, so that it knows as
// much as it would with a call per line.
template <typename Host>
class LinesRead {
public:
    explicit LinesRead(Host& host) : host_(host) {}

    void Add() {
        // Small enough batches that a bar keeps moving through a file without parcels.
        constexpr std::size_t kMostPending = 256;
        if (++read_ - told_ == kMostPending) Tell();
    }
    void Tell() {
        if (read_ == told_) return;
        host_.LinesDone(read_);
        told_ = read_;
    }
    std::size_t Count() const { return read_; }

private:
    Host& host_;
    std::size_t read_ = 0;
    std::size_t told_ = 0;
};

// An input, telling the host of every piece read or scanned.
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
    bool Map(std::string_view& bytes) override { return source_->Map(bytes); }
    bool Changed() const override { return source_->Changed(); }
    void Scanned() override { host_.InputRead(); }

private:
    std::unique_ptr<ByteSource> source_;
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

// The writer of a run whose output is thrown away: the lines are cleaned, not written.
struct NoWriter {
    void WriteLine(Line) {}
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

// Every line into the writer, which is flushed at the end: the lines' part of a run. For a
// host of a known class, its calls are made without a look-up, inline where they are small.
template <typename Host, typename Writer>
void CleanLines(LineSource& lines, Writer& writer, Host& host) {
    LinesRead<Host> read(host);
    const bool reportParcels = host.WantsCleanedParcels();
    // Reused for every parcel, so that a parcel costs no allocation.
    std::vector<RemovedPoint> removed;
    ParcelOutput<Writer> parcelOutput(writer, removed, reportParcels);
    ParcelCleaner<ParcelOutput<Writer>> cleaner(parcelOutput);
    ParcelEnds ends(lines.Text());
    for (Line line; lines.Next(line);) {
        if (!OpensParcel(line)) {
            writer.WriteLine(line);
            read.Add();
            continue;
        }
        read.Tell();
        const Line nameText = ParcelNameText(line);
        const std::size_t firstLine = read.Count();
        host.ParcelBegun(nameText, firstLine);
        read.Add();
        removed.clear();
        if (ends.ClosedAfter(line)) {
            cleaner.Open(line);
            while (lines.Next(line) && !ClosesParcel(line)) {
                cleaner.Add(line);
                read.Add();
            }
            cleaner.Close(line);
            read.Add();
        } else {
            // Without its end the parcel's closing point is unknown: keep every line.
            writer.WriteLine(line);
            while (lines.Next(line)) {
                writer.WriteLine(line);
                read.Add();
            }
            read.Tell();
            host.ParcelUnclosed();
        }
        if (reportParcels) host.ParcelCleaned({nameText, firstLine, removed});
    }
    read.Tell();
    writer.Flush();  // pieces of the input among it
}

// The end of a run, once every line is written.
void FinishRun(LineSource& lines, ByteSink& output, CleaningHost& host) {
    lines.Finish();
    output.Commit();
    host.RunFinished();
}

}  // namespace

void CleanSima(const std::function<std::unique_ptr<ByteSource>()>& openInput,
               const std::function<std::unique_ptr<ByteSink>()>& makeOutput, CleaningHost& host) {
    host.RunBegun();
    LineSource lines(std::make_unique<ReportedInput>(openInput(), host));
    const std::unique_ptr<ByteSink> output = makeOutput();
    // Without output, the cleaning alone is left: nothing for a second thread to do beside it.
    if (lines.Text().size() >= LineSource::kLargeText && !output->Discards())
        CleanSimaLinesOnTwoThreads(lines, *output, host);
    else
        CleanSimaLines(lines, *output, host);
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
        TextFileWriter writer(output, lines.Text());
        CleanLines(lines, writer, host);
    }
    FinishRun(lines, output, host);
}

void CleanSimaLinesOnTwoThreads(LineSource& lines, ByteSink& output, CleaningHost& host) {
    RunRecording recording(host.WantsCleanedParcels());
    std::thread cleaning;
    try {
        cleaning = StartThreadApartFromEndings([&] {
            std::exception_ptr failure;
            try {
                lines.TellPiecesTo(&recording);
                // A buffer of its own: this thread keeps nothing once it ends.
                TextFileWriter writer(
                    recording, lines.Text(),
                    std::unique_ptr<char[]>(new char[TextFileWriter::kBufferSize]));
                CleanLines(lines, writer, recording);
            } catch (const RunRecording::Abandoned&) {
            } catch (...) {
                failure = std::current_exception();
            }
            recording.End(failure);
        });
    } catch (const std::system_error&) {
        CleanSimaLines(lines, output, host);
        return;
    }
    struct Joined {  // also when the output or the host raises
        RunRecording& recording;
        std::thread& thread;
        LineSource& lines;
        ~Joined() {
            recording.Abandon();
            thread.join();
            lines.TellPiecesTo(nullptr);
        }
    };
    {
        Joined joined{recording, cleaning, lines};
        host.LinesCounted(lines.Count());
        host.TextMeasured(lines.Shape());
        recording.ReplayTo(output, host, lines);
    }
    FinishRun(lines, output, host);
}

}  // namespace lotmend
