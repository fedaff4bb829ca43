#include <gtest/gtest.h>

#include "Cp932.h"

namespace lotmend {
namespace {

TEST(Cp932ToUtf8, DecodesNamesAndMarksInvalidBytes) {
    const struct {
        std::string cp932;
        std::string utf8;
    } cases[] = {
        {"848-1", "848-1"},
        {"\x95\x5C\x92\xAC\x83\x5C", "表町ソ"},  // second bytes 0x5C
        {"\x83\x7C", "ポ"},                      // second byte 0x7C
        {"\x87\x40", "①"},                       // NEC special character
        {"\xBB\xDD\xCC\xDF\xD9", "ｻﾝﾌﾟﾙ"},       // half-width katakana
        {"\xFF", "\xEF\xBF\xBD"},
        {"A\x83", "A\xEF\xBF\xBD"},  // lead byte cut off at the end
        {"\x83\x20"
         "B",
         "\xEF\xBF\xBD B"},  // lead byte without a valid second byte
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
}

}  // namespace
}  // namespace lotmend
