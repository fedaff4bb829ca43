#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Errors.h"
#include "InputFile.h"
#include "LineList.h"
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
    do {
        for (Line line; source.Next(line);) lines.emplace_back(line);
    } while (source.Refill());
    return lines;
}

// The sources a text is read from in the tests: the same bytes as a file on the disk, as
// memory read like a file or like a pipe, and in pieces of a few bytes.
struct NamedSource {
    std::string how;
    std::unique_ptr<ByteSource> source;
};
std::vector<NamedSource> SourcesOf(const std::string& bytes) {
    using test::MemorySource;
    std::vector<NamedSource> sources;
    sources.push_back({"memory", std::make_unique<MemorySource>(bytes)});
    sources.push_back({"pipe", std::make_unique<MemorySource>(bytes, MemorySource::Kind::kPipe)});
    for (std::size_t piece : {1, 3}) {
        sources.push_back(
            {"pieces of " + std::to_string(piece),
             std::make_unique<MemorySource>(bytes, MemorySource::Kind::kFile, piece)});
        sources.push_back(
            {"pipe, pieces of " + std::to_string(piece),
             std::make_unique<MemorySource>(bytes, MemorySource::Kind::kPipe, piece)});
    }
    return sources;
}

// Buffers from the smallest on, so that lines and breaks fall across every refill.
constexpr std::size_t kBufferSizes[] = {2, 3, 7, 64, LineSource::kBufferSize};

class LineSourceTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "in.sim";
};

// Lines of every length from 0 to 40 with each kind of break: each kind falls at every place
// within the 16 bytes the scanner looks at together, the last of them included, where the
// byte after a CR is in the next 16.
std::pair<std::string, Lines> LinesOfEveryLength() {
    std::pair<std::string, Lines> text;
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        for (int length = 0; length <= 40; ++length) {
            const std::string line =
                std::string(static_cast<std::size_t>(length), 'a' + length % 26);
            text.first += line + lineBreak;
            text.second.push_back(line);
        }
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

TEST_F(LineSourceTest, CutsBytesIntoLinesWhateverTheBufferSize) {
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
        for (std::size_t buffer : kBufferSizes) {
            std::vector<NamedSource> sources = SourcesOf(c.bytes);
            sources.push_back({"file", std::make_unique<InputFile>(file)});
            for (NamedSource& named : sources) {
                SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(buffer) + ", " +
                             named.how);
                LineSource source(std::move(named.source), buffer);
                EXPECT_EQ(source.Count(), c.lines.size());
                EXPECT_EQ(source.Shape().crLfBreaks, CrLfPairsBeforeNul(c.bytes));
                EXPECT_EQ(source.Shape().cutAtNul, c.bytes.find('\0') != std::string::npos);
                EXPECT_EQ(ReadAll(source), c.lines);
                source.Finish();
            }
        }
    }
}

// Lines are views into the buffer, which stay put until it is refilled; the buffer grows only
// for a line longer than half of it, so that memory stays bounded by the longest line.
TEST_F(LineSourceTest, LinesStayValidUntilTheBufferMovesOnWhichGrowsOnlyForLongLines) {
    std::string bytes;
    Lines expected;
    for (int i = 0; i < 2000; ++i) expected.push_back("B01," + std::to_string(i) + ",P,");
    expected.push_back(std::string(1000, 'L'));
    expected.push_back("A99,END");
    for (const std::string& line : expected) bytes += line + "\r\n";
    for (NamedSource& named : SourcesOf(bytes)) {
        if (named.how.find("pipe") != std::string::npos) continue;  // kept whole
        SCOPED_TRACE(named.how);
        LineSource source(std::move(named.source), 64);
        Lines given;
        std::size_t largest = 0;
        do {
            TStringList sinceRefill;
            for (Line line; source.Next(line);) sinceRefill.Add(line);
            // Read back only now, after every line of the buffer was given.
            given.insert(given.end(), sinceRefill.begin(), sinceRefill.end());
            const std::size_t buffered = source.Buffered().size();
            if (given.size() < 2000) {
                EXPECT_LE(buffered, 64u);
            }
            largest = std::max(largest, buffered);
        } while (source.Refill());
        EXPECT_EQ(given, expected);
        EXPECT_GE(largest, 1000u);
        EXPECT_LE(largest, 4096u);
    }
}

