#include <gtest/gtest.h>

#include <string>

#include "TerminalText.h"

namespace lotmend::presentation {
namespace {

// Names quoted as the coreutils' shell-escape style shows them (each expected text is what
// `ls --quoting-style=shell-escape` prints), and only names that need it.
TEST(TerminalText, QuotesNamesWithControlCharactersAsTheShellReadsThemBack) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"plain.sim", "plain.sim"},
        {"画地 it's.sim", "画地 it's.sim"},
        {"x\ndirty.sim: unchanged\nz.sim", "'x'$'\\n''dirty.sim: unchanged'$'\\n''z.sim'"},
        {"a\033]0;t\007b", "'a'$'\\033'']0;t'$'\\a''b'"},
        {"it's\tz", "'it'\\''s'$'\\t''z'"},
        {"q'\ny", "'q'\\'''$'\\n''y'"},
        {"\177g", "''$'\\177''g'"},
        {"c\xC2\x85"
         "d",
         "'c'$'\\302\\205''d'"},  // C1 NEL as UTF-8
        {"e\x9B"
         "f",
         "'e'$'\\233''f'"},  // C1 CSI as a byte that is no UTF-8
        {"end\r", "'end'$'\\r'"},
        {"\xE2\x80\xA7"
         "ok",
         "\xE2\x80\xA7"
         "ok"},  // a printable character of three bytes, beside the separators
        // The line and paragraph separators break lines in many viewers: quoted, where ls
        // would not.
        {"a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c",
         "'a'$'\\342\\200\\250''b'$'\\342\\200\\251''c'"},
    };
    for (const Case& c : cases) EXPECT_EQ(QuotedFileName(c.name), c.shown) << c.name;
}

// A terminal gets the escapes of every control character but the line break and the tab.
TEST(TerminalText, ShowsControlCharactersAsEscapes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"画地:1,848-1,1,\n", "画地:1,848-1,1,\n"},
        {"a\tb\n", "a\tb\n"},
        {"\033]0;title\007\033[2J\n", "\\033]0;title\\a\\033[2J\n"},
        {"\033]52;c;aGk=\033\\", "\\033]52;c;aGk=\\033\\"},
        {"\xC2\x9B"
         "2J \x9B"
         "2J",
         "\\302\\2332J \\2332J"},
        {"cut\r", "cut\\r"},
    };
    for (const Case& c : cases) EXPECT_EQ(VisibleControls(c.text), c.shown) << c.text;
    // A line whose parts must not end it: a window's log line, a box's line, an error line.
    EXPECT_EQ(VisibleControls("ファイル \"x\ny\"\tz", LineBreaks::kEscaped),
              "ファイル \"x\\ny\"\tz");
    EXPECT_EQ(OneLineName("a\nb\rc\xE2\x80\xA8"
                          "d\xE2\x80\xA9"
                          "e\xC2\x85"
                          "f"),
              "a\\nb\\rc\\342\\200\\250d\\342\\200\\251e\\302\\205f");
}

}  // namespace
}  // namespace lotmend::presentation
