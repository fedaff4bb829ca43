/*
 * Checks how raw bytes are cut into lines, both by walking them with a cursor and by counting
 * them, and how a path that cannot be opened is reported. One table drives the cursor and the
 * count alike, so both must agree on breaks and on where the text ends. The other tests go through
 * the disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"
#include "LineReader.h"
#include "TestSupport.h"

namespace lotmend {
namespace {

using namespace std::string_literals;

struct SplitCase {
    const char* name;
    // A std::string, so that cases written with the s suffix keep their NUL bytes; a plain literal
    // would stop at the first.
    std::string bytes;
    std::vector<std::string> lines;
};

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    LineCursor cursor(bytes);
    for (Line line; cursor.Next(line);) lines.emplace_back(line);
    return lines;
}

TEST(LineReader, CutsBytesIntoLines) {
    const SplitCase cases[] = {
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
        {"nul ends the text", "A\r\nB\0C\r\nD\r\n"s, {"A", "B"}},
        {"nul right after a break", "A\r\n\0B"s, {"A"}},
        {"nul first", "\0A\r\n"s, {}},
        {"bytes kept as they are", "D00,1,\x83\x5C\x95\x5C,1, \t\xFF\r\n", {"D00,1,\x83\x5C\x95\x5C,1, \t\xFF"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.name;
        EXPECT_EQ(SimaText(test::FileBytesOf(c.bytes)).Count(), c.lines.size()) << c.name;
    }
}

TEST(LineReader, CountsTheLinesOfAFile) {
    test::TempDir dir;
    // CR LF, LF, the lone CR and the end of the bytes close one line each: "G00,03,x,", "A", ""
    // and "B".
    test::WriteBytes(dir / "in.sim", "G00,03,x,\r\nA\n\rB");
    EXPECT_EQ(SimaText::LoadFromFile(dir / "in.sim").Count(), 4u);
}

TEST(LineReader, RefusesWhatCannotBeOpened) {
    test::TempDir dir;
    const std::filesystem::path missing = dir / "missing.sim";
    try {
        SimaText::LoadFromFile(missing);
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        // Between the parts that are ours stands the system's text for the failure.
        const std::string text = error.what();
        const std::string head = "ファイル \"" + missing.u8string() + "\". ";
        const std::string tail = " は開けません";
        // Strictly greater, so the system's text cannot be empty; failing here also leaves the
        // test before the lengths subtracted below could wrap.
        ASSERT_GT(text.size(), head.size() + tail.size()) << text;
        EXPECT_EQ(text.substr(0, head.size()), head);
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
#ifndef _WIN32
        EXPECT_EQ(text.substr(head.size(), text.size() - head.size() - tail.size()),
                  "No such file or directory");
#endif
    }
    // A directory exists and POSIX can open it for reading, yet it must be refused with the same
    // error type.
    EXPECT_THROW(SimaText::LoadFromFile(dir.Path()), EFOpenError);
}

}  // namespace
}  // namespace lotmend
