#include "WindowScenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ErrorText.h"
#include "Errors.h"
#include "FileList.h"
#include "Html.h"
#include "TestSupport.h"
#include "ThreeSurveys.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = LOTMEND_FIXTURES;
const std::string kSurveyLog = "画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,";
const std::string kDone = "重複の削除が終了しました。";

std::string Survey() { return ReadBytes(kFixtures / "survey.sim"); }
std::string Cleaned() { return ReadBytes(kFixtures / "survey.cleaned.sim"); }

bool No(const ShownBox&) { return false; }
bool Yes(const ShownBox&) { return true; }

fs::path List(const std::vector<fs::path>& files) { return fs::path(form::WriteFileList(files)); }

std::string Finished(int cleaned, int unchanged, int failed) {
    return kDone + "\n整えたファイル: " + std::to_string(cleaned) +
           " 件、変更なし: " + std::to_string(unchanged) + " 件、失敗: " + std::to_string(failed) +
           " 件";
}

// The closing message alone: no question, no error.
void ExpectDone(const std::vector<ShownBox>& boxes) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].question);
    EXPECT_FALSE(boxes[0].error);
    EXPECT_EQ(boxes[0].text, kDone);
}

// The Save dialog's question about `file`, then, when it was answered yes, the closing message.
void ExpectAskedAbout(WindowDriver& window, const std::vector<ShownBox>& boxes,
                      const fs::path& file, bool ran) {
    ASSERT_EQ(boxes.size(), ran ? 2u : 1u);
    EXPECT_TRUE(boxes[0].question);
    EXPECT_TRUE(boxes[0].warning);
    EXPECT_EQ(boxes[0].text, window.ReplaceQuestion(file));
    if (ran) {
        EXPECT_EQ(boxes[1].text, kDone);
    }
}

// A file cleaned in place, then another input picked: the output box still names the first
// file, which is no longer the input, and is replaced only after the question.
void LastRunsOutputIsNoExceptionForAnotherInput(WindowDriver& window, const fs::path& dir) {
    const fs::path a = dir / "A.sim", b = dir / "B.sim";
    const std::string bBytes = Cleaned() + "G00,99,B,\r\n";
    WriteBytes(a, Survey());
    WriteBytes(b, bBytes);
    window.TypeInput(a);
    window.TypeOutput(a);
    ExpectDone(window.Run(No));
    EXPECT_EQ(ReadBytes(a), Cleaned());

    window.PickInputs({b});
    ExpectAskedAbout(window, window.Run(No), a, false);
    EXPECT_EQ(ReadBytes(a), Cleaned());
    ExpectAskedAbout(window, window.Run(Yes), a, true);
    EXPECT_EQ(ReadBytes(a), bBytes);
}

// A typed output that is there is asked about at every run, whatever was answered before.
void TypedOutputIsAskedAboutAtEveryRun(WindowDriver& window, const fs::path& dir) {
    const fs::path input = dir / fs::u8path("測量.sim"), output = dir / fs::u8path("整理後.sim");
    WriteBytes(input, Survey());
    WriteBytes(output, "old");
    window.TypeInput(input);
    window.TypeOutput(output);
    ExpectAskedAbout(window, window.Run(No), output, false);
    EXPECT_EQ(ReadBytes(output), "old");
    EXPECT_EQ(window.Log(), "");  // nothing ran
    ExpectAskedAbout(window, window.Run(Yes), output, true);
    EXPECT_EQ(ReadBytes(output), Cleaned());
    WriteBytes(output, "old");
    ExpectAskedAbout(window, window.Run(No), output, false);
    EXPECT_EQ(ReadBytes(output), "old");
}

// The Save dialog's own question covers that output for the input it was asked with, at every
// run; another input in the box is asked about.
void SaveDialogConfirmsThatOutputForThatInput(WindowDriver& window, const fs::path& dir) {
    const fs::path a = dir / "a.sim", b = dir / "b.sim", output = dir / "out.sim";
    WriteBytes(a, Survey());
    WriteBytes(b, Survey() + "G00,99,b,\r\n");
    WriteBytes(output, "old");
    window.TypeInput(a);
    window.PickOutput(output);
    EXPECT_EQ(window.OutputBox(), output);
    ExpectDone(window.Run(No));
    EXPECT_EQ(ReadBytes(output), Cleaned());
    ExpectDone(window.Run(No));

    window.TypeInput(b);
    ExpectAskedAbout(window, window.Run(No), output, false);
    EXPECT_EQ(ReadBytes(output), Cleaned());
    window.TypeInput(a);
    ExpectDone(window.Run(No));
}

