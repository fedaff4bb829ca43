/*
 * Checks how message patterns are filled with values, how a locale name picks a language, and how
 * English texts are exchanged for their Japanese ones. The chosen language is shared state, so a
 * test that wants Japanese sets it itself, and lookups made before that call count on English. A
 * locale is resolved in two steps: one function picks the name that counts, the other maps that
 * name to a language.
 */
#include <gtest/gtest.h>

#include <string>

#include "Catalogue.h"
#include "LocaleLanguage.h"
#include "Format.h"
#include "Messages.h"

namespace lotmend::messages {
namespace {

// Puts English back after each test: the language is the process's.
class MessagesTest : public ::testing::Test {
protected:
    void TearDown() override { UseLanguage(Language::kEnglish); }
};

TEST_F(MessagesTest, FormatFillsPlainAndNumberedDirectives) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    // With the values a.sim and b, "%s %2$s %s" gives a.sim to the first plain directive, b to the
    // numbered one, and b again to the last, which is the second plain one. Numbers start at 1, so
    // %0$s has no value to show.
    const Case cases[] = {
        {"%s: %s", "a.sim: b"},
        {"%2$s / %1$s", "b / a.sim"},                // a translation's own order
        {"%1$s:%1$s", "a.sim:a.sim"},                // one value twice
        {"%s %2$s %s", "a.sim b b"},                 // numbered ones leave the count of plain ones
        {"45%%", "45%"},                             // a percent sign
        {"100%", "100%"},                            // a lone one at the end
        {"%d %x %", "%d %x %"},                      // what is no directive stays
        {"%3$s %0$s %s%s%s", "%3$s %0$s a.simb%s"},  // none of the values: kept as written
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Format(c.pattern, {"a.sim", "b"})) << c.pattern;
}

TEST_F(MessagesTest, AppendFormattedKeepsWhatWasThere) {
    std::string out = "x ";
    AppendFormatted(out, "%s", {"y"});
    EXPECT_EQ("x y", out);
}

TEST_F(MessagesTest, JapaneseLocalesAskForJapanese) {
    struct Case {
        const char* locale;
        Language language;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", Language::kJapanese},
        {"ja", Language::kJapanese},
        {"ja_JP.eucJP", Language::kJapanese},
        {"ja_JP@cjknarrow", Language::kJapanese},
        {"C", Language::kEnglish},
        {"POSIX", Language::kEnglish},
        {"C.UTF-8", Language::kEnglish},
        {"en_US.UTF-8", Language::kEnglish},
        {"jv_ID", Language::kEnglish},
        {"", Language::kEnglish},
    };
    for (const Case& c : cases) EXPECT_EQ(c.language, LanguageOfLocale(c.locale)) << c.locale;
}

TEST_F(MessagesTest, TheFirstLocaleSetDecides) {
    // Null and empty both count as not set and pass the choice on, while "C" is a set value and
    // hides the ja_JP names behind it.
    EXPECT_EQ("C", MessagesLocale("C", "ja_JP.UTF-8", "ja_JP.UTF-8"));
    EXPECT_EQ("ja_JP.UTF-8", MessagesLocale("", "ja_JP.UTF-8", "C"));
    EXPECT_EQ("ja", MessagesLocale(nullptr, "", "ja"));
    EXPECT_EQ("", MessagesLocale(nullptr, nullptr, ""));
}

TEST_F(MessagesTest, JapaneseFindsEveryTextOfTheCatalogue) {
    // With an empty catalogue the loop below would pass without checking anything.
    ASSERT_GT(kJapaneseCount, 0u);
    UseLanguage(Language::kJapanese);
    for (std::size_t i = 0; i < kJapaneseCount; ++i)
        EXPECT_STREQ(kJapanese[i].text, Translate(kJapanese[i].english)) << kJapanese[i].english;
}

TEST_F(MessagesTest, EnglishAndUnknownTextsStayAsWritten) {
    const char* known = kJapanese[0].english;
    // This compares addresses, not characters: a text left untranslated comes back as the caller's
    // own pointer.
    EXPECT_EQ(known, Translate(known));
    UseLanguage(Language::kJapanese);
    const char unknown[] = "a text no catalogue has";
    EXPECT_EQ(unknown, Translate(unknown));
}

TEST_F(MessagesTest, EnglishPluralsFollowTheCountJapaneseHasOneForm) {
    EXPECT_STREQ("%s line", TranslatePlural("%s line", "%s lines", 1));
    EXPECT_STREQ("%s lines", TranslatePlural("%s line", "%s lines", 0));
    EXPECT_STREQ("%s lines", TranslatePlural("%s line", "%s lines", 2));
    UseLanguage(Language::kJapanese);
    // Both counts, 1 and 7, must give the text stored under the singular; the last check proves
    // that this text really is translated.
    const char* singular = "%s line removed";  // a plural text of the catalogue
    EXPECT_STREQ(Translate(singular), TranslatePlural(singular, "%s lines removed", 1));
    EXPECT_STREQ(Translate(singular), TranslatePlural(singular, "%s lines removed", 7));
    EXPECT_STRNE(singular, Translate(singular));
}

}  // namespace
}  // namespace lotmend::messages