// A text that fits the buffer is read once; a larger one is read again for its lines.
TEST_F(LineSourceTest, ReadsASmallFileOnce) {
    const std::string bytes = test::Repeated("A01,1,2,\r\n", 100);
    for (const std::size_t buffer : {bytes.size() + 1, bytes.size() / 2}) {
        auto memory = std::make_unique<test::MemorySource>(bytes);
        const test::MemorySource& read = *memory;
        LineSource source(std::move(memory), buffer);
        EXPECT_EQ(ReadAll(source).size(), 100u);
        EXPECT_EQ(read.Rewinds(), buffer > bytes.size() ? 0u : 1u) << "buffer " << buffer;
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

// Whatever the pieces the bytes come in and the buffer, from a file or a pipe:
// a UTF-16 mark or data after a NUL is refused, naming the NUL's line.
TEST_F(LineSourceTest, RefusesBytesThatAreNotTextWhateverTheBufferSize) {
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
        for (std::size_t buffer : kBufferSizes) {
            for (NamedSource& named : SourcesOf(c.bytes)) {
                SCOPED_TRACE(::testing::PrintToString(c.bytes) + ", buffer " +
                             std::to_string(buffer) + ", " + named.how);
                try {
                    LineSource source(std::move(named.source), buffer);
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

// Whether a parcel has an end is known from the first reading: a line whose record code is
// D99 comes after the parcel's D00 line before any other whose code is D00. Found wherever
// the lines fall in the buffer and in the pieces the bytes come in, a code cut in two
// included.
TEST_F(LineSourceTest, KnowsWhichParcelsHaveAnEnd) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<bool> closed;  // for each D00 line, in order
    } cases[] = {
        {"closed", "D00,1\r\nA\r\nD99,\r\n", {true}},
        {"unclosed", "D00,1\r\nA\r\n", {false}},
        {"second unclosed", "D00,1\r\nD99\r\nD00,2\r\nA\r\n", {true, false}},
        {"d99 only inside a line", "D00,1\r\nA,D99\r\nxD99\r\n", {false}},
        {"lower case", "D00,1\r\nd99\r\n", {false}},
        {"d99 at the very end without a break", "D00,1\nA\nD99", {true}},
        {"d990 closes", "D00,1\rD990\r", {true}},
        {"after a lone cr", "X\rD00\rA\rD99\r", {true}},
        {"d99 before the parcel only", "D99\r\nD00,1\r\nA\r\n", {false}},
        {"d99 after nul padding is none", "D00,1\r\nA\r\n\0\0"s, {false}},
        {"short last line", "D00\nD9", {false}},
        {"a D00 inside ends the parcel", "D00,1\r\nA\r\nD00,2\r\nB\r\nD99\r\n", {false, true}},
        {"lower-case d99, then a D00", "D00,1\nd99\nD00,2\nD99\n", {false, true}},
        {"several ended by the next", "D00\nD00\nD00\nD99\nD00\n", {false, false, true, false}},
        {"after a D99 outside any parcel", "D99\nD00\nD00\n", {false, false}},
        {"lower-case d00, D0 and D09 end nothing", "D00\nd00\nD0\nD09\nD99\n", {true}},
        {"D98, D9x and D9 close nothing", "D00,1\nD98\nD9x\nD9\nD00,2\nD99\n", {false, true}},
        {"D00 only inside a line", "D00,1\nA,D00\nxD00\nD99\n", {true}},
    };
    for (const auto& c : cases) {
        for (std::size_t buffer : kBufferSizes) {
            for (NamedSource& named : SourcesOf(c.bytes)) {
                SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(buffer) + ", " +
                             named.how);
                LineSource source(std::move(named.source), buffer);
                std::vector<bool> closed;
                do {
                    for (Line line; source.Next(line);)
                        if (line.substr(0, 3) == "D00") closed.push_back(source.ParcelCloses(line));
                } while (source.Refill());
                EXPECT_EQ(closed, c.closed);
            }
        }
    }
}

#ifndef _WIN32  // Windows keeps writers out of a file open for reading
// A file that another program changes while it is read is refused: one cut short before its
// lines are read again, and one whose size or time has changed by the end.
TEST_F(LineSourceTest, RefusesAFileChangedWhileItIsRead) {
    const std::string bytes = test::Repeated("A01,1,2,\r\n", 100);
    const struct {
        const char* name;
        void (*change)(const std::filesystem::path&);
        bool whileReading;  // the lines cannot all be read
    } cases[] = {
        {"cut short", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 100); },
         true},
        {"appended to",
         [](const std::filesystem::path& f) { test::AppendBytes(f, "A01,2,3,\r\n"); }, false},
        {"written again at its size",
         [](const std::filesystem::path& f) {
             std::filesystem::last_write_time(
                 f, std::filesystem::last_write_time(f) - std::chrono::hours(1));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteBytes(file, bytes);
        LineSource source(file, 64);  // smaller than the file: read twice
        c.change(file);
        if (c.whileReading) {
            EXPECT_THROW(ReadAll(source), EInputChanged);
            continue;
        }
        EXPECT_EQ(ReadAll(source).size(), 100u);
        EXPECT_THROW(source.Finish(), EInputChanged);
    }
}
#endif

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