// A device typed as the output is asked about, as a file there is.
void DeviceIsAskedAbout(WindowDriver& window, const fs::path& dir) {
    const fs::path input = dir / "a.sim";
    WriteBytes(input, Survey());
    window.TypeInput(input);
    window.TypeOutput(window.Device());
    const std::vector<ShownBox> boxes = window.Run(No);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].question);
    EXPECT_EQ(boxes[0].text, window.ReplaceQuestion(window.Device()));
    EXPECT_EQ(window.Log(), "");
}

std::string LogOf(const std::vector<fs::path>& files, const std::string& afterSecond) {
    return "ファイル:" + files[0].filename().u8string() + "\n" + kSurveyLog +
           "\nファイル:" + files[1].filename().u8string() + "\n" + kSurveyLog + "\n" + afterSecond +
           "\nファイル:" + files[2].filename().u8string() + "\n" + kSurveyLog;
}

void SeveralFilesIntoAnotherFolder(WindowDriver& window, const fs::path&) {
    const ThreeSurveys surveys(kFixtures);
    window.TypeInput(List(surveys.files));
    window.TypeOutput(surveys.cleanedFolder);
    const std::vector<ShownBox> boxes = window.Run(No);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].error);
    EXPECT_TRUE(boxes[0].barFull);  // one bar over all the files
    EXPECT_EQ(boxes[0].text, Finished(2, 1, 0));
    EXPECT_EQ(window.Log(),
              LogOf(surveys.files, "変更なし: 元のファイルと同じ内容で書き出しました"));
    for (const fs::path& file : surveys.files)
        EXPECT_EQ(ReadBytes(surveys.cleanedFolder / file.filename()), Cleaned());
    EXPECT_EQ(ReadBytes(surveys.files[0]), Survey());
}

// No runs nothing; the run after it asks again and, on yes, cleans in place, leaving the
// clean file untouched.
void SeveralFilesIntoTheirOwnFolder(WindowDriver& window, const fs::path&) {
    const ThreeSurveys surveys(kFixtures);
    window.TypeInput(List(surveys.files));
    window.TypeOutput(surveys.folder);
    std::vector<ShownBox> boxes = window.Run(No);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].question);
    EXPECT_EQ(boxes[0].text, "元のファイルを整えたファイルで置き換えますか？");
    EXPECT_EQ(ReadBytes(surveys.files[0]), Survey());
    EXPECT_EQ(window.Log(), "");

    const auto untouched = fs::last_write_time(surveys.files[1]);
    boxes = window.Run(Yes);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].question);
    EXPECT_EQ(boxes[1].text, Finished(2, 1, 0));
    EXPECT_EQ(window.Log(),
              LogOf(surveys.files, "変更なし: 整えるところがないため、書き直していません"));
    EXPECT_EQ(ReadBytes(surveys.files[0]), Cleaned());
    EXPECT_EQ(ReadBytes(surveys.files[2]), Cleaned());
    EXPECT_EQ(fs::last_write_time(surveys.files[1]), untouched);
    EXPECT_EQ(surveys.dir.Names(), (std::vector<std::string>{"整理済み", "測量 データ"}));
}

void AFailingFileInTheMiddle(WindowDriver& window, const fs::path&) {
    const ThreeSurveys surveys(kFixtures);
    surveys.SpoilSecond();
    const std::string error = presentation::ErrorText(ENotSimaText::Utf16(surveys.files[1]));
    window.TypeInput(List(surveys.files));
    window.TypeOutput(surveys.cleanedFolder);
    const std::vector<ShownBox> boxes = window.Run(No);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].error);
    EXPECT_EQ(boxes[0].text, Finished(2, 0, 1) + "\n\n失敗したファイル:\n地区002.sim: " + error);
    EXPECT_EQ(window.Log(), "ファイル:地区001.sim\n" + kSurveyLog +
                                "\nファイル:地区002.sim\nエラー: " + error +
                                "\nファイル:地区003.sim\n" + kSurveyLog);
    EXPECT_EQ(ReadBytes(surveys.cleanedFolder / fs::u8path("地区003.sim")), Cleaned());
    // No temporary file left, and nothing of the failed one.
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(surveys.cleanedFolder))
        written.push_back(entry.path().filename());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written,
              (std::vector<fs::path>{fs::u8path("地区001.sim"), fs::u8path("地区003.sim")}));
}

