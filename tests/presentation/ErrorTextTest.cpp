/*
 * Checks that an error's message is shown with a closing period added only where its last
 * character sorts above the period, and that running out of memory has a fixed text.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "ErrorText.h"

namespace lotmend::presentation {
namespace {

TEST(ErrorText, AppendsAPeriodAfterACharacterThatSortsAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    // The period is 0x2E, so "/" gets one, while ")" (0x29) and the space (0x20) do not; an empty
    // message stays empty.
    const Case cases[] = {
        {"", ""},
        {"ends in a period.", "ends in a period."},
        {"just below the period-", "just below the period-"},   // 0x2D
        {"just above the period/", "just above the period/."},  // 0x2F
        {"a code (7)", "a code (7)"},
        {"ディスクがいっぱいです", "ディスクがいっぱいです."},
        {"\xC3\xA9", "\xC3\xA9."},  // one character of two bytes
        {"Z", "Z."},
        {" ", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(WithClosingPeriod(c.message), c.shown);
        EXPECT_EQ(ErrorText(std::runtime_error(c.message)), c.shown);
    }
}

TEST(ErrorText, OutOfMemoryHasItsOwnText) {
    EXPECT_EQ(ErrorText(std::bad_alloc()), "メモリが不足しています.");
}

}  // namespace
}  // namespace lotmend::presentation
