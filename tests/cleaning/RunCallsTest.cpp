#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CleaningRun.h"
#include "LineSource.h"
#include "MemorySource.h"

namespace lotmend {
namespace {

// Every call a run makes to its output and its host, in order, as text; it can be made to
// fail at a given write or parcel, as a full disk or a host would.
class CallLog final : public CleaningHost, public ByteSink {
public:
    std::vector<std::string> calls;
    std::size_t failAtWrite = 0;    // from 1; 0: never
    std::size_t failAtParcel = 0;   // from 1; 0: never
    std::size_t failAtCleaned = 0;  // from 1; 0: never
    bool wantsCleanedParcels = false;
    bool discards = false;

    void Write(const char* data, std::size_t size) override {
        if (++writes_ == failAtWrite) throw std::runtime_error("write failed");
        calls.push_back("write " + std::string(data, size));
    }
    void Commit() override { calls.push_back("commit"); }
    bool Discards() const override { return discards; }
    void RunBegun() override { calls.push_back("begun"); }
    void LinesCounted(std::size_t count) override {
        calls.push_back("counted " + std::to_string(count));
    }
    void TextMeasured(const TextShape& shape) override {
        calls.push_back("measured " + std::to_string(shape.crLfBreaks));
    }
    void LinesDone(std::size_t lines) override { calls.push_back("done " + std::to_string(lines)); }
    void ParcelBegun(Line nameText, std::size_t firstLine) override {
        if (++parcels_ == failAtParcel) throw std::runtime_error("host failed");
        calls.push_back("parcel " + std::string(nameText) + " " + std::to_string(firstLine));
    }
    void ParcelUnclosed(Line nameText, std::size_t firstLine) override {
        calls.push_back("unclosed " + std::string(nameText) + " " + std::to_string(firstLine));
    }
    void RunFinished() override { calls.push_back("finished"); }
    void InputRead() override { calls.push_back("read"); }
    bool WantsCleanedParcels() const override { return wantsCleanedParcels; }
    void ParcelCleaned(const CleanedParcel& parcel) override {
        if (++cleaned_ == failAtCleaned) throw std::runtime_error("report failed");
        std::string call =
            "cleaned " + std::string(parcel.nameText) + " " + std::to_string(parcel.firstLine);
        for (const RemovedPoint& point : parcel.removed)
            call += " " + std::to_string(point.index) + (point.closingPoint ? "c " : " ") +
                    std::string(point.line);
        calls.push_back(call);
    }

private:
    std::size_t writes_ = 0;
    std::size_t parcels_ = 0;
    std::size_t cleaned_ = 0;
};

// Parcels of a few points each, some repeated, between lines outside any parcel; the last
// parcel has no end, nor has every `unclosedEvery`-th (0: none), which the next D00 ends.
std::string Survey(std::size_t parcels, const char* lineBreak, std::size_t unclosedEvery = 0) {
    std::string text = std::string("G00,01,lotmend test,") + lineBreak;
    for (std::size_t p = 1; p <= parcels; ++p) {
        const std::string n = std::to_string(p);
        text += "D00," + n + ",101-" + n + ",1," + lineBreak;
        text += "B01," + n + ",P1," + lineBreak;
        text += "B01," + n + ",P2," + lineBreak;
        if (p % 3 == 0) text += "B01," + n + ",P2," + lineBreak;
        text += "B01," + n + ",P1," + lineBreak;
        if (p != parcels && (unclosedEvery == 0 || p % unclosedEvery != 0))
            text += std::string("D99,") + lineBreak;
        if (p % 5 == 0) text += "A01," + n + ",X,-1.0,2.0," + lineBreak;
    }
    return text;
}

// Parcels of many points, nearly all of them repeats of the one before.
std::string RepeatedPoints(std::size_t parcels, std::size_t points) {
    std::string text;
    for (std::size_t p = 1; p <= parcels; ++p) {
        text += "D00," + std::to_string(p) + ",big,1,\r\n";
        for (std::size_t i = 0; i < points; ++i)
            text += "B01,1,P" + std::to_string(i / 1000) + ",\r\n";
        text += "D99,\r\n";
    }
    return text;
}

// The calls of a run of `bytes` read through a buffer of `bufferSize` bytes, in reads of at
// most `piece` bytes, logged by a copy of `host`, with the reads left out and the writes
// joined: what the output gets and the host hears. The message of what a call raised ends
// them.
std::vector<std::string> CallsOf(const std::string& bytes, std::size_t bufferSize,
                                 std::size_t piece, const CallLog& host) {
    CallLog log = host;
    try {
        LineSource lines(
            std::make_unique<test::MemorySource>(bytes, test::MemorySource::Kind::kFile, piece),
            bufferSize);
        CleanSimaLines(lines, log, log);
    } catch (const std::runtime_error& error) {
        log.calls.push_back(error.what());
    }
    std::vector<std::string> calls;
    for (std::string& call : log.calls) {
        const bool write = call.rfind("write ", 0) == 0;
        if (write && !calls.empty() && calls.back().rfind("write ", 0) == 0)
            calls.back() += call.substr(6);
        else if (call != "read")
            calls.push_back(std::move(call));
    }
    return calls;
}

// Whatever the buffer the input is read through, the output and the host hear the same calls
// in the same order as with the whole text in the buffer: the bytes written, the lines done,
// the parcels (with their removed points, for a host that asks). Small buffers make lines,
// parcels and their removed points outlive many refills.
TEST(RunCallsTest, TheBufferChangesNothingTheOutputAndTheHostHear) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"crlf", Survey(40, "\r\n")},
        {"lf, copied through the writer's buffer", Survey(40, "\n")},
        {"lone cr", Survey(300, "\r")},
        {"parcels ended by the next D00", Survey(60, "\r\n", 4)},
        {"many removed points", RepeatedPoints(3, 3000)},
        {"long lines", "D00,1," + std::string(500, 'n') + "\r\n" + std::string(300, 'p') + "\r\n" +
                           std::string(300, 'p') + "\r\nB\r\n" + std::string(300, 'p') +
                           "\r\nD99\r\n"},
    };
    for (const auto& c : cases)
        for (const bool wantsCleanedParcels : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(wantsCleanedParcels ? "with the cleaned parcels" : "");
            CallLog host;
            host.wantsCleanedParcels = wantsCleanedParcels;
            const std::vector<std::string> whole =
                CallsOf(c.bytes, c.bytes.size() + 2, 1 << 20, host);
            EXPECT_EQ(whole.back(), "finished");
            for (const std::size_t buffer : {2, 7, 64, 4096})
                for (const std::size_t piece : {std::size_t{3}, std::size_t{1} << 20}) {
                    SCOPED_TRACE("buffer " + std::to_string(buffer) + ", reads of " +
                                 std::to_string(piece));
                    const std::vector<std::string> calls = CallsOf(c.bytes, buffer, piece, host);
                    EXPECT_TRUE(calls == whole);  // not printed: thousands of calls
                    for (std::size_t i = 0; i < std::min(calls.size(), whole.size()); ++i) {
                        if (calls[i] == whole[i]) continue;
                        ADD_FAILURE() << "call " << i << ": " << calls[i].substr(0, 80) << " / "
                                      << whole[i].substr(0, 80);
                        break;
                    }
                }
        }
}