void FilesOfTheSameNamesElsewhereAskedOnce(WindowDriver& window, const fs::path& dir) {
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
    std::vector<fs::path> files;
    for (const char* name : {"a.sim", "b.sim", "c.sim"}) {
        files.push_back(dir / "in" / name);
        WriteBytes(files.back(), Survey());
    }
    WriteBytes(dir / "out/a.sim", "old a");
    WriteBytes(dir / "out/c.sim", "old c");
    window.TypeInput(List(files));
    window.TypeOutput(dir / "out");
    for (const bool answer : {false, true}) {
        const std::vector<ShownBox> boxes = window.Run(answer ? Yes : No);
        ASSERT_EQ(boxes.size(), answer ? 2u : 1u);
        EXPECT_TRUE(boxes[0].question);
        EXPECT_NE(boxes[0].text.find("同じ名前のファイルが 2 件"), std::string::npos)
            << boxes[0].text;
        EXPECT_EQ(ReadBytes(dir / "out/a.sim"), answer ? Cleaned() : "old a");
        EXPECT_EQ(fs::exists(dir / "out/b.sim"), answer);
    }
}

// Given twice under two names of one file into its own folder, a file is cleaned and counted
// once.
void TwoNamesOfOneFileCleanedOnce(WindowDriver& window, const fs::path& dir) {
    const fs::path file = dir / "twicefile.sim";
    WriteBytes(file, "D00,1,x,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n");
    const std::optional<fs::path> other = window.OtherNameOf(file);
    if (!other) GTEST_SKIP() << "no other name here";
    window.TypeInput(List({file, *other}));
    window.TypeOutput(dir);
    const std::vector<ShownBox> boxes = window.Run(Yes);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, Finished(1, 0, 0));
    EXPECT_EQ(ReadBytes(file), "D00,1,x,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nD99,\r\n");
    EXPECT_EQ(window.Log(), "ファイル:twicefile.sim\n画地:1,x,1,");
}

// What was asked is checked again when each file is written: a file that appeared at an
// output while the window asked about another is not replaced.
void FileThatAppearsDuringTheQuestionIsKept(WindowDriver& window, const fs::path& dir) {
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
    WriteBytes(dir / "out/a.sim", Survey());
    WriteBytes(dir / "in/b.sim", Survey());
    window.TypeInput(List({dir / "out/a.sim", dir / "in/b.sim"}));
    window.TypeOutput(dir / "out");
    const std::vector<ShownBox> boxes = window.Run([&](const ShownBox&) {
        WriteBytes(dir / "out/b.sim", "made meanwhile");
        return true;
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].question);
    EXPECT_TRUE(boxes[1].error);
    EXPECT_NE(boxes[1].text.find(Finished(1, 0, 1)), std::string::npos) << boxes[1].text;
    EXPECT_EQ(ReadBytes(dir / "out/b.sim"), "made meanwhile");
    EXPECT_EQ(ReadBytes(dir / "out/a.sim"), Cleaned());
}

