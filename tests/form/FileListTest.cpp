/*
 * Checks how the text of a file box turns into paths and back. Cases are written in UTF-8 and
 * converted to the platform's own path text, so the same tables serve wide and narrow systems.
 * Reading is strict and throws on text it cannot split, while the question whether several files
 * are named must also be answered for half-typed text.
 */
#include "FileList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"

namespace lotmend::form {
namespace {

namespace fs = std::filesystem;

BoxText Box(const std::string& utf8) { return fs::u8path(utf8).native(); }

std::vector<fs::path> Paths(const std::vector<std::string>& utf8) {
    std::vector<fs::path> paths;
    for (const std::string& path : utf8) paths.push_back(fs::u8path(path));
    return paths;
}

// A closing quote ends a path, so blanks between pairs are optional and blanks after the last are
// ignored. An empty pair yields one empty path, not an empty list.
TEST(FileList, ReadsEachQuotedPathInOrder) {
    const struct {
        const char* name;
        std::string box;
        std::vector<std::string> files;
    } cases[] = {
        {"two", R"("/data/a.sim" "/data/b.sim")", {"/data/a.sim", "/data/b.sim"}},
        {"spaces inside, around and between",
         R"("/測量 データ/画地 1.sim"   "/b c.sim"  )",
         {"/測量 データ/画地 1.sim", "/b c.sim"}},
        {"Japanese names, no space between",
         R"("/測量/地区①.sim""/測量/表ソ.sim")",
         {"/測量/地区①.sim", "/測量/表ソ.sim"}},
        {"one", R"("/data/a.sim")", {"/data/a.sim"}},
        {"an empty pair", R"("")", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(IsFileList(Box(c.box)));
        EXPECT_EQ(ReadFileList(Box(c.box)), Paths(c.files));
    }
}

// Refused with the part it cannot read, so that the user sees which path is wrong.
TEST(FileList, RefusesAMissingClosingQuoteAndUnquotedText) {
    // The message ends with the box's text from the point of failure to its end: a missing quote
    // is shown from its opening quote, and unquoted text brings along the valid "/c.sim" after it.
    const struct {
        std::string box;
        std::string error;
    } cases[] = {
        {R"("/data/a.sim" "/測量/b.sim)", R"(ファイル名を囲む " が閉じていません: "/測量/b.sim)"},
        {R"(")", R"(ファイル名を囲む " が閉じていません: ")"},
        {R"("/data/a.sim" /data/b.sim "/c.sim")",
         R"(ファイルが複数のときは、それぞれのパスを " で囲んでください: /data/b.sim "/c.sim")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        try {
            // Only the exception matters here; a normal return falls through to the failure below.
            ReadFileList(Box(c.box));
            ADD_FAILURE() << "read";
        } catch (const Exception& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

// One file is its path alone, as the box always showed it; several come back as they went.
TEST(FileList, WritesOnePathAloneAndSeveralQuoted) {
    EXPECT_EQ(WriteFileList(Paths({"/測量 データ/a.sim"})), Box("/測量 データ/a.sim"));
    // A lone path is written without quotes even when it holds a blank, so it does not count as a
    // list and has to be taken whole.
    EXPECT_FALSE(IsFileList(WriteFileList(Paths({"/測量 データ/a.sim"}))));
    const std::vector<fs::path> several = Paths({"/測量 データ/a.sim", "/b.sim", "/c d/e.sim"});
    EXPECT_EQ(WriteFileList(several), Box(R"("/測量 データ/a.sim" "/b.sim" "/c d/e.sim")"));
    EXPECT_EQ(ReadFileList(WriteFileList(several)), several);
}

// The box must start with a quote, and something other than blanks must follow the first closed
// pair. What follows need not be valid: an unquoted /data/b.sim counts as a second file here,
// though ReadFileList refuses it. With the first quote still open the answer is false.
TEST(FileList, SeveralFilesAreNamedOnceAQuotedPathHasAnotherAfterIt) {
    const struct {
        std::string box;
        bool several;
    } cases[] = {
        {"/data/a.sim", false},
        {"", false},
        {R"( "/data/a.sim" "/data/b.sim")",
         false},  // a box starts with the quote or holds one path
        {R"("/data/a.sim")", false},
        {R"("/data/a.sim"  )", false},
        {R"("/data/a.sim" "/data/b.sim")", true},
        {R"("/data/a.sim" "/data/b)", true},  // being typed
        {R"("/data/a.sim" /data/b.sim)", true},
        {R"("/data/a)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(NamesSeveralFiles(Box(c.box)), c.several);
    }
}

}  // namespace
}  // namespace lotmend::form
