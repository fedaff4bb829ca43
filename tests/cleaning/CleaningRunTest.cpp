#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CleaningRun.h"
#include "Errors.h"
#include "RecordingHost.h"
#include "FixedTexts.h"
#include "TestSupport.h"

namespace lotmend {
namespace {

using messages::kCleaningFinishedMessage;

using test::ReadBytes;
using test::WriteBytes;
using Lines = std::vector<std::string>;

// The log's warning for the parcel of the name text `name`.
std::string Warning(const std::string& name) {
    return "警告: 画地:" + name + " に終わり(D99)がないため、重複を削除せずに出力しました。";
}
// The closing message after a log with a warning.
const std::string kFinishedWithWarning =
    std::string(kCleaningFinishedMessage) + "\nログに警告があります。確かめてください。";

// gtest builds a new fixture for each test, so folder and host start fresh there. Several runs
// inside one test share them, and the host's messages and highest values carry over from run to
// run.
class CleaningRunTest : public ::testing::Test {
protected:
    // Cleans `input` bytes and gives the output bytes.
    std::string Run(const std::string& input) {
        WriteBytes(in, input);
        CleanSimaFile(in, out, host);
        return ReadBytes(out);
    }

    // Declared before the paths: members are initialised in this order, and `in` and `out` are
    // built from it.
    test::TempDir dir;
    std::filesystem::path in = dir / "in.sim";
    std::filesystem::path out = dir / "out.sim";
    test::RecordingHost host;
};

TEST_F(CleaningRunTest, CleansTheWorkedExample) {
    // The second A repeats the parcel's first point right before D99, so it goes; X and Z lie
    // outside the parcel and stay.
    const std::string output = Run("X\r\nD00,7\r\nA\r\nB\r\nA\r\nD99,\r\nZ\r\n");
    EXPECT_EQ(output, "X\r\nD00,7\r\nA\r\nB\r\nD99,\r\nZ\r\n");
    EXPECT_EQ(host.log, Lines{"画地:7"});
    // Seven lines give a maximum of 6: the range is the line count less one.
    EXPECT_EQ(host.highestMax, 6);
    EXPECT_EQ(host.highestPosition, 6);
    EXPECT_EQ(host.messages, Lines{"重複の削除が終了しました。"});
    // The bar is set back to 0 when the run is over; highestPosition still holds the peak.
    EXPECT_EQ(host.bar.Position(), 0);
}

// The bar moves by one per line read; whenever the run reports, it stands at the lines read.
TEST_F(CleaningRunTest, BarStandsAtTheLinesReadWheneverTheRunReports) {
    std::string input;
    const auto add = [&](const std::string& line, int times) {
        for (int i = 0; i < times; ++i) input += line + "\r\n";
    };
    add("A01,1,P1,-51999.890,1532.550,,", 1000);
    add("D00,1,101-1,1,", 1);
    add("B01,1,P1,", 300);
    add("D99,", 1);
    add("X", 10);
    add("D00,2,101-2,1,", 1);
    add("B01,2,P2,", 5);  // the file ends inside this parcel
    Run(input);
    // 1000 + 1 + 300 + 1 + 10 + 1 + 5 makes 1318 lines, less one.
    EXPECT_EQ(host.highestMax, 1317);
    // Parcel 1 opens after 1000 lines, parcel 2 after 1312; the warning and the closing
    // message come with every line read, the bar at its maximum.
    EXPECT_EQ(host.barAtReports, (std::vector<std::int64_t>{1000, 1312, 1317, 1317}));
}

TEST_F(CleaningRunTest, CleansRealisticFilesWhateverTheirLineBreaks) {
    const std::filesystem::path fixtures = LOTMEND_FIXTURES;
    const std::string expected = ReadBytes(fixtures / "survey.cleaned.sim");
    // One expected file serves all three inputs, so the kind of line break in the input must leave
    // no mark on the output.
    for (const char* name : {"survey.sim", "survey-lf.sim", "survey-cr.sim"}) {
        CleanSimaFile(fixtures / name, out, host);
        EXPECT_EQ(ReadBytes(out), expected) << name;
        EXPECT_EQ(host.log, (Lines{"画地:1,848-1,1,", "画地:2,表ソ-2,1,", "画地:3,,1,"})) << name;
        EXPECT_EQ(host.highestMax, 29) << name;
    }
}

// A host that asks for every parcel, as a report of removed lines does.
class ParcelRecordingHost : public test::RecordingHost {
public:
    // The answer decides whether the run hands over its parcels through ParcelCleaned.
    bool WantsCleanedParcels() const override { return true; }
    // Packs a parcel into one string: its log line, "@" with the index of its D00 line, then each
    // removed line as index, R for a repeat or C for the closing point, and text.
    void ParcelCleaned(const CleanedParcel& parcel) override {
        std::string text;
        messages::MakeParcelLogLine(parcel.nameText, text);
        text += " @" + std::to_string(parcel.firstLine);
        for (const RemovedPoint& point : parcel.removed) {
            text += " " + std::to_string(parcel.firstLine + point.index) +
                    (point.closingPoint ? "C:" : "R:") + std::string(point.line);
        }
        parcels.push_back(text);
    }
    Lines parcels;
};

// What is removed comes with the input's line indexes, and the output is the same as when
// nobody asks.
TEST_F(CleaningRunTest, TellsAHostThatAsksWhichLinesEachParcelLost) {
    const std::filesystem::path fixtures = LOTMEND_FIXTURES;
    const std::string expected = ReadBytes(fixtures / "survey.cleaned.sim");
    for (const char* name : {"survey.sim", "survey-cr.sim"}) {
        ParcelRecordingHost reporting;
        CleanSimaFile(fixtures / name, out, reporting);
        EXPECT_EQ(ReadBytes(out), expected) << name;
        EXPECT_EQ(reporting.parcels,
                  (Lines{"画地:1,848-1,1, @9 13R:B01,3,P3, 15C:B01,1,\x83|\x87@,",
                         "画地:2,表ソ-2,1, @17", "画地:3,,1, @27"}))
            << name;
    }

    ParcelRecordingHost reporting;
    Run("X\nD00,1,a\nA\nA\nA\nB\nA\nD99\nD00,2,b\nC\nC");
    CleanSimaFile(in, out, reporting);
    EXPECT_EQ(reporting.parcels, (Lines{"画地:1,a @1 3R:A 4R:A 6C:A", "画地:2,b @8"}));
    EXPECT_EQ(reporting.log, (Lines{"画地:1,a", "画地:2,b", Warning("2,b")}));
}

// Where the window checks that it has painted lately: about every megabyte, both while the
// lines are counted and while they are cleaned, also inside one long line that moves no bar.
TEST_F(CleaningRunTest, TellsTheHostOfEveryMegabyteLookedAt) {
    class CountingHost final : public test::RecordingHost {
    public:
        // highestMax stays at -1 until the bar gets its range, which happens once the lines are
        // counted; that tells the two passes apart.
        void InputRead() override { ++(highestMax < 0 ? whileCounting : whileCleaning); }
        int whileCounting = 0;
        int whileCleaning = 0;
    } counting;
    // A single line of 6 MiB, so calls made per line would come far too seldom. Nothing in it
    // repeats and its breaks are CR LF already, so the output must equal the input.
    const std::string input = std::string(6 << 20, 'x') + "\r\nD00,1\r\nD99\r\n";
    WriteBytes(in, input);
    CleanSimaFile(in, out, counting);
    // EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(ReadBytes(out) == input);
    EXPECT_GE(counting.whileCounting, 6);
    EXPECT_GE(counting.whileCleaning, 5);
}

TEST_F(CleaningRunTest, CopiesLinesOutsideParcelsUnchanged) {
    const struct {
        const char* name;
        std::string input;
        std::string output;
        Lines log;
    } cases[] = {
        {"no parcel", "G00,03,x,\nA\nA\n", "G00,03,x,\r\nA\r\nA\r\n", {}},
        {"D99 outside a parcel ends nothing", "D99,\nA\nA\n", "D99,\r\nA\r\nA\r\n", {}},
        {"lower-case d00 opens nothing",
         "d00,1,\nA\nA\nd99,\n",
         "d00,1,\r\nA\r\nA\r\nd99,\r\n",
         {}},
        {"D990 closes, D0 opens nothing",
         "D00\nA\nA\nD990\nD0\nD0\n",
         "D00\r\nA\r\nD990\r\nD0\r\nD0\r\n",
         {"画地:"}},
        {"one line", "X", "X\r\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.input), c.output) << c.name;
        EXPECT_EQ(host.log, c.log) << c.name;
        EXPECT_EQ(host.messages.back(), kCleaningFinishedMessage) << c.name;
    }
}

TEST_F(CleaningRunTest, EmptyInputGivesEmptyOutput) {
    // With an old file in place, an empty result proves that the output was replaced and not
    // merely missing.
    WriteBytes(out, "old");
    EXPECT_EQ(Run(""), "");
    EXPECT_EQ(host.highestMax, 0);
    EXPECT_EQ(host.messages, Lines{kCleaningFinishedMessage});
}

// Parcels as every SIMA reader sees them: a parcel opens at a D00 line outside a parcel and
// closes at the next D99 line; a D00 line before that ends it, and it is written as it
// stands, with a warning that names it. A closed parcel loses the repeats in every run of
// equal points, then a last point equal to the first while two or more are left.
TEST_F(CleaningRunTest, CleansParcelsAsEveryReaderSeesThem) {
    const Lines kUnchanged;
    const struct {
        const char* name;
        Lines input;
        Lines output;  // kUnchanged: the input's lines
        Lines log;
        Lines parcels;  // each parcel's log line, first line and removed lines
    } cases[] = {
        {"a D00 inside an open parcel ends it, and the next keeps the corner they share",
         {"G00,01,x,", "D00,1,101,1,", "B01,1,P1,", "B01,2,P2,", "B01,3,P3,", "D00,2,102,1,",
          "B01,4,P4,", "B01,5,P5,", "B01,1,P1,", "D99,"},
         kUnchanged,
         {"画地:1,101,1,", Warning("1,101,1,"), "画地:2,102,1,"},
         {"画地:1,101,1, @1", "画地:2,102,1, @5"}},
        {"the parcel after an inner D00 is cleaned as any other",
         {"D00,1,101,1,", "B01,1,P1,", "B01,1,P1,", "B01,2,P2,", "D00,2,102,1,", "B01,4,P4,",
          "B01,5,P5,", "B01,5,P5,", "B01,1,P1,", "B01,4,P4,", "D99,"},
         {"D00,1,101,1,", "B01,1,P1,", "B01,1,P1,", "B01,2,P2,", "D00,2,102,1,", "B01,4,P4,",
          "B01,5,P5,", "B01,1,P1,", "D99,"},
         {"画地:1,101,1,", Warning("1,101,1,"), "画地:2,102,1,"},
         {"画地:1,101,1, @0", "画地:2,102,1, @4 7R:B01,5,P5, 9C:B01,4,P4,"}},
        {"a lower-case d99 closes nothing: the next D00 ends the parcel",
         {"D00,1,101,1,", "B01,1,P1,", "B01,2,P2,", "B01,1,P1,", "d99,", "D00,2,102,1,",
          "B01,1,P1,", "B01,3,P3,", "B01,3,P3,", "B01,1,P1,", "D99,"},
         {"D00,1,101,1,", "B01,1,P1,", "B01,2,P2,", "B01,1,P1,", "d99,", "D00,2,102,1,",
          "B01,1,P1,", "B01,3,P3,", "D99,"},
         {"画地:1,101,1,", Warning("1,101,1,"), "画地:2,102,1,"},
         {"画地:1,101,1, @0", "画地:2,102,1, @5 8R:B01,3,P3, 9C:B01,1,P1,"}},
        {"a file that ends in an open parcel",
         {"X", "D00,1,a,1,", "B01,1,P1,", "B01,1,P1,", "B01,2,P2,", "B01,1,P1,"},
         kUnchanged,
         {"画地:1,a,1,", Warning("1,a,1,")},
         {"画地:1,a,1, @1"}},
        {"D00 lines one after another are parcels without a D99, each",
         {"D00,1,a", "D00,2,b", "D00,2,b", "D99"},
         kUnchanged,
         {"画地:1,a", Warning("1,a"), "画地:2,b", Warning("2,b"), "画地:2,b"},
         {"画地:1,a @0", "画地:2,b @1", "画地:2,b @2"}},
        {"a D99 outside any parcel is an ordinary line",
         {"D99,", "D00,1,a,1,", "B01,1,P1,", "B01,1,P1,", "B01,2,P2,", "D99,", "D99,", "B01,2,P2,",
          "B01,2,P2,"},
         {"D99,", "D00,1,a,1,", "B01,1,P1,", "B01,2,P2,", "D99,", "D99,", "B01,2,P2,", "B01,2,P2,"},
         {"画地:1,a,1,"},
         {"画地:1,a,1, @1 3R:B01,1,P1,"}},
        {"the closing point written three times goes, all of it",
         {"D00,1,a,1,", "B01,1,P1,", "B01,2,P2,", "B01,3,P3,", "B01,1,P1,", "B01,1,P1,",
          "B01,1,P1,", "D99,"},
         {"D00,1,a,1,", "B01,1,P1,", "B01,2,P2,", "B01,3,P3,", "D99,"},
         {"画地:1,a,1,"},
         {"画地:1,a,1, @0 4C:B01,1,P1, 5R:B01,1,P1, 6R:B01,1,P1,"}},
        {"one point written twice stays once",
         {"D00,1,a,1,", "B01,1,P1,", "B01,1,P1,", "D99,"},
         {"D00,1,a,1,", "B01,1,P1,", "D99,"},
         {"画地:1,a,1,"},
         {"画地:1,a,1, @0 2R:B01,1,P1,"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input;
        for (const std::string& line : c.input) input += line + "\n";
        std::string output;
        for (const std::string& line : c.output.empty() ? c.input : c.output)
            output += line + "\r\n";
        ParcelRecordingHost reporting;
        WriteBytes(in, input);
        CleanSimaFile(in, out, reporting);
        EXPECT_EQ(ReadBytes(out), output);
        EXPECT_EQ(reporting.log, c.log);
        EXPECT_EQ(reporting.parcels, c.parcels);
        const bool warned = c.log.size() != reporting.parcels.size();
        EXPECT_EQ(reporting.messages,
                  Lines{warned ? kFinishedWithWarning : std::string(kCleaningFinishedMessage)});
        // Cleaning the output again changes nothing.
        CleanSimaFile(out, dir / "again.sim", host);
        EXPECT_EQ(ReadBytes(dir / "again.sim"), output);
    }
}

TEST_F(CleaningRunTest, LogShowsInvalidNameBytesAsReplacementCharacters) {
    // 0x83 0x5C is one Shift-JIS character whose second byte equals an ASCII backslash, so the
    // bytes must be converted as a pair. 0xFF belongs to no character and turns into U+FFFD, EF BF
    // BD in UTF-8.
    Run("D00,\x83\x5C\xFF\r\nD99\r\n");
    EXPECT_EQ(host.log, Lines{"画地:ソ\xEF\xBF\xBD"});
}

TEST_F(CleaningRunTest, CleansAFileOntoItself) {
    WriteBytes(in, "D00,1\nA\nB\nA\nD99\n");
    CleanSimaFile(in, in, host);
    EXPECT_EQ(ReadBytes(in), "D00,1\r\nA\r\nB\r\nD99\r\n");
    // The one name left shows that no temporary file stayed behind.
    EXPECT_EQ(dir.Names(), Lines{"in.sim"});
}

// ASCII text as UTF-16, little- or big-endian.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string wide;
    // 'A' becomes 41 00 in little-endian and 00 41 in big-endian order. The braces matter:
    // parentheses would pick the constructor that takes a count and a character.
    for (char c : ascii) wide += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return wide;
}

// Bytes that are not SIMA text are refused while the lines are counted: the log is cleared,
// but nothing is written, shown or left behind, whether the output is another file or the
// input itself.
TEST_F(CleaningRunTest, RefusesInputThatIsNotTextBeforeWritingAnything) {
    using namespace std::string_literals;
    const std::string survey = "G00,01,\r\nD00,1,a\r\nA\r\nD99\r\n";
    // The s suffix keeps what follows a \0 in a literal; a plain char pointer would end there.
    const struct {
        const char* name;
        std::string bytes;
        std::size_t nulLine;  // 0: refused as UTF-16
    } cases[] = {
        {"UTF-16 LE with its mark", "\xFF\xFE" + Utf16(survey, false), 0},
        {"UTF-16 BE with its mark", "\xFE\xFF" + Utf16(survey, true), 0},
        {"UTF-16 LE without a mark", Utf16(survey, false), 1},
        {"UTF-16 BE without a mark", Utf16(survey, true), 1},
        {"NUL in mid-line", "A\r\nB\0C\r\nD\r\n"s, 2},
        {"NUL at a line start", "A\r\nB\n\0C\r\n"s, 3},
        {"NUL after a lone CR", "A\r\0\0C"s, 2},
        {"binary bytes", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0"s, 3},
        {"text after NUL padding at the end", survey + std::string(4096, '\0') + "C", 5},
    };
    const std::string previous = "previous\r\n";
    for (const auto& c : cases) {
        const std::string file = "\"" + in.u8string() + "\"";
        const std::string text =
            c.nulLine == 0
                ? "ファイル " + file +
                      " は UTF-16 (Unicode) で保存されています。SIMAファイルは Shift-JIS "
                      "のテキストなので、ANSI (Shift-JIS) で保存し直してから実行してください"
                : "ファイル " + file + " の " + std::to_string(c.nulLine) +
                      " 行目に NUL 文字があり、その後にもデータが続いています。SIMAファイル "
                      "(テキスト) ではないため処理しませんでした";
        for (const bool ontoItself : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ontoItself ? ", onto itself" : ", to out.sim"));
            WriteBytes(in, c.bytes);
            WriteBytes(out, previous);
            // A fresh host each time, so that `clears` and `highestMax` speak for this run alone.
            host = test::RecordingHost();
            // A leftover line, so that the clearing can be seen.
            host.log = {"画地:from the last run"};
            try {
                CleanSimaFile(in, ontoItself ? in : out, host);
                ADD_FAILURE() << "no error";
            } catch (const ENotSimaText& error) {
                EXPECT_EQ(error.what(), text);
            }
            EXPECT_TRUE(ReadBytes(in) == c.bytes);
            // Holds in both rounds: even when the input is its own output, out.sim must not be
            // touched.
            EXPECT_EQ(ReadBytes(out), previous);
            EXPECT_EQ(dir.Names(), (Lines{"in.sim", "out.sim"}));
            EXPECT_EQ(host.clears, 1);
            EXPECT_TRUE(host.log.empty());
            EXPECT_TRUE(host.messages.empty());
            EXPECT_EQ(host.highestMax, -1);  // the bar was not touched
        }
    }
}

// NUL bytes that only pad the end of a file end its text, as they always have.
TEST_F(CleaningRunTest, NulPaddingAtTheEndEndsTheText) {
    using namespace std::string_literals;
    // Padding after the last break adds no line, and padding right after B ends B as a break
    // would. A mark takes the pair FF FE or FE FF at the very start, so the last case passes as
    // text.
    const struct {
        const char* name;
        std::string input;
        std::string output;
    } cases[] = {
        {"one NUL after the last break", "D00,1\r\nA\r\nA\r\nD99\r\n\0"s, "D00,1\r\nA\r\nD99\r\n"},
        {"4,096 NULs after the last break", "A\nB\n" + std::string(4096, '\0'), "A\r\nB\r\n"},
        {"NULs right after the last line", "A\r\nB\0\0\0"s, "A\r\nB\r\n"},
        {"only NULs", std::string(3, '\0'), ""},
        {"a single 0xFF or 0xFE is no mark", "\xFF\r\n\xFE\xFE", "\xFF\r\n\xFE\xFE\r\n"},
    };
    for (const auto& c : cases) {
        // Fresh, because the whole message list is compared and must hold a single entry.
        host = test::RecordingHost();
        EXPECT_TRUE(Run(c.input) == c.output) << c.name;
        EXPECT_EQ(host.messages, Lines{kCleaningFinishedMessage}) << c.name;
    }
}

TEST_F(CleaningRunTest, TakesJapaneseFolderAndFileNames) {
    namespace fs = std::filesystem;
    const fs::path folder = dir / "測量データ";
    fs::create_directory(folder);
    const fs::path input = folder / fs::u8path("画地①.sim");
    const fs::path output = folder / fs::u8path("結果.sim");
    WriteBytes(input, "D00,1\nA\nB\nA\nD99\n");

    // The copy is made first, while the input still has its repeated point; the second run then
    // cleans the input onto itself.
    CleanSimaFile(input, output, host);
    CleanSimaFile(input, input, host);
    const std::string cleaned = "D00,1\r\nA\r\nB\r\nD99\r\n";
    EXPECT_EQ(ReadBytes(output), cleaned);
    EXPECT_EQ(ReadBytes(input), cleaned);
    // Input and output, with no temporary file beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    try {
        CleanSimaFile(folder / fs::u8path("無い.sim"), output, host);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        // The error names the path in UTF-8, so the Japanese name can be read in it.
        EXPECT_NE(std::string(error.what()).find((folder / fs::u8path("無い.sim")).u8string()),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(CleaningRunTest, MissingInputClearsTheLogAndCreatesNoOutput) {
    host.log = {"画地:from the last run"};
    // Neither file exists beforehand, so the empty folder checked below shows that the failed run
    // created none.
    EXPECT_THROW(CleanSimaFile(dir / "missing.sim", out, host), EFOpenError);
    EXPECT_EQ(host.clears, 1);
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(CleaningRunTest, FailedOutputLeavesNoTraceAndShowsNoMessage) {
    // A readable input, so that the failure can come from the output path alone; the exception
    // type differs from that of a missing input.
    WriteBytes(in, "A\n");
    EXPECT_THROW(CleanSimaFile(in, dir / "no-such-folder" / "out.sim", host), EInOutError);
    EXPECT_THROW(CleanSimaFile(in, "", host), EInOutError);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(dir.Names(), Lines{"in.sim"});
}

}  // namespace
}  // namespace lotmend
