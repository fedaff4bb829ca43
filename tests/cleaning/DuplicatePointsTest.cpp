#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DuplicatePoints.h"
#include "Errors.h"

namespace lotmend {
namespace {

// A removed line as index and kind: 'C' the closing point, 'R' a repeat of the line before.
using Removal = std::pair<std::size_t, char>;

struct BlockCase {
    std::vector<std::string> block;
    std::vector<std::string> cleaned;
    std::vector<Removal> removed;
};

std::vector<std::string> Clean(const std::vector<std::string>& lines) {
    TStringList block;
    for (const std::string& line : lines) block.Add(line);
    DeleteDuplicatePoints(block);
    return std::vector<std::string>(block.begin(), block.end());
}

// The same cleaning through the overload that tells what it removed.
std::vector<std::string> Clean(const std::vector<std::string>& lines,
                               std::vector<Removal>& removals) {
    TStringList block;
    for (const std::string& line : lines) block.Add(line);
    std::vector<RemovedPoint> removed;
    DeleteDuplicatePoints(block, removed);
    removals.clear();
    for (const RemovedPoint& point : removed) {
        removals.emplace_back(point.index, point.closingPoint ? 'C' : 'R');
        EXPECT_EQ(point.line, lines.at(point.index)) << point.index;
    }
    return std::vector<std::string>(block.begin(), block.end());
}

TEST(DeleteDuplicatePoints, RemovesTheClosingPointThenAdjacentRepeats) {
    const BlockCase cases[] = {
        {{"D00", "D99"}, {"D00", "D99"}, {}},
        {{"D00", "A", "B", "C", "A", "D99"}, {"D00", "A", "B", "C", "D99"}, {{4, 'C'}}},
        {{"D00", "A", "A", "B", "A", "D99"}, {"D00", "A", "B", "D99"}, {{2, 'R'}, {4, 'C'}}},
        {{"D00", "A", "B", "A", "A", "D99"}, {"D00", "A", "B", "A", "D99"}, {{4, 'C'}}},
        {{"D00", "A", "B", "B", "B", "C", "D99"},
         {"D00", "A", "B", "C", "D99"},
         {{3, 'R'}, {4, 'R'}}},
        {{"D00", "A", "A", "D99"}, {"D00", "A", "D99"}, {{2, 'C'}}},
        // The closing point is told after the repeat before it.
        {{"D00", "A", "A", "A", "D99"}, {"D00", "A", "D99"}, {{2, 'R'}, {3, 'C'}}},
        // Blocks too short for points: only the adjacent test.
        {{"D00"}, {"D00"}, {}},
        {{"D00", "D00"}, {"D00"}, {{1, 'R'}}},
        {{}, {}, {}},
        {{"D00", "A", "B", "A", "C", "D99"}, {"D00", "A", "B", "A", "C", "D99"}, {}},
        // A parcel of one point keeps it.
        {{"D00", "A", "D99"}, {"D00", "A", "D99"}, {}},
        // Case and trailing spaces count.
        {{"D00", "B01,1,p,", "B01,1,P,", "B01,1,P, ", "D99"},
         {"D00", "B01,1,p,", "B01,1,P,", "B01,1,P, ", "D99"},
         {}},
        // The D00 and D99 lines take part in the adjacent test too.
        {{"D00,1,", "D00,1,", "A", "D99,", "D99,"}, {"D00,1,", "A", "D99,"}, {{1, 'R'}, {4, 'R'}}},
        // A line that repeats the one before the removed closing point: its index is the
        // one it had in the block as given.
        {{"D00", "A", "B", "A", "B"}, {"D00", "A", "B"}, {{3, 'C'}, {4, 'R'}}},
        // Embedded NUL and CP932 bytes are compared as bytes.
        {{"D00", std::string("A\0x", 3), std::string("A\0y", 3), "\x83\x5C", "\x83\x5C", "D99"},
         {"D00", std::string("A\0x", 3), std::string("A\0y", 3), "\x83\x5C", "D99"},
         {{4, 'R'}}},
    };
    for (const BlockCase& c : cases) {
        EXPECT_EQ(Clean(c.block), c.cleaned) << ::testing::PrintToString(c.block);
        std::vector<Removal> removed;
        EXPECT_EQ(Clean(c.block, removed), c.cleaned) << ::testing::PrintToString(c.block);
        EXPECT_EQ(removed, c.removed) << ::testing::PrintToString(c.block);
    }
}

TEST(SameLine, ComparesEveryByteAndTheLength) {
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string line(length, 'p');
        EXPECT_TRUE(SameLine(line, std::string(line))) << length;
        EXPECT_FALSE(SameLine(line, line + 'p')) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = line;
            other[at] = 'q';
            EXPECT_FALSE(SameLine(line, other)) << length << " " << at;
        }
    }
}

TEST(TStringList, RefusesAnIndexOutsideTheList) {
    TStringList list;
    list.Add("A");
    try {
        list.Delete(1);
        FAIL() << "no error";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "リストのインデックスが範囲を超えています (1)");
    }
    EXPECT_THROW(list[5], EListError);
    EXPECT_EQ(list[0], "A");
}

}  // namespace
}  // namespace lotmend
