#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CleaningRun.h"
#include "LineSource.h"
#include "MemorySource.h"
#include "RunRecording.h"
#include "TextFileWriter.h"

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
    void ParcelUnclosed() override { calls.push_back("unclosed"); }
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

// Bytes offered as if mapped, that tell the log of every piece looked at.
class LoggedSource final : public ByteSource {
public:
    LoggedSource(const std::string& bytes, CallLog& log) : bytes_(bytes), log_(log) {}

    std::size_t Read(char*, std::size_t) override { return 0; }
    bool Map(std::string_view& bytes) override {
        bytes = bytes_;
        return true;
    }
    void Scanned() override { log_.calls.push_back("scanned"); }

private:
    const std::string& bytes_;
    CallLog& log_;
};

// Parcels of a few points each, some repeated, between lines outside any parcel; the last
// parcel has no end.
std::string Survey(std::size_t parcels, const char* lineBreak) {
    std::string text = std::string("G00,01,lotmend test,") + lineBreak;
    for (std::size_t p = 1; p <= parcels; ++p) {
        const std::string n = std::to_string(p);
        text += "D00," + n + ",101-" + n + ",1," + lineBreak;
        text += "B01," + n + ",P1," + lineBreak;
        text += "B01," + n + ",P2," + lineBreak;
        if (p % 3 == 0) text += "B01," + n + ",P2," + lineBreak;
        text += "B01," + n + ",P1," + lineBreak;
        if (p != parcels) text += std::string("D99,") + lineBreak;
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

// The calls of a run on one thread, then on two, of the same bytes, with pieces of
// `chunkSize` bytes (the source's pieces looked at among them), each logged by a copy of
// `host`; the message of what either raised ends its calls.
std::pair<std::vector<std::string>, std::vector<std::string>> BothWays(const std::string& bytes,
                                                                       std::size_t chunkSize,
                                                                       const CallLog& host) {
    std::vector<std::string> calls[2];
    for (int threads = 1; threads <= 2; ++threads) {
        CallLog log = host;
        try {
            LineSource lines(std::make_unique<LoggedSource>(bytes, log), chunkSize);
            if (threads == 1)
                CleanSimaLines(lines, log, log);
            else
                CleanSimaLinesOnTwoThreads(lines, log, log);
        } catch (const std::runtime_error& error) {
            log.calls.push_back(error.what());
        }
        calls[threads - 1] = std::move(log.calls);
    }
    return {calls[0], calls[1]};
}

// Whatever the text, the output and the host hear the same calls in the same order: the
// writes, the lines done, the parcels (with their removed points, for a host that asks), the
// pieces read. Texts of many blocks of events, of many of the writer's buffers and of many
// removed points make the recording wait for the replay.
TEST(TwoThreadRunTest, MakesTheSameCallsInTheSameOrderAsOneThread) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t chunkSize;
    } cases[] = {
        {"empty", "", 1},
        {"crlf", Survey(40, "\r\n"), 7},
        {"lf, copied through the writer's buffer", Survey(40, "\n"), 3},
        {"many events, crlf", Survey(30000, "\r\n"), 4096},
        {"many buffers, lone cr", Survey(120000, "\r"), LineSource::kChunkSize},
        {"many removed points", RepeatedPoints(12, 10000), 4096},
    };
    for (const auto& c : cases)
        for (const bool wantsCleanedParcels : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(wantsCleanedParcels ? "with the cleaned parcels" : "");
            CallLog host;
            host.wantsCleanedParcels = wantsCleanedParcels;
            const auto [oneThread, twoThreads] = BothWays(c.bytes, c.chunkSize, host);
            EXPECT_EQ(oneThread.back(), "finished");
            EXPECT_TRUE(oneThread == twoThreads);  // not printed: thousands of calls
            if (oneThread != twoThreads && oneThread.size() == twoThreads.size()) {
                for (std::size_t i = 0; i < oneThread.size(); ++i) {
                    if (oneThread[i] == twoThreads[i]) continue;
                    ADD_FAILURE() << "call " << i << ": " << oneThread[i].substr(0, 80) << " / "
                                  << twoThreads[i].substr(0, 80);
                    break;
                }
            }
        }
}

// A write or a host that fails stops the run there, on two threads as on one: the same calls
// before it, the same error, nothing after it; the cleaning thread, however far ahead, gives
// up.
TEST(TwoThreadRunTest, StopsWhereTheOutputOrTheHostFails) {
    const std::string survey = Survey(100000, "\n");
    const std::string repeats = RepeatedPoints(12, 10000);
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
        {"a late parcel", survey, 0, 60000, 0, false},
        {"a late parcel's report", survey, 0, 0, 60000, true},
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
        const auto [oneThread, twoThreads] = BothWays(c.bytes, 4096, failing);
        EXPECT_NE(oneThread.back(), "finished");
        EXPECT_EQ(oneThread.size(), twoThreads.size());
        EXPECT_TRUE(oneThread == twoThreads);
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
            LineSource lines(std::make_unique<LoggedSource>(bytes, log), 4096);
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

// A writer's buffer is written whole wherever its event falls in a block: first, last, or
// first of the next. Recorded and replayed on one thread: the blocks fit without waiting.
TEST(RunRecordingTest, WritesABufferWhereverItsEventFalls) {
    constexpr std::size_t kBlock = RunRecording::kBlockSize;
    for (const std::size_t before :
         {std::size_t{0}, kBlock - 2, kBlock - 1, kBlock, 2 * kBlock - 1}) {
        SCOPED_TRACE(before);
        RunRecording recording(false);
        for (std::size_t i = 1; i <= before; ++i) recording.LinesDone(i);
        std::unique_ptr<char[]> buffer(new char[TextFileWriter::kBufferSize]);
        std::memcpy(buffer.get(), "B01,1,P1,\r\n", 11);
        recording.WriteBuffer(buffer, 11);
        EXPECT_NE(buffer, nullptr);  // a spare in its place
        recording.LinesDone(before + 1);
        recording.End();

        CallLog log;
        LineSource lines(std::make_unique<test::MemorySource>(""));
        recording.ReplayTo(log, log, lines);
        ASSERT_EQ(log.calls.size(), before + 2);
        EXPECT_EQ(log.calls[before], "write B01,1,P1,\r\n");
        EXPECT_EQ(log.calls.back(), "done " + std::to_string(before + 1));
    }
}

}  // namespace
}  // namespace lotmend
