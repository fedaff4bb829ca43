// Feeds arbitrary bytes through the cleaning run, from memory to memory (reading and writing
// files are covered by the fault tests), and checks what must hold for every input: the
// output is the input's lines with CR LF breaks, lines outside parcels are copied unchanged,
// a cleaned parcel keeps its D00 and D99 lines, gains no line and has no two equal
// neighbours, and the lines a run says it removed are exactly the missing ones. Cleaning is
// not quite idempotent: D00, A, B, A, A, D99 becomes D00, A, B, A, D99, whose last point
// again repeats the first. So a second cleaning may drop such closing points and nothing
// else, and a third changes nothing.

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
#include "ParcelBlock.h"
#include "MemorySource.h"
#include "RecordingHost.h"
#include "SystemTexts.h"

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

bool IsSubsequence(const Lines& part, Lines::const_iterator from, Lines::const_iterator to) {
    for (std::string_view line : part) {
        while (from != to && *from != line) ++from;
        if (from == to) return false;
        ++from;
    }
    return true;
}

// Walks the input's lines alongside the output's, parcel by parcel.
void CheckCleaned(const Lines& in, const Lines& out, const test::RecordingHost& host) {
    std::size_t parcels = 0, unclosed = 0;
    auto o = out.begin();
    for (auto i = in.begin(); i != in.end();) {
        Check(o != out.end(), "output has every line");
        if (!OpensParcel(*i)) {
            Check(*o++ == *i++, "a line outside a parcel is copied unchanged");
            continue;
        }
        ++parcels;
        auto close = i + 1;
        while (close != in.end() && !ClosesParcel(*close)) ++close;
        if (close == in.end()) {
            ++unclosed;
            Check(Lines(o, out.end()) == Lines(i, in.end()), "an unclosed parcel is kept whole");
            o = out.end();
            break;
        }
        Check(*o == *i, "the D00 line is kept");
        auto outClose = o + 1;
        while (outClose != out.end() && !ClosesParcel(*outClose)) ++outClose;
        Check(outClose != out.end() && *outClose == *close, "the D99 line is kept");
        Check(IsSubsequence(Lines(o + 1, outClose), i + 1, close),
              "a cleaned parcel holds only its own lines, in order");
        for (auto line = o; line != outClose; ++line)
            Check(*line != *(line + 1), "no two adjacent lines of a parcel are equal");
        o = outClose + 1;
        i = close + 1;
    }
    Check(o == out.end(), "output has no extra line");
    Check(host.log.size() == parcels + unclosed, "one log line per parcel");
    Check(host.highestMax == static_cast<std::int64_t>(in.empty() ? 0 : in.size() - 1),
          "the bar's maximum is one less than the line count");
    Check(host.bar.Position() == 0, "bar reset");
}

// Cleaning a cleaned file again may only drop a parcel's last point that equals its first.
void CheckCleanedAgain(const Lines& once, const Lines& twice) {
    auto t = twice.begin();
    bool inParcel = false;
    std::size_t opened = 0;
    for (std::size_t j = 0; j < once.size(); ++j) {
        if (!inParcel && OpensParcel(once[j])) {
            inParcel = true;
            opened = j;
        } else if (inParcel && ClosesParcel(once[j])) {
            inParcel = false;
        }
        if (t != twice.end() && *t == once[j]) {
            ++t;
            continue;
        }
        const bool closingPoint = inParcel && j >= opened + 2 && j + 1 < once.size() &&
                                  ClosesParcel(once[j + 1]) && once[j] == once[opened + 1];
        Check(closingPoint, "cleaning again drops nothing but closing points");
    }
    Check(t == twice.end(), "cleaning again adds nothing");
}

// Keeps what a run writes.
class MemorySink final : public ByteSink {
public:
    void Write(const char* data, std::size_t size) override { bytes.append(data, size); }
    void Commit() override { committed = true; }

    std::string bytes;
    bool committed = false;
};

// Records the input line indexes a run says it removed.
class RemovalRecordingHost final : public test::RecordingHost {
public:
    bool WantsCleanedParcels() const override { return true; }
    void ParcelCleaned(const CleanedParcel& parcel) override {
        for (const RemovedPoint& point : parcel.removed) {
            removed.push_back(parcel.firstLine + point.index);
            removedLines.emplace_back(point.line);
        }
    }

    std::vector<std::size_t> removed;
    std::vector<std::string> removedLines;
};

// The output is the input without the lines a run says it removed.
void CheckRemovalsTold(const Lines& in, const Lines& out, const RemovalRecordingHost& host) {
    Lines kept;
    std::size_t next = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (next < host.removed.size() && host.removed[next] == i) {
            Check(host.removedLines[next] == in[i], "a removed line is told with its text");
            ++next;
            continue;
        }
        kept.push_back(in[i]);
    }
    Check(next == host.removed.size(), "removed lines are told once each, in order");
    Check(kept == out, "the output is the input less the lines told removed");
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
    Check(!host.messages.empty() && host.messages.back() == kCleaningFinishedMessage,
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
    const Lines outLines = OutputLines(output);
    CheckCleaned(inLines, outLines, host);
    RemovalRecordingHost reporting;
    Check(Clean(input, reporting) == output, "a host that asks what was removed gets the same");
    RemovalRecordingHost reportingSmall;
    Check(Clean(input, reportingSmall, Input::kSmallBuffer) == output,
          "a report through a small buffer is cleaned the same");
    Check(reportingSmall.removed == reporting.removed &&
              reportingSmall.removedLines == reporting.removedLines &&
              reportingSmall.log == reporting.log,
          "a report through a small buffer tells the same, its removed lines outliving refills");
    CheckRemovalsTold(inLines, outLines, reporting);

    const std::string outputAgain = Clean(output, host);
    if (outputAgain == output) return 0;
    CheckCleanedAgain(outLines, OutputLines(outputAgain));
    Check(Clean(outputAgain, host) == outputAgain, "a third cleaning changes nothing");
    return 0;
}
