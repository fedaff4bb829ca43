/*
 * Runs TextFileWriter over inputs with different breaks, sizes and line orders, and compares what
 * reaches the sink with each picked line followed by CR LF. The lines are views into the input's
 * own memory, and PieceSink notes the address of each write beside a copy of its bytes. The
 * addresses then tell whether input went to the sink directly or by way of other memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ByteSink.h"
#include "TestSupport.h"
#include "TextFileWriter.h"

namespace lotmend {
namespace {

using test::Repeated;

// Keeps every write apart.
class PieceSink final : public ByteSink {
public:
    void Write(const char* data, std::size_t size) override {
        // Keeps only address and size; the bytes are copied separately below, since a piece
        // outside the input may not outlive the call.
        pieces.push_back({data, size});
        bytes.append(data, size);
    }
    void Commit() override { committed = true; }

    std::vector<Line> pieces;  // valid while the input is
    std::string bytes;
    bool committed = false;
};

// The lines of `text`, as views into it: CR LF, CR or LF ends one.
std::vector<Line> LinesOf(const std::string& text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.data() + start, i - start);
        // Skips the LF of a CR LF, which would otherwise end a second, empty line: "A\r\n\r\nB"
        // gives "A", "" and "B".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last break is a line too, but a final break adds no empty one.
    if (start < text.size()) lines.emplace_back(text.data() + start, text.size() - start);
    return lines;
}

TEST(TextFileWriter, WritesEveryLineWithCrLfInOrderAndTheInputsOwnLinesStraight) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::string elsewhere = "not from the input";
    const struct {
        const char* name;
        std::string input;
        // Picks the lines written from the input's lines.
        std::function<std::vector<Line>(const std::vector<Line>&)> pick;
        bool straight;  // some of the input goes to the sink as it lies
    } cases[] = {
        {"crlf lines", Repeated("B01,12,P,\r\n", 400000), [](auto lines) { return lines; }, true},
        {"one line of 9 MiB", std::string(9 * kMiB, 'x') + "\r\n", [](auto lines) { return lines; },
         true},
        {"one line of 9 MiB ending in lf", std::string(9 * kMiB, 'x') + "\n",
         [](auto lines) { return lines; }, true},
        {"lf lines", Repeated("B01,12,P,\n", 1000), [](auto lines) { return lines; }, false},
        {"every third line left out, others put between",
         Repeated("B01,1,P,\r\nB01,2,P,\r\nB01,3,P,\r\n", 100000),
         [&](auto lines) {
             std::vector<Line> picked;
             for (std::size_t i = 0; i < lines.size(); ++i) {
                 // Skipping comes before the insertion, so index 1000 (remainder 1) is followed by
                 // the extra line, while 2000 (remainder 2) gives neither.
                 if (i % 3 == 2) continue;
                 picked.push_back(lines[i]);
                 if (i % 1000 == 0) picked.push_back(elsewhere);
             }
             return picked;
         },
         false},
        {"half a file without a line, then the rest",
         Repeated("A\r\n", 100000) + "B\r\n" + Repeated("C\r\n", 100000),
         [](auto lines) {
             // Index 100000 is the "B", after the "A" lines at 0 to 99999. The lambda takes its
             // vector by value, so it may erase from it.
             lines.erase(lines.begin() + 100000);
             return lines;
         },
         true},
        {"lines in another order", "A\r\nB\r\nC\r\n",
         [](auto lines) {
             return std::vector<Line>{lines[2], lines[0], lines[1], lines[2]};
         },
         false},
        {"breaks of every kind and none at the end", "A\r\n\r\nB\rC\n\nD\r\nE",
         [](auto lines) { return lines; }, false},
        {"cr lf split from the end", "A\r", [](auto lines) { return lines; }, false},
    };
    for (const auto& c : cases) {
        const std::vector<Line> lines = c.pick(LinesOf(c.input));
        std::string expected;
        for (Line line : lines) expected.append(line.data(), line.size()).append("\r\n");
        PieceSink sink;
        {
            TextFileWriter writer(sink, c.input);
            for (Line line : lines) writer.WriteLine(line);
            // Must precede the checks on the sink, which expect the last lines too.
            writer.Flush();
            sink.Commit();
        }
        EXPECT_TRUE(sink.bytes == expected) << c.name;
        EXPECT_TRUE(sink.committed) << c.name;
        const auto fromInput = [&](Line piece) {
            return piece.data() >= c.input.data() && piece.data() < c.input.data() + c.input.size();
        };
        // True asks for at least one piece inside the input, not all; false allows none.
        EXPECT_EQ(std::any_of(sink.pieces.begin(), sink.pieces.end(), fromInput), c.straight)
            << c.name;
        // The 9 MiB lines therefore need at least three writes.
        for (Line piece : sink.pieces) EXPECT_LE(piece.size(), 4 * kMiB) << c.name;
    }
}

}  // namespace
}  // namespace lotmend
