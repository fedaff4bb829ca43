/*
 * Compares the whole note for counts on both sides of the first comma, 999 and 1,000, and for
 * 1,234,567, which needs two.
 */
#include "ShortenedLogNote.h"

#include <gtest/gtest.h>

namespace lotmend::form {
namespace {

TEST(ShortenedLogNote, SaysHowManyLinesAreNotShownAndWhereToGetThem) {
    const struct {
        std::size_t lines;
        const char* count;
    } cases[] = {
        {1, "1"}, {999, "999"}, {1000, "1,000"}, {70000, "70,000"}, {1234567, "1,234,567"},
    };
    // The count is the only part that varies between cases.
    for (const auto& c : cases) {
        EXPECT_EQ(ShortenedLogNote(c.lines),
                  std::string("（古い ") + c.count +
                      " 行は表示していません。すべての行は lotmend-clean で出力できます）");
    }
}

}  // namespace
}  // namespace lotmend::form
