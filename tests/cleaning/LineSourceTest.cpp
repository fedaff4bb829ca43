#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Errors.h"
#include "LineSource.h"
#include "MemorySource.h"
#include "TestSupport.h"

namespace lotmend {
namespace {

using namespace std::string_literals;
using test::Repeated;
using Lines = std::vector<std::string>;

Lines ReadAll(LineSource& source) {
    Lines lines;
    for (Line line; source.Next(line);) lines.emplace_back(line);
    return lines;
}

class LineSourceTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "in.sim";
};

// Lines of every length from 0 to 40, with every kind of break: each break falls at every
// place within the eight bytes the scanner looks at together.
std::pair<std::string, Lines> LinesOfEveryLength() {
    std::pair<std::string, Lines> text;
    const char* breaks[] = {"\r\n", "\n", "\r"};
    for (int length = 0; length <= 40; ++length) {
        const std::string line = std::string(static_cast<std::size_t>(length), 'a' + length % 26);
        text.first += line + breaks[length % 3];
        text.second.push_back(line);
    }
    return text;
}

// The CR LF pairs in the text before any NUL, found the plain way.
std::size_t CrLfPairsBeforeNul(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::size_t pairs = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++pairs;
    return pairs;
}

TEST_F(LineSourceTest, CutsBytesIntoLinesWhateverTheChunkSize) {
    const auto [everyLength, everyLengthLines] = LinesOfEveryLength();
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"lines of every length", everyLength, everyLengthLines},
        {"empty file", "", {}},
        {"crlf", "A\r\nB\r\n", {"A", "B"}},
        {"lf only", "A\nB\n", {"A", "B"}},
        {"cr only", "A\rB\r", {"A", "B"}},
        {"mixed breaks", "A\r\nB\nC\rD", {"A", "B", "C", "D"}},
        {"no break at end", "A\r\nB", {"A", "B"}},
        {"lf cr is two breaks", "A\n\rB", {"A", "", "B"}},
        {"cr cr gives an empty line", "A\r\rB", {"A", "", "B"}},
        {"empty line in the middle", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"only breaks", "\r\n\n\r", {"", "", ""}},
        {"thousands of breaks of each kind",  // more than a byte-sized counter holds
         Repeated("\r\n", 3000) + Repeated("\n", 3000) + Repeated("\r", 3000), Lines(9000, "")},
        {"cr at the end", "AB\r", {"AB"}},
        {"nul padding ends the text", "A\r\nB\0\0"s, {"A", "B"}},
        {"nul padding right after a break", "A\r\n\0"s, {"A"}},
        {"nul padding after a cr", "A\r\0"s, {"A"}},
        {"only nul padding", "\0\0"s, {}},
        {"bytes kept as they are",
         "D00,1,\x83\x5C\x95\x5C,1, \t\xFF\r\n",
         {"D00,1,\x83\x5C\x95\x5C,1, \t\xFF"}},
        {"long line", std::string(5000, 'x') + "\r\nB", {std::string(5000, 'x'), "B"}},
    };
    for (const auto& c : cases) {
        test::WriteBytes(file, c.bytes);
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                  LineSource::kChunkSize}) {
            // The file is mapped, unless empty; memory is read, or offered as if mapped.
            LineSource fromFile(file, chunk);
            LineSource read(std::make_unique<test::MemorySource>(c.bytes), chunk);
            LineSource mapped(test::MemorySource::Mapped(c.bytes), chunk);
            const std::pair<const char*, LineSource*> sources[] = {
                {"file", &fromFile}, {"read", &read}, {"mapped", &mapped}};
            for (const auto& [how, source] : sources) {
                SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk) + ", " + how);
                EXPECT_EQ(source->Count(), c.lines.size());
                EXPECT_EQ(source->Shape().crLfBreaks, CrLfPairsBeforeNul(c.bytes));
                EXPECT_EQ(source->Shape().cutAtNul, c.bytes.find('\0') != std::string::npos);
                EXPECT_EQ(ReadAll(*source), c.lines);
            }
        }
    }
}

