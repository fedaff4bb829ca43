#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "Cp932.h"

#ifndef _WIN32
#include <iconv.h>
#endif

namespace lotmend {
namespace {

// A name shown in pieces reads as the name shown whole, whatever the pieces' size: no
// character of two bytes is cut in two where a piece ends, and every piece takes at least
// what it is asked for. A long name is decoded in pieces too.
TEST(AppendCp932PieceAsUtf8, ShowsANameInPiecesAsWhole) {
    std::string name;
    for (int i = 0; i < 30000; ++i)
        name += i % 7 == 0 ? "\x95\x5C" : i % 5 == 0 ? "\xFF" : "a\x83\x7C";
    name += "\x83";  // a lead byte cut off at the end
    std::string whole;
    AppendCp932AsUtf8(name, whole);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64},
                                    std::size_t{65536}, name.size()}) {
        std::string shown;
        for (std::size_t at = 0; at < name.size();) {
            const std::size_t taken = AppendCp932PieceAsUtf8(name.substr(at), piece, shown);
            ASSERT_GE(taken, std::min(piece, name.size() - at)) << "piece " << piece;
            ASSERT_LE(taken, piece + 1) << "piece " << piece;
            at += taken;
        }
        EXPECT_EQ(shown, whole) << "piece " << piece;
    }
    // Longer than the pieces AppendCp932AsUtf8 decodes it in, it reads the same at once.
    ASSERT_GT(name.size(), std::size_t{64} << 10);
    std::string once;
    AppendCp932PieceAsUtf8(name, name.size(), once);
    EXPECT_EQ(once, whole);
}

TEST(AppendCp932AsUtf8, DecodesNamesAndMarksInvalidBytes) {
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
    for (const auto& c : cases) {
        std::string utf8 = "画地:";
        AppendCp932AsUtf8(c.cp932, utf8);
        EXPECT_EQ(utf8, "画地:" + c.utf8) << c.utf8;
    }
}

#ifndef _WIN32
std::string Decoded(std::string_view cp932) {
    std::string utf8;
    AppendCp932AsUtf8(cp932, utf8);
    return utf8;
}

// The converter run over the whole text, restarted behind each byte it refuses: what the
// decoding table must agree with.
std::string DecodedByIconv(std::string_view bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out(bytes.size() * 3, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPos = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0 &&
           iconv(cd, &in, &inLeft, &outPos, &outLeft) == static_cast<std::size_t>(-1)) {
        outPos = std::copy_n("\xEF\xBF\xBD", 3, outPos);
        outLeft -= 3;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    out.resize(static_cast<std::size_t>(outPos - out.data()));
    return out;
}

TEST(AppendCp932AsUtf8, AgreesWithTheSystemConverter) {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::string pair = {static_cast<char>(first), static_cast<char>(second)};
            ASSERT_EQ(Decoded(pair), DecodedByIconv(pair)) << first << " " << second;
        }
    }
    // Longer texts mixing ASCII, pairs, half-width katakana and invalid bytes.
    std::mt19937 random(932);
    std::uniform_int_distribution<int> byte(1, 255);
    for (int i = 0; i < 20000; ++i) {
        std::string text(i % 12, '\0');
        for (char& c : text) c = static_cast<char>(byte(random));
        ASSERT_EQ(Decoded(text), DecodedByIconv(text)) << i;
    }
}
#endif

}  // namespace
}  // namespace lotmend
