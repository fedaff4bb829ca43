// Feeds arbitrary bytes through the cleaning run, from memory to memory (reading and writing
// files are covered by the fault tests), and compares what it writes, removes and logs with a
// small model of the rule written here, on the lines as the rules for reading cut them:
// byte for byte, line for line of what was removed, parcel for parcel of the log. Cleaning
// the output again changes nothing.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CleaningRun.h"
#include "Errors.h"
#include "LineSource.h"
#include "MemorySource.h"
#include "RecordingHost.h"
#include "FixedTexts.h"

namespace lotmend {
namespace {

using messages::kCleaningFinishedMessage;

using Lines = std::vector<std::string_view>;

[[noreturn]] void Violated(const char* property) {
    std::fprintf(stderr, "property violated: %s\n", property);
    std::abort();
}

void Check(bool holds, const char* property) {
    if (!holds) Violated(property);
}

// Whether the rules for reading refuse the bytes as no text: a UTF-16 byte-order mark first,
// or anything but NUL after a NUL.
bool IsRefused(std::string_view text) {
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") return true;
    const std::size_t nul = text.find('\0');
    return nul != std::string_view::npos &&
           text.find_first_not_of('\0', nul) != std::string_view::npos;
}

// Lines as the rules for reading say, byte by byte: CR, LF or CR LF ends a line, NUL padding
// ends the text, a break at the very end adds no empty line. Independent of LineSource on
// purpose.
Lines ExpectedLines(std::string_view text) {
    Lines lines;
    std::size_t start = 0, i = 0;
    for (; i < text.size() && text[i] != '\0'; ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (i > start) lines.push_back(text.substr(start, i - start));
    return lines;
}

// Splits an output, which must be lines each followed by CR LF and nothing else.
Lines OutputLines(std::string_view output) {
    Lines lines;
    while (!output.empty()) {
        const std::size_t end = output.find("\r\n");
        Check(end != std::string_view::npos, "output ends in CR LF");
        const std::string_view line = output.substr(0, end);
        Check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos,
              "no break or NUL inside an output line");
        lines.push_back(line);
        output.remove_prefix(end + 2);
    }
    return lines;
}

std::string_view CodeOf(std::string_view line) { return line.substr(0, 3); }

// A line removed from the input: its index there, and whether it went as the closing point.
struct Removal {
    std::size_t index;
    bool closingPoint;
    bool operator==(const Removal& other) const {
        return index == other.index && closingPoint == other.closingPoint;
    }
};

// What the model says a run does with the input's lines.
struct Model {
    Lines output;
    std::vector<Removal> removed;  // in the order of the input
    // Each parcel as the host hears it: "begun N", "unclosed N", N its D00 line's index.
    std::vector<std::string> parcels;
};

// The rule, step by step. A parcel opens at a D00 line outside a parcel and closes at the
// next D99 line; a D00 line before that ends it without a D99, and such a parcel is written
// as it stands. A closed parcel's points lose every repeat in a run of equal points; then a
// last point equal to the first goes, as long as two or more points are left.
Model ModelOf(const Lines& in) {
    Model model;
    for (std::size_t i = 0; i < in.size();) {
        if (CodeOf(in[i]) != "D00") {
            model.output.push_back(in[i++]);
            continue;
        }
        model.parcels.push_back("begun " + std::to_string(i));
        std::size_t end = i + 1;
        while (end < in.size() && CodeOf(in[end]) != "D00" && CodeOf(in[end]) != "D99") ++end;
        if (end == in.size() || CodeOf(in[end]) == "D00") {
            model.output.insert(model.output.end(), in.begin() + i, in.begin() + end);
            model.parcels.push_back("unclosed " + std::to_string(i));
            i = end;
            continue;
        }
        std::vector<std::size_t> kept;  // the points left, by index
        std::vector<Removal> removed;
        for (std::size_t p = i + 1; p < end; ++p) {
            if (!kept.empty() && in[kept.back()] == in[p])
                removed.push_back({p, false});
            else
                kept.push_back(p);
        }
        if (kept.size() >= 2 && in[kept.back()] == in[kept.front()]) {
            removed.push_back({kept.back(), true});
            kept.pop_back();
        }
        std::sort(removed.begin(), removed.end(),
                  [](const Removal& a, const Removal& b) { return a.index < b.index; });
        model.removed.insert(model.removed.end(), removed.begin(), removed.end());
        model.output.push_back(in[i]);
        for (std::size_t p : kept) model.output.push_back(in[p]);
        model.output.push_back(in[end]);
        i = end + 1;
    }
    return model;
}

std::string WithCrLf(const Lines& lines) {
    std::string bytes;
    for (std::string_view line : lines) bytes.append(line).append("\r\n");
    return bytes;
}

// Keeps what a run writes.
class MemorySink final : public ByteSink {
public:
    void Write(const char* data, std::size_t size) override { bytes.append(data, size); }
    void Commit() override { committed = true; }