// Lines are views into the input's bytes, which stay put until the reading ends.
TEST_F(LineSourceTest, LinesGivenStayValidUntilTheReadingEnds) {
    std::string bytes = "X\r\n";
    Lines expected;
    for (int i = 0; i < 200; ++i) expected.push_back("B01," + std::to_string(i) + ",P,");
    for (const std::string& line : expected) bytes += line + "\r\n";
    test::WriteBytes(file, bytes);

    LineSource fromFile(file, 5);
    LineSource read(std::make_unique<test::MemorySource>(bytes), 5);
    for (LineSource* source : {&fromFile, &read}) {
        Line line;
        ASSERT_TRUE(source->Next(line));
        TStringList given;
        while (source->Next(line)) given.Add(line);
        EXPECT_EQ(Lines(given.begin(), given.end()), expected);
        source->Finish();
    }
}

TEST_F(LineSourceTest, ReadsAPipeWhole) {
#ifdef _WIN32
    const std::filesystem::path fifo =
        LR"(\\.\pipe\lotmend-test-)" + dir.Path().filename().native();
    const HANDLE pipe = ::CreateNamedPipeW(fifo.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1,
                                           1 << 16, 1 << 16, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    std::thread writer([&] {
        const std::string bytes = std::string(300000, 'a') + "\r\nB\nC";
        DWORD written = 0;
        if (::ConnectNamedPipe(pipe, nullptr) || ::GetLastError() == ERROR_PIPE_CONNECTED)
            ::WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(pipe);
    });
#else
    const std::filesystem::path fifo = dir / "pipe.sim";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { test::WriteBytes(fifo, std::string(300000, 'a') + "\r\nB\nC"); });
#endif
    LineSource source(fifo, 4096);
    writer.join();
    EXPECT_EQ(source.Count(), 3u);
    EXPECT_EQ(ReadAll(source), (Lines{std::string(300000, 'a'), "B", "C"}));
}

// Whatever the pieces the bytes come in, and whether the source is read or mapped:
// a UTF-16 mark or data after a NUL is refused, naming the NUL's line.
TEST_F(LineSourceTest, RefusesBytesThatAreNotTextWhateverTheChunkSize) {
    const struct {
        std::string bytes;
        std::size_t nulLine;  // 0: refused as UTF-16
    } cases[] = {
        {"\xFF\xFE"
         "A\0\r\0\n\0"s,
         0},
        {"\xFE\xFF"
         "\0A"s,
         0},
        {"\xFF\xFE"s, 0},
        {"A\r\nB\r\n\0\0\0C"s, 3},
        {"A\r\nB\r\r\nC\0D"s, 4},
        {"A\r\n\r\0\0\0\0\0\0\0\0\0\0\r"s, 3},
        {"\0\x01"s, 1},
    };
    for (const auto& c : cases) {
        const std::string expected =
            c.nulLine == 0 ? "UTF-16" : " " + std::to_string(c.nulLine) + " 行目に NUL";
        for (const char* how : {"read", "mapped"}) {
            for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                      std::size_t{7}, LineSource::kChunkSize}) {
                SCOPED_TRACE(::testing::PrintToString(c.bytes) + ", chunk " +
                             std::to_string(chunk) + ", " + how);
                const std::string kind = how;
                try {
                    LineSource source(kind == "mapped"
                                          ? test::MemorySource::Mapped(c.bytes)
                                          : std::make_unique<test::MemorySource>(c.bytes),
                                      chunk);
                    ADD_FAILURE() << "no error";
                } catch (const ENotSimaText& error) {
                    const std::string text = error.what();
                    EXPECT_NE(text.find(expected), std::string::npos) << text;
                    // Memory stands where standard input would.
                    EXPECT_EQ(text.rfind("標準入力 ", 0), 0u) << text;
                }
            }
        }
    }
}

// A text counted in two parts, the second by a counter of its own joined to the first, is
// counted as in one: lines, CR LF pairs, NUL padding, refusals and the NUL's line alike.
TEST(LineCounterTest, CountsInTwoPartsAsInOne) {
    const std::string texts[] = {
        LinesOfEveryLength().first,
        "A\r\nB\nC\rD\n\rE\r\r\r\nF"s,
        "A\r\nB\r\n\0\0\0"s,
        "A\r\nB\0\0\0C\r\n"s,
        "A\r\n\0\0\0\0\0\0\r"s,
        "\xFF\xFE"
        "A\0\r\0\n\0"s,
        "A\r\nB\rC\r"s,
    };
    const auto count = [](LineCounter& counter, const std::string& text, std::size_t from,
                          std::size_t to) {
        for (std::size_t at = from; at < to; at += 3)
            counter.Add(std::string_view(text).substr(at, std::min<std::size_t>(3, to - at)));
    };
    for (const std::string& text : texts) {
        LineCounter whole;
        count(whole, text, 0, text.size());
        for (std::size_t split = 2; split <= text.size(); ++split) {
            if (text[split - 1] == '\r') continue;  // a CR's break is decided by what follows
            SCOPED_TRACE(::testing::PrintToString(text) + " split at " + std::to_string(split));
            LineCounter first;
            LineCounter second(split);
            count(first, text, 0, split);
            count(second, text, split, text.size());
            first.Append(second);
            ASSERT_EQ(first.Found(), whole.Found());
            EXPECT_EQ(first.NulLine(), whole.NulLine());
            if (whole.Found() != LineCounter::Fault::kNone) continue;  // the rest is not used
            EXPECT_EQ(first.TextSize(), whole.TextSize());
            EXPECT_EQ(first.Finish(), whole.Finish());
            EXPECT_EQ(first.Shape().crLfBreaks, whole.Shape().crLfBreaks);
            EXPECT_EQ(first.Shape().cutAtNul, whole.Shape().cutAtNul);
        }
    }
}