// A name with line or paragraph separators stays on its line in the log and the boxes.
void NamesStayOnTheirLine(WindowDriver& window, const fs::path& dir) {
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
    const std::string forged = "\xE2\x80\xA8" + kDone + "\xE2\x80\xA9" + "x.sim";
    const std::vector<fs::path> files = {dir / "in" / fs::u8path("a" + forged), dir / "in/b.sim"};
    WriteBytes(files[0], "\xFF\xFEG");  // UTF-16: its error names it in the log and the box
    WriteBytes(files[1], Survey());
    window.TypeInput(List(files));
    window.TypeOutput(dir / "out");
    const std::vector<ShownBox> boxes = window.Run(No);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string log = window.Log();
    EXPECT_NE(log.find("ファイル:a\\342\\200\\250" + kDone + "\\342\\200\\251x.sim\n"),
              std::string::npos)
        << log;
    for (const std::string& text : {log, boxes[0].text}) {
        EXPECT_EQ(text.find("\xE2\x80\xA8"), std::string::npos);
        EXPECT_EQ(text.find("\xE2\x80\xA9"), std::string::npos);
    }
    EXPECT_NE(boxes[0].text.find("a\\342\\200\\250"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(ReadBytes(dir / "out/b.sim"), Cleaned());
}

// The files given to the program are kept whole, however long their list: every one runs.
void AThousandFilesGivenAllRun(WindowDriver& window, const fs::path& dir) {
    fs::create_directories(dir / fs::u8path("測量データの保管フォルダー"));
    fs::create_directories(dir / "out");
    std::vector<fs::path> files;
    for (int i = 0; i < 1100; ++i) {
        files.push_back(dir / fs::u8path("測量データの保管フォルダー") /
                        fs::u8path("地区の測量データ_" + std::to_string(10000 + i) + ".sim"));
        WriteBytes(files.back(), "D00,1,x,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n");
    }
    window.GiveFiles(files);
    ASSERT_GT(window.InputBox().native().size(), 32767u);
    EXPECT_EQ(form::ReadFileList(window.InputBox().native()), files);
    window.TypeOutput(dir / "out");
    const std::vector<ShownBox> boxes = window.Run(No);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Finished(1100, 0, 0));
    EXPECT_EQ(ReadBytes(dir / "out" / files.back().filename()),
              "D00,1,x,1,\r\nB01,1,P1,\r\nD99,\r\n");
}

// A file given by its short 8.3 name is planned under its long name: two surveys whose long
// names are one are refused together, never written one over the other.
void ShortNamesPlannedUnderLongNames(WindowDriver& window, const fs::path& dir) {
    for (const char* folder : {"d1", "d2", "out"}) fs::create_directories(dir / folder);
    WriteBytes(dir / "d1/surveyfile.sim", Survey());
    WriteBytes(dir / "d2/surveyfile.sim", Survey() + "G00,99,d2,\r\n");
    const std::optional<fs::path> shortName = window.ShortNameOf(dir / "d2/surveyfile.sim");
    if (!shortName) GTEST_SKIP() << "no short names here";
    window.TypeInput(List({dir / "d1/surveyfile.sim", *shortName}));
    window.TypeOutput(dir / "out");
    const std::vector<ShownBox> boxes = window.Run(Yes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].error);
    EXPECT_NE(boxes[0].text.find("名前が同じため"), std::string::npos) << boxes[0].text;
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

// 図... opens the last run's page: none before any run; after several files one page that
// covers them all in order, the one that failed with its error; none after a run that failed.
void ThePageOfSeveralFilesCoversThemAll(WindowDriver& window, const fs::path& dir) {
    EXPECT_FALSE(window.PageButtonEnabled());
    EXPECT_TRUE(window.OpenPage().empty());
    const ThreeSurveys surveys(kFixtures);
    surveys.SpoilSecond();
    window.TypeInput(List(surveys.files));
    window.TypeOutput(surveys.cleanedFolder);
    window.Run(No);
    ASSERT_TRUE(window.PageButtonEnabled());
    const std::vector<std::string> pages = window.OpenPage();
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    EXPECT_EQ(Occurrences(page, "<section class=\"file\">"), 3u);
    EXPECT_EQ(Occurrences(page, "<svg class=\"drawing\""), 2u);
    EXPECT_EQ(Occurrences(page, "<polygon class=\"parcel"), 6u);
    std::vector<std::size_t> at;
    for (const fs::path& file : surveys.files) at.push_back(page.find(file.filename().u8string()));
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_NE(at.back(), std::string::npos);
    std::string error;
    report::AppendHtmlText(error, presentation::ErrorText(ENotSimaText::Utf16(surveys.files[1])));
    const std::size_t shown = page.find(error, at[1]);
    EXPECT_LT(shown, at[2]) << error;

    window.TypeInput(dir / "missing.sim");
    window.TypeOutput(dir / "out.sim");
    window.Run(No);
    EXPECT_FALSE(window.PageButtonEnabled());
}

}  // namespace

const std::vector<WindowScenario>& WindowScenarios() {
    static const std::vector<WindowScenario> scenarios = {
        {"LastRunsOutputIsNoExceptionForAnotherInput", LastRunsOutputIsNoExceptionForAnotherInput},
        {"TypedOutputIsAskedAboutAtEveryRun", TypedOutputIsAskedAboutAtEveryRun},
        {"SaveDialogConfirmsThatOutputForThatInput", SaveDialogConfirmsThatOutputForThatInput},
        {"DeviceIsAskedAbout", DeviceIsAskedAbout},
        {"SeveralFilesIntoAnotherFolder", SeveralFilesIntoAnotherFolder},
        {"SeveralFilesIntoTheirOwnFolder", SeveralFilesIntoTheirOwnFolder},
        {"AFailingFileInTheMiddle", AFailingFileInTheMiddle},
        {"FilesOfTheSameNamesElsewhereAskedOnce", FilesOfTheSameNamesElsewhereAskedOnce},
        {"TwoNamesOfOneFileCleanedOnce", TwoNamesOfOneFileCleanedOnce},
        {"FileThatAppearsDuringTheQuestionIsKept", FileThatAppearsDuringTheQuestionIsKept},
        {"NamesStayOnTheirLine", NamesStayOnTheirLine},
        {"AThousandFilesGivenAllRun", AThousandFilesGivenAllRun},
        {"ShortNamesPlannedUnderLongNames", ShortNamesPlannedUnderLongNames},
        {"ThePageOfSeveralFilesCoversThemAll", ThePageOfSeveralFilesCoversThemAll},
    };
    return scenarios;
}

}  // namespace lotmend::test
