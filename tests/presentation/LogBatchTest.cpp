#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogBatch.h"

namespace lotmend::presentation {
namespace {

struct Pieces {
    std::vector<std::string> handed;
    LogBatch::HandOn HandOn() {
        return [this](std::string_view piece) { handed.emplace_back(piece); };
    }
};

TEST(LogBatch, SeparatesLinesWithItsBreaksAndHandsThemOnWhenFlushed) {
    Pieces pieces;
    LogBatch batch(1024, {"|", "#", 3}, pieces.HandOn());
    for (const char* line : {"a", "", "c", "d", "e", "f", "g"}) batch.Add(line);
    EXPECT_TRUE(pieces.handed.empty());
    batch.Flush();
    batch.Flush();  // nothing pending: nothing handed on
    batch.Add("pending");
    batch.Clear();
    batch.Flush();
    batch.Add("h");
    batch.Flush();

    EXPECT_EQ(pieces.handed, (std::vector<std::string>{"a||c#d|e|f#g", "h"}));
}

// A long log is handed on in pieces before it is flushed, none longer than the capacity,
// and nothing is lost, split or reordered.
TEST(LogBatch, HandsOnFullPiecesAsTheyCome) {
    Pieces pieces;
    const std::size_t capacity = 4096;
    LogBatch batch(capacity, {}, pieces.HandOn());
    std::string all;
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "画地:" + std::to_string(i) + std::string(i % 7, ',');
        batch.Add(line);
        all += (i == 0 ? "" : "\n") + line;
    }
    EXPECT_GT(pieces.handed.size(), 1u);
    batch.Flush();

    std::string joined;
    for (const std::string& piece : pieces.handed) {
        EXPECT_LE(piece.size(), capacity);
        joined += (joined.empty() ? "" : "\n") + piece;
    }
    EXPECT_EQ(joined, all);
}

}  // namespace
}  // namespace lotmend::presentation