    std::string bytes;
    bool committed = false;
};

// Records the parcels a run tells of and the lines it says it removed, with their input
// indexes.
class RemovalRecordingHost final : public test::RecordingHost {
public:
    bool WantsCleanedParcels() const override { return true; }
    void ParcelBegun(Line nameText, std::size_t firstLine) override {
        parcels.push_back("begun " + std::to_string(firstLine));
        named.emplace_back(firstLine, nameText);
        RecordingHost::ParcelBegun(nameText, firstLine);
    }
    void ParcelUnclosed(Line nameText, std::size_t firstLine) override {
        parcels.push_back("unclosed " + std::to_string(firstLine));
        named.emplace_back(firstLine, nameText);
        RecordingHost::ParcelUnclosed(nameText, firstLine);
    }
    void ParcelCleaned(const CleanedParcel& parcel) override {
        for (const RemovedPoint& point : parcel.removed) {
            removed.push_back({parcel.firstLine + point.index, point.closingPoint});
            removedLines.emplace_back(point.line);
        }
    }

    std::vector<std::string> parcels;
    std::vector<std::pair<std::size_t, std::string>> named;  // first line, name text
    std::vector<Removal> removed;
    std::vector<std::string> removedLines;
};

// The run did what the model says: the output, each removed line with its reason, each
// parcel with its warning, the log and the closing message.
void CheckAgainstModel(const Lines& in, const std::string& output,
                       const RemovalRecordingHost& host) {
    const Model model = ModelOf(in);
    Check(output == WithCrLf(model.output), "the output is the model's, byte for byte");
    Check(host.removed == model.removed, "the lines told removed are the model's, with reasons");
    for (std::size_t i = 0; i < host.removed.size(); ++i)
        Check(host.removedLines[i] == in[host.removed[i].index],
              "a removed line is told with its text");
    Check(host.parcels == model.parcels, "each parcel is begun, and warned of, as the model says");
    for (const auto& [first, name] : host.named)
        Check(name == (in[first].size() > 4 ? in[first].substr(4) : std::string_view()),
              "a parcel is named by its D00 line from the fifth byte");
    Check(host.log.size() == model.parcels.size(), "a log line per parcel and per warning");
    const bool warned = std::any_of(model.parcels.begin(), model.parcels.end(),
                                    [](const std::string& p) { return p[0] == 'u'; });
    Check(host.messages.size() == 1 && (host.messages[0] == kCleaningFinishedMessage) == !warned &&
              host.messages[0].rfind(kCleaningFinishedMessage, 0) == 0,
          "the closing message, with a line more after a warning");
    Check(host.highestMax == static_cast<std::int64_t>(in.empty() ? 0 : in.size() - 1),
          "the bar's maximum is one less than the line count");
    Check(host.bar.Position() == 0, "bar reset");
}

// Read in pieces, and through a buffer, of sizes picked by the input itself, so that line
// breaks, CR LF pairs and parcels fall across reads and refills at every place.
std::size_t PieceSize(const std::string& input) {
    return input.empty() ? 1 : 1 + static_cast<unsigned char>(input.back()) % 16;
}

// How a run gets its input's bytes: a file through a buffer that holds it whole, a file
// through a small buffer (read twice, refilled between lines), or a pipe (kept whole).
enum class Input { kWhole, kSmallBuffer, kPipe };

LineSource SourceOf(const std::string& input, Input how) {
    using test::MemorySource;
    const auto kind = how == Input::kPipe ? MemorySource::Kind::kPipe : MemorySource::Kind::kFile;
    const std::size_t buffer = how == Input::kSmallBuffer ? 1 + PieceSize(input) : input.size() + 2;
    return LineSource(std::make_unique<MemorySource>(input, kind, PieceSize(input)), buffer);
}

// Refused bytes are refused before the run writes or shows anything, read any way.
void CheckRefused(const std::string& input) {
    for (const Input how : {Input::kWhole, Input::kSmallBuffer, Input::kPipe}) {
        test::RecordingHost host;
        MemorySink sink;
        try {
            LineSource lines = SourceOf(input, how);
            CleanSimaLines(lines, sink, host);
            Violated("bytes that are not text are refused");
        } catch (const ENotSimaText&) {
        }
        Check(sink.bytes.empty() && !sink.committed, "a refused input writes nothing");
        Check(host.log.empty() && host.messages.empty() && host.highestMax == -1,
              "a refused input shows nothing");
    }
}

std::vector<std::string> ReadLines(const std::string& input, Input how) {
    std::vector<std::string> read;
    LineSource source = SourceOf(input, how);
    do {
        for (Line line; source.Next(line);) read.emplace_back(line);
    } while (source.Refill());
    Check(source.Count() == read.size(), "the reader counts the lines it gives");
    return read;
}

std::string Clean(const std::string& input, test::RecordingHost& host, Input how = Input::kWhole) {
    MemorySink sink;
    LineSource lines = SourceOf(input, how);
    CleanSimaLines(lines, sink, host);
    Check(sink.committed, "the output is committed");
    Check(!host.messages.empty() && host.messages.back().rfind(kCleaningFinishedMessage, 0) == 0,
          "the closing message is shown");
    return std::move(sink.bytes);
}

}  // namespace
}  // namespace lotmend

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lotmend;
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (IsRefused(input)) {
        CheckRefused(input);
        return 0;
    }
    test::RecordingHost host;
    const std::string output = Clean(input, host);
    test::RecordingHost smallBufferHost;
    Check(Clean(input, smallBufferHost, Input::kSmallBuffer) == output,
          "lines read through a small buffer are cleaned the same");
    Check(smallBufferHost.log == host.log && smallBufferHost.messages == host.messages &&
              smallBufferHost.barAtReports == host.barAtReports,
          "lines read through a small buffer are shown the same");

    const Lines inLines = ExpectedLines(input);
    const std::vector<std::string> read = ReadLines(input, Input::kWhole);
    Check(std::equal(read.begin(), read.end(), inLines.begin(), inLines.end()),
          "the reader cuts lines as the rules say");
    Check(ReadLines(input, Input::kSmallBuffer) == read && ReadLines(input, Input::kPipe) == read,
          "a small buffer and a pipe give the same lines");
    OutputLines(output);  // checks that every line ends in CR LF
    RemovalRecordingHost reporting;
    Check(Clean(input, reporting) == output, "a host that asks what was removed gets the same");
    Check(reporting.log == host.log && reporting.messages == host.messages,
          "a host that asks what was removed shows the same");
    CheckAgainstModel(inLines, output, reporting);
    RemovalRecordingHost reportingSmall;
    Check(Clean(input, reportingSmall, Input::kSmallBuffer) == output,
          "a report through a small buffer is cleaned the same");
    Check(reportingSmall.removed == reporting.removed &&
              reportingSmall.removedLines == reporting.removedLines &&
              reportingSmall.parcels == reporting.parcels &&
              reportingSmall.named == reporting.named && reportingSmall.log == reporting.log,
          "a report through a small buffer tells the same, its lines outliving refills");

    test::RecordingHost again;
    Check(Clean(output, again) == output, "cleaning the output again changes nothing");
    return 0;
}