// A write or a host that fails stops the run there: the calls before it are those of a run
// that goes on, and nothing follows the error; the output is never committed.
TEST(RunCallsTest, StopsWhereTheOutputOrTheHostFails) {
    // Over a megabyte, the writer's buffer: more than one write.
    const std::string survey = Survey(40000, "\n");
    const std::string repeats = RepeatedPoints(12, 1000);
    const struct {
        const char* name;
        const std::string& bytes;
        std::size_t failAtWrite;
        std::size_t failAtParcel;
        std::size_t failAtCleaned;
        bool wantsCleanedParcels;
    } cases[] = {
        {"first write", survey, 1, 0, 0, false},
        {"a later write", survey, 2, 0, 0, false},
        {"first parcel", survey, 0, 1, 0, false},
        {"a late parcel", survey, 0, 30000, 0, false},
        {"a late parcel's report", survey, 0, 0, 30000, true},
        {"a parcel after many removed points", repeats, 0, 5, 0, true},
        {"many removed points' report", repeats, 0, 0, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog failing;
        failing.failAtWrite = c.failAtWrite;
        failing.failAtParcel = c.failAtParcel;
        failing.failAtCleaned = c.failAtCleaned;
        failing.wantsCleanedParcels = c.wantsCleanedParcels;
        CallLog going = failing;
        going.failAtWrite = going.failAtParcel = going.failAtCleaned = 0;
        const std::vector<std::string> calls = CallsOf(c.bytes, 4096, 4096, failing);
        const std::vector<std::string> goingOn = CallsOf(c.bytes, 4096, 4096, going);
        ASSERT_FALSE(calls.empty());
        EXPECT_NE(std::string(calls.back()).find("failed"), std::string::npos) << calls.back();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "commit"), 0);
        ASSERT_LT(calls.size(), goingOn.size());
        // A failed write is the one call that differs: it wrote nothing.
        for (std::size_t i = 0; i + 2 < calls.size(); ++i) EXPECT_EQ(calls[i], goingOn[i]) << i;
    }
}

// A run whose output is thrown away writes nothing, and tells the host the same as one that
// writes: a check's verdict and its counts come from the host.
TEST(DiscardedOutputTest, GetsNoWriteAndTheHostHearsTheSame) {
    for (const char* lineBreak : {"\r\n", "\n"}) {
        SCOPED_TRACE(lineBreak[0] == '\r' ? "crlf" : "lf");
        const std::string bytes = Survey(400, lineBreak);
        std::vector<std::string> calls[2];
        for (const bool discards : {false, true}) {
            CallLog log;
            log.wantsCleanedParcels = true;
            log.discards = discards;
            LineSource lines(std::make_unique<test::MemorySource>(bytes), 4096);
            CleanSimaLines(lines, log, log);
            calls[discards] = std::move(log.calls);
        }
        const auto isWrite = [](const std::string& call) { return call.rfind("write ", 0) == 0; };
        EXPECT_TRUE(std::none_of(calls[1].begin(), calls[1].end(), isWrite));
        calls[0].erase(std::remove_if(calls[0].begin(), calls[0].end(), isWrite), calls[0].end());
        EXPECT_EQ(calls[0].back(), "finished");
        EXPECT_TRUE(calls[0] == calls[1]);
    }
}

}  // namespace
}  // namespace lotmend