// A large text's second half is counted on another thread: the count, the CR LF pairs, the
// lines and the pieces the source hears of are as for any text, and bytes that are not text
// are refused, wherever they lie.
TEST(LineSourceLargeTest, CountsALargeTextOnTwoThreads) {
    const std::string block = "D00,1,A,\r\nA01,1,\r\nA01,1,\nA01,2,\rD99,\r\n";  // 5 lines
    const std::size_t blocks = (std::size_t{20} << 20) / block.size();
    const std::string text = Repeated(block, blocks);
    const std::size_t halfCrLfs = (std::size_t{10} << 20) / 3;
    const struct {
        const char* name;
        std::string bytes;
        std::size_t lines;
        std::size_t crLfs;
        std::size_t nulLine;  // of a refusal; 0: none
    } cases[] = {
        {"text", text, 5 * blocks, 3 * blocks, 0},
        // The middle falls between its CR and LF.
        {"a CR LF across the middle", Repeated("A\r\n", 2 * halfCrLfs + 1) + "A", 2 * halfCrLfs + 2,
         2 * halfCrLfs + 1, 0},
        {"padded from its first quarter",
         text.substr(0, 5 * block.size()) + std::string(text.size(), '\0'), 5 * 5, 5 * 3, 0},
        {"data after padding that starts in the first half",
         text.substr(0, blocks / 4 * block.size()) + std::string(text.size() / 2, '\0') + "X", 0, 0,
         blocks / 4 * 5 + 1},
        {"a NUL in the second half", text + "\0X"s, 0, 0, 5 * blocks + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto memory = test::MemorySource::Mapped(c.bytes);
        const test::MemorySource& told = *memory;
        try {
            LineSource source(std::move(memory));
            EXPECT_EQ(c.nulLine, 0u) << "no error";
            EXPECT_EQ(source.Count(), c.lines);
            EXPECT_EQ(source.Shape().crLfBreaks, c.crLfs);
            const std::size_t pieces = LineSource::kChunkSize;
            EXPECT_EQ(told.ScannedPieces(), (c.bytes.size() + pieces - 1) / pieces);
            std::size_t given = 0;
            for (Line line; source.Next(line);) ++given;
            EXPECT_EQ(given, c.lines);
        } catch (const ENotSimaText& error) {
            const std::string expected = " " + std::to_string(c.nulLine) + " 行目に NUL";
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

TEST_F(LineSourceTest, RefusesWhatCannotBeOpened) {
    const std::filesystem::path missing = dir / "missing.sim";
    const struct {
        std::filesystem::path path;
        const char* posixText;  // the system's text for the failure, where it is known
    } cases[] = {
        {missing, "No such file or directory"},
        {dir.Path(), "Is a directory"},
        {"", "No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            LineSource source(c.path);
            ADD_FAILURE() << c.path << ": no error";
        } catch (const EFOpenError& error) {
            // Between the parts that are ours stands the system's text.
            const std::string text = error.what();
            const std::string head = "ファイル \"" + c.path.u8string() + "\". ";
            const std::string tail = " は開けません";
            ASSERT_GT(text.size(), head.size() + tail.size()) << text;
            EXPECT_EQ(text.substr(0, head.size()), head);
            EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
#ifndef _WIN32
            EXPECT_EQ(text.substr(head.size(), text.size() - head.size() - tail.size()),
                      c.posixText);
#endif
        }
    }
}

}  // namespace
}  // namespace lotmend
