#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LineCutter.h"

namespace lotmend {
namespace {

// What the line cutter finds in a text, found the plain way, one byte at a time.
struct Found {
    std::size_t ends = 0;
    std::size_t crLf = 0;
    std::vector<std::size_t> dStarts;  // lines that start with D, after a break
    std::size_t firstBreak = 0;
    bool operator==(const Found& other) const {
        return ends == other.ends && crLf == other.crLf && dStarts == other.dStarts &&
               firstBreak == other.firstBreak;
    }
};

// The count covers bytes[0 .. size - 1), and reads the last byte as the one after them.
Found Expected(const std::string& bytes) {
    Found found;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const bool crLf = bytes[i] == '\r' && bytes[i + 1] == '\n';
        const bool ends = bytes[i] == '\n' || (bytes[i] == '\r' && !crLf);
        found.ends += ends;
        found.crLf += crLf;
        if (ends && bytes[i + 1] == 'D') found.dStarts.push_back(i + 1);
    }
    found.firstBreak = bytes.find_first_of("\r\n");
    if (found.firstBreak == std::string::npos) found.firstBreak = bytes.size();
    return found;
}

// As the engine counts and searches, with lanes L as far as they go, then one byte at a time.
template <typename L>
Found ByLanes(const std::string& bytes) {
    Found found;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.empty() ? 0 : bytes.size() - 1;
    LineEnds ends;
    auto starts = [&](std::size_t at) { found.dStarts.push_back(at); };
    const std::size_t i = CountLanes<L>(data, 0, size, 'D', starts, ends);
    CountLanes<lanes::One>(data, i, size, 'D', starts, ends);
    found.ends = ends.ends;
    found.crLf = ends.crLf;
    const char* from = bytes.data();
    const char* end = bytes.data() + bytes.size();
    if (!FindBreakByte<L>(from, end)) FindBreakByte<lanes::One>(from, end);
    found.firstBreak = static_cast<std::size_t>(from - bytes.data());
    return found;
}

// Texts of breaks, D and other bytes, any byte value among them, from 0 to 600 bytes: every
// lane width meets breaks at each of its places and across its edges, and runs longer than a
// lane's byte counter holds.
std::vector<std::string> Texts() {
    std::mt19937 random(7);
    const std::string common = "\r\n\r\nDDxx";
    std::vector<std::string> texts;
    for (int n = 0; n < 3000; ++n) {
        const std::size_t size = random() % (n % 10 == 0 ? 600 : 70);
        std::string text;
        for (std::size_t k = 0; k < size; ++k)
            text += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                      : common[random() % common.size()];
        texts.push_back(text);
    }
    texts.push_back(std::string(5000, '\n') + "D");
    texts.push_back(std::string(5000, '\r') + "D");
    return texts;
}

template <typename L>
void CheckLanes() {
    for (const std::string& text : Texts()) {
        ASSERT_EQ(ByLanes<L>(text), Expected(text)) << ::testing::PrintToString(text);
    }
}

// Every width the engine may cut with counts and searches as one byte at a time would.
TEST(LineCutterTest, EveryLaneWidthCutsAsOneByteAtATime) {
    CheckLanes<lanes::One>();
    CheckLanes<lanes::Eight>();
#ifdef __SSE2__
    CheckLanes<lanes::Sixteen>();
#endif
}

}  // namespace
}  // namespace lotmend
