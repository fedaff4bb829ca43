#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ParcelCleaner.h"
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

TEST(DeleteDuplicatePoints, ShrinksRunsOfPointsThenRemovesTheClosingPoint) {
    const BlockCase cases[] = {
        {{"D00", "D99"}, {"D00", "D99"}, {}},
        {{"D00", "A", "B", "C", "A", "D99"}, {"D00", "A", "B", "C", "D99"}, {{4, 'C'}}},
        {{"D00", "A", "A", "B", "A", "D99"}, {"D00", "A", "B", "D99"}, {{2, 'R'}, {4, 'C'}}},
        // The closing point written twice goes with its repeat; so it does three times.
        {{"D00", "A", "B", "A", "A", "D99"}, {"D00", "A", "B", "D99"}, {{3, 'C'}, {4, 'R'}}},
        {{"D00", "A", "B", "C", "A", "A", "A", "D99"},
         {"D00", "A", "B", "C", "D99"},
         {{4, 'C'}, {5, 'R'}, {6, 'R'}}},
        {{"D00", "A", "B", "B", "A", "A", "D99"},
         {"D00", "A", "B", "D99"},
         {{3, 'R'}, {4, 'C'}, {5, 'R'}}},
        {{"D00", "A", "B", "B", "B", "C", "D99"},
         {"D00", "A", "B", "C", "D99"},
         {{3, 'R'}, {4, 'R'}}},
        // A parcel of one point keeps it, however often it is written.
        {{"D00", "A", "D99"}, {"D00", "A", "D99"}, {}},
        {{"D00", "A", "A", "D99"}, {"D00", "A", "D99"}, {{2, 'R'}}},
        {{"D00", "A", "A", "A", "D99"}, {"D00", "A", "D99"}, {{2, 'R'}, {3, 'R'}}},
        // Blocks too short for points.
        {{"D00"}, {"D00"}, {}},
        {{"D00", "D00"}, {"D00", "D00"}, {}},
        {{}, {}, {}},
        {{"D00", "A", "B", "A", "C", "D99"}, {"D00", "A", "B", "A", "C", "D99"}, {}},
        // Case and trailing spaces count.
        {{"D00", "B01,1,p,", "B01,1,P,", "B01,1,P, ", "D99"},
         {"D00", "B01,1,p,", "B01,1,P,", "B01,1,P, ", "D99"},
         {}},
        // Only points are compared: the block's first and last lines are always kept.
        {{"D00,1,", "D00,1,", "A", "D99,", "D99,"}, {"D00,1,", "D00,1,", "A", "D99,", "D99,"}, {}},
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

// The rule as it is said, one step after the other: every run of equal points shrinks to its
// first line, then a last point equal to the first goes while two or more points are left.
std::vector<std::string> ModelCleaned(const std::vector<std::string>& block,
                                      std::vector<Removal>& removed) {
    removed.clear();
    std::vector<std::string> points;
    std::vector<std::size_t> at;  // each kept point's index in the block
    for (std::size_t i = 1; i + 1 < block.size(); ++i) {
        if (!points.empty() && points.back() == block[i]) {
            removed.emplace_back(i, 'R');
            continue;
        }
        points.push_back(block[i]);
        at.push_back(i);
    }
    if (points.size() >= 2 && points.back() == points.front()) {
        removed.emplace_back(at.back(), 'C');
        points.pop_back();
    }
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> cleaned{block.front()};
    cleaned.insert(cleaned.end(), points.begin(), points.end());
    cleaned.push_back(block.back());
    return cleaned;
}

// Every block of up to seven points of three kinds, against the model; and cleaning a
// cleaned block changes nothing.
TEST(DeleteDuplicatePoints, AgreesWithTheRuleOnEveryShortBlockAndIsIdempotent) {
    int blocks = 0;
    for (std::size_t points = 0; points <= 7; ++points) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < points; ++i) combinations *= 3;
        for (std::size_t n = 0; n < combinations; ++n, ++blocks) {
            std::vector<std::string> block{"D00,1,"};
            for (std::size_t i = 0, rest = n; i < points; ++i, rest /= 3)
                block.push_back(std::string("B01,") + static_cast<char>('A' + rest % 3) + ",");
            block.push_back("D99,");
            std::vector<Removal> expectedRemoved, removed, removedAgain;
            const std::vector<std::string> expected = ModelCleaned(block, expectedRemoved);
            const std::vector<std::string> cleaned = Clean(block, removed);
            ASSERT_EQ(cleaned, expected) << ::testing::PrintToString(block);
            ASSERT_EQ(removed, expectedRemoved) << ::testing::PrintToString(block);
            ASSERT_EQ(Clean(cleaned, removedAgain), cleaned) << ::testing::PrintToString(block);
            ASSERT_TRUE(removedAgain.empty()) << ::testing::PrintToString(block);
        }
    }
    EXPECT_EQ(blocks, 3280);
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
