#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DiskCallLog.h"
#include "ErrorText.h"
#include "Errors.h"
#include "FileList.h"
#include "LogControl.h"
#include "ProgressBarControl.h"
#include "TestSupport.h"
#include "WindowRun.h"

namespace lotmend::form {
namespace {

const std::filesystem::path kFixtures = LOTMEND_FIXTURES;
const std::string kSurveyLog = "画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,";

class FakeLog final : public LogControl {
public:
    FakeLog() : LogControl({}) {}
    std::string shown;
    bool finished = false;  // told that the run's lines are all in

protected:
    void ClearText() override {
        shown.clear();
        finished = false;
    }
    void AppendText(std::string_view lines) override {
        if (!shown.empty()) shown += '\n';
        shown += lines;
        finished = false;
    }
    void TextFinished() override { finished = true; }
};

class FakeBar final : public ProgressBarControl {
public:
    bool painting = true;
    int drawn = 0;
    int failsAt = kDrawnSteps + 1;  // a drawing that the control refuses
    void EnablePainting(bool enabled) override { painting = enabled; }

protected:
    void DrawStep(int step) override {
        if (step >= failsAt) throw std::runtime_error("the bar failed");
        drawn = step;
    }
};

// What the window showed at each repaint and at the message.
struct Moment {
    std::string log;
    bool logFinished;
    bool barPainting;
    int barDrawn;
    bool running;
};

class FakeWindow final : public RunWindow {
public:
    FakeWindow(FakeLog& log, FakeBar& bar) : log_(log), bar_(bar) {}
    WindowRun* run = nullptr;
    // At each repaint: the same, with only the log's length and last character.
    struct Paint {
        std::size_t logSize;
        char logEnd;
        bool logFinished;
        bool barPainting;
        int barDrawn;
        bool running;
    };
    std::vector<Paint> paints;
    std::vector<std::string> messages;
    std::vector<Moment> atMessages;
    std::function<void()> duringMessage;
    // The form's questions before a run over several files, answered in turn (then no).
    std::vector<std::string> questions;
    std::deque<bool> answers;
    std::vector<std::filesystem::path> outputsShown;
    // With keepLogs, the whole log and the bar's drawing at each repaint.
    bool keepLogs = false;
    std::vector<std::pair<std::string, int>> logsAtPaints;

    void PaintPending() override {
        const std::string& log = log_.shown;
        paints.push_back({log.size(), log.empty() ? '\0' : log.back(), log_.finished, bar_.painting,
                          bar_.drawn, run->Running()});
        if (keepLogs) logsAtPaints.emplace_back(log, bar_.drawn);
    }
    bool Ask(const std::string& question) override {
        questions.push_back(question);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The Save dialog's question, answered from the same answers.
    std::vector<std::filesystem::path> askedToReplace;
    bool AskToReplace(const std::filesystem::path& file) override {
        askedToReplace.push_back(file);
        return Ask("replace " + file.u8string());
    }
    void ShowOutputPath(const std::filesystem::path& output) override {
        outputsShown.push_back(output);
    }
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        atMessages.push_back(Now());
        if (duringMessage) duringMessage();
    }

private:
    Moment Now() const {
        return {log_.shown, log_.finished, bar_.painting, bar_.drawn, run->Running()};
    }
    FakeLog& log_;
    FakeBar& bar_;
};

struct Window {
    FakeLog log;
    FakeBar bar;
    FakeWindow window{log, bar};
    WindowRun run;
    explicit Window(std::chrono::milliseconds interval = WindowRun::kPaintInterval)
        : run(log, bar, window, interval) {
        window.run = &run;
    }
};

TEST(WindowRun, ShowsTheWholeLogAndAFullBarUnderTheClosingMessage) {
    test::TempDir dir;
    Window w;
    w.log.AddLine("a line of the last run");
    w.log.FlushLines();

    w.run.RunBoxes(kFixtures / "survey.sim", dir / "out.sim");

    EXPECT_EQ(w.window.messages, std::vector<std::string>{"重複の削除が終了しました。"});
    ASSERT_EQ(w.window.atMessages.size(), 1u);
    const Moment& atMessage = w.window.atMessages[0];
    EXPECT_EQ(atMessage.log, kSurveyLog);
    EXPECT_TRUE(atMessage.logFinished);
    EXPECT_TRUE(atMessage.barPainting);
    EXPECT_EQ(atMessage.barDrawn, ProgressBarControl::kDrawnSteps);
    EXPECT_TRUE(atMessage.running);
    // Afterwards: the bar at 0 and painting itself, the run over.
    EXPECT_EQ(w.bar.Position(), 0);
    EXPECT_EQ(w.bar.drawn, 0);
    EXPECT_TRUE(w.bar.painting);
    EXPECT_FALSE(w.run.Running());
    EXPECT_EQ(test::ReadBytes(dir / "out.sim"), test::ReadBytes(kFixtures / "survey.cleaned.sim"));
}

// The window's run puts the cleaned copy on the disk before it takes the file's name, and
// never over an edit that another program made in the meantime: the file is cleaned again as
// the other program left it, and the log shows that run's parcels, once.
TEST(WindowRun, SyncsBeforeTheRenameAndCleansAgainAFileEditedMeanwhile) {
    for (const bool inPlace : {false, true}) {
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(std::string(inPlace ? "in place" : "two files") +
                         (edited ? ", edited after the sync" : ""));
            test::TempDir dir;
            const std::filesystem::path in = dir / "in.sim";
            const std::filesystem::path out = inPlace ? in : dir / "out.sim";
            test::WriteBytes(in, test::ReadBytes(kFixtures / "survey.sim"));
            const std::string added = "D00,9,added,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n";
            test::DiskCallLog disk;
            disk.afterSync = [&] {
                if (edited && disk.Renames() == 0 && disk.calls.size() == 1)
                    test::AppendBytes(in, added);
            };
            Window w;
            w.run.RunBoxes(in, out);
            disk.afterSync = nullptr;
            EXPECT_EQ(disk.Renames(), 1u);
            EXPECT_EQ(disk.RenamedUnsynced(), std::vector<std::string>());
            ASSERT_EQ(w.window.atMessages.size(), 1u);
            EXPECT_EQ(w.window.atMessages[0].log, kSurveyLog + (edited ? "\n画地:9,added,1," : ""));
            const std::string expected = test::ReadBytes(kFixtures / "survey.cleaned.sim") +
                                         (edited ? "D00,9,added,1,\r\nB01,1,P1,\r\nD99,\r\n" : "");
            EXPECT_EQ(test::ReadBytes(out), expected);
        }
    }
}

// A parcel without a D99 is written as it stands, and its warning in the log is pointed at by
// a line under the closing message; the next run without one has no such line.
TEST(WindowRun, TheClosingMessageSaysToLookWhenTheLogHoldsAWarning) {
    test::TempDir dir;
    Window w;
    const std::string open =
        "D00,1,101,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD00,2,102,1,\r\nB01,2,P2,\r\nD99,\r\n";
    test::WriteBytes(dir / "open.sim", open);

    w.run.RunBoxes(dir / "open.sim", dir / "out.sim");

    EXPECT_EQ(w.window.messages,
              std::vector<std::string>{
                  "重複の削除が終了しました。\nログに警告があります。確かめてください。"});
    ASSERT_EQ(w.window.atMessages.size(), 1u);
    EXPECT_EQ(w.window.atMessages[0].log,
              "画地:1,101,1,\n警告: 画地:1,101,1, に終わり(D99)がないため、重複を削除せずに出力しま"
              "した。\n画地:2,102,1,");
    EXPECT_EQ(test::ReadBytes(dir / "out.sim"), open);

    w.run.RunBoxes(kFixtures / "survey.sim", dir / "out2.sim");
    EXPECT_EQ(w.window.messages.back(), "重複の削除が終了しました。");
}

#ifndef _WIN32
// Another user rewrites root's file in a folder open to all: the new file cannot be given
// root's owner or group, so others lose their access, and the log says so before the
// closing message.
TEST(WindowRun, TellsInTheLogThatAReplacedFileCouldNotKeepItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
    test::TempDir dir;
    ::chmod(dir.Path().c_str(), 0777);
    test::WriteBytes(dir / "out.sim", "old\r\n");
    ::chmod((dir / "out.sim").c_str(), 0666);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
        Window w;
        w.window.answers = {true};  // the question before out.sim is replaced
        w.run.RunBoxes(kFixtures / "survey.sim", dir / "out.sim");
        const std::string notice = "ファイル \"" + (dir / "out.sim").string() +
                                   "\" の所有者、グループを新しいファイルに引き継げませんでした。"
                                   "アクセス権は広げずに狭めました";
        const bool told = w.window.atMessages.size() == 1 &&
                          w.window.atMessages[0].log == kSurveyLog + "\n" + notice;
        _exit(told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    struct stat info;
    ASSERT_EQ(::stat((dir / "out.sim").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}
#endif

TEST(WindowRun, FailedRunLeavesTheLogShownAndTheBarPaintingBeforeTheErrorLeaves) {
    test::TempDir dir;
    Window w;
    w.bar.failsAt = ProgressBarControl::kDrawnSteps / 2;  // half way, some parcels logged

    EXPECT_THROW(w.run.RunBoxes(kFixtures / "survey.sim", dir / "out.sim"), std::runtime_error);
    // The lines logged so far are on screen, and the bar paints itself again.
    EXPECT_FALSE(w.log.shown.empty());
    EXPECT_LT(w.log.shown.size(), kSurveyLog.size());
    EXPECT_EQ(kSurveyLog.compare(0, w.log.shown.size(), w.log.shown), 0) << w.log.shown;
    EXPECT_TRUE(w.log.finished);
    EXPECT_TRUE(w.bar.painting);
    EXPECT_FALSE(w.run.Running());
    EXPECT_TRUE(w.window.messages.empty());
}

// The one statement of what a window takes while a run holds it; both windows apply it.
TEST(WindowRun, TakesNoClicksAndNoClosingWhileItHoldsTheWindow) {
    test::TempDir dir;
    Window w;
    bool takesClicks = true, mayClose = true;
    w.window.duringMessage = [&] {
        takesClicks = w.run.TakesClicks();
        mayClose = w.run.MayClose();
    };
    w.run.RunBoxes(kFixtures / "survey.sim", dir / "out.sim");
    EXPECT_FALSE(takesClicks);
    EXPECT_FALSE(mayClose);
    EXPECT_TRUE(w.run.TakesClicks());
    EXPECT_TRUE(w.run.MayClose());

    EXPECT_THROW(w.run.RunBoxes(dir / "missing.sim", dir / "out2.sim"), std::runtime_error);
    EXPECT_TRUE(w.run.TakesClicks());  // a failed run gives the window back too
    EXPECT_TRUE(w.run.MayClose());
}

TEST(WindowRun, RepaintsDuringALongRunWithTheLogSoFarAndTheBarPainting) {
    test::TempDir dir;
    // Megabytes, for several pieces read while the lines are counted, and enough lines for
    // several of the run's clock checks.
    std::string input;
    for (int parcel = 0; parcel < 120'000; ++parcel)
        input += "D00," + std::to_string(parcel) + ",,1,\nB01,1,\nB01,2,\nB01,1,\nD99,\n";
    test::WriteBytes(dir / "in.sim", input);
    Window w(std::chrono::milliseconds(0));  // repaint at every chance

    w.run.RunBoxes(dir / "in.sim", dir / "out.sim");

    // While the lines are counted, before anything is logged, the window paints too.
    ASSERT_GE(w.window.paints.size(), 4u);
    EXPECT_EQ(w.window.paints.front().logSize, 0u);
    int lastDrawn = 0;
    std::size_t paintsWithLog = 0;
    for (const FakeWindow::Paint& paint : w.window.paints) {
        EXPECT_TRUE(paint.barPainting);
        EXPECT_TRUE(paint.running);
        EXPECT_FALSE(paint.logFinished);
        EXPECT_GE(paint.barDrawn, lastDrawn);
        lastDrawn = paint.barDrawn;
        if (paint.logSize == 0) continue;
        ++paintsWithLog;
        EXPECT_EQ(paint.logEnd, ',');  // the log so far, ending with a whole line
    }
    EXPECT_GE(paintsWithLog, 2u);
    EXPECT_GT(w.window.paints.back().barDrawn, w.window.paints.front().barDrawn);
    EXPECT_LT(w.window.paints.front().logSize, w.window.paints.back().logSize);
}

TEST(WindowRun, ARunStartedDuringARunDoesNothing) {
    test::TempDir dir;
    Window w;
    w.window.duringMessage = [&] { w.run.RunBoxes(kFixtures / "survey.sim", dir / "second.sim"); };

    w.run.RunBoxes(kFixtures / "survey.sim", dir / "out.sim");

    EXPECT_EQ(w.window.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "second.sim"));
}

// Several files in the input box: each goes into the folder under its own name, in one run.
namespace fs = std::filesystem;

const std::string kCleaned = test::ReadBytes(kFixtures / "survey.cleaned.sim");
const std::string kSurvey = test::ReadBytes(kFixtures / "survey.sim");

fs::path ListBox(const std::vector<fs::path>& files) { return fs::path(WriteFileList(files)); }

// A full path as messages name it, in the system's own separators.
std::string Shown(fs::path path) { return path.make_preferred().u8string(); }

std::string FinishedWith(int cleaned, int unchanged, int failed) {
    return "重複の削除が終了しました。\n整えたファイル: " + std::to_string(cleaned) +
           " 件、変更なし: " + std::to_string(unchanged) + " 件、失敗: " + std::to_string(failed) +
           " 件";
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(WindowRunFiles, CleansEachFileIntoTheFolderInTheGivenOrderWithOneBar) {
    test::TempDir dir;
    fs::create_directory(dir / "in");
    fs::create_directory(dir / "out");
    // Sizes far apart, and lines enough for the window to paint in the middle of a file, so
    // that each file's share of the bar shows.
    const std::string many = test::Repeated("B01,9,P9,\r\n", 40'000);
    test::WriteBytes(dir / "in/c.sim", kSurvey + many);
    test::WriteBytes(dir / "in/a 測量.sim", kCleaned);  // cleaning changes nothing in it
    test::WriteBytes(dir / "in/b.sim", kSurvey + many);
    const std::vector<fs::path> files = {dir / "in/c.sim", dir / "in/a 測量.sim", dir / "in/b.sim"};
    Window w(std::chrono::milliseconds(0));
    w.window.keepLogs = true;

    w.run.RunBoxes(ListBox(files), dir / "out");

    EXPECT_TRUE(w.window.questions.empty());
    const std::string log =
        "ファイル:c.sim\n" + kSurveyLog + "\nファイル:a 測量.sim\n" + kSurveyLog +
        "\n変更なし: 元のファイルと同じ内容で書き出しました\nファイル:b.sim\n" + kSurveyLog;
    EXPECT_EQ(w.window.messages, std::vector<std::string>{FinishedWith(2, 1, 0)});
    ASSERT_EQ(w.window.atMessages.size(), 1u);
    EXPECT_EQ(w.window.atMessages[0].log, log);
    EXPECT_EQ(w.window.atMessages[0].barDrawn, ProgressBarControl::kDrawnSteps);
    EXPECT_EQ(w.log.shown, log);
    // Compared as whole, not shown: the files are long.
    EXPECT_TRUE(test::ReadBytes(dir / "out/c.sim") == kCleaned + many);
    EXPECT_EQ(test::ReadBytes(dir / "out/a 測量.sim"), kCleaned);
    EXPECT_TRUE(test::ReadBytes(dir / "out/b.sim") == kCleaned + many);
    EXPECT_TRUE(test::ReadBytes(dir / "in/c.sim") == kSurvey + many);

    // One bar over all the files: each starts where those before it end, by their sizes.
    std::uintmax_t total = 0;
    for (const fs::path& file : files) total += fs::file_size(file);
    EXPECT_EQ(w.bar.Max(), static_cast<std::int64_t>(total));
    const auto drawn = [&](std::uintmax_t position) {
        return static_cast<int>(position * ProgressBarControl::kDrawnSteps / total);
    };
    std::uintmax_t before = 0;
    std::size_t paintsInFiles = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().u8string());
        const std::string nameLine = "ファイル:" + file.filename().u8string();
        const std::uintmax_t after = before + fs::file_size(file);
        bool startSeen = false;
        for (const auto& [log, barDrawn] : w.window.logsAtPaints) {
            const std::size_t at = log.rfind("ファイル:");
            if (at == std::string::npos || log.compare(at, nameLine.size(), nameLine) != 0)
                continue;
            // Painted while this file ran: the bar inside its share, from its start.
            ++paintsInFiles;
            EXPECT_GE(barDrawn, drawn(before));
            EXPECT_LE(barDrawn, drawn(after));
            if (EndsWith(log, nameLine)) startSeen |= barDrawn == drawn(before);
        }
        EXPECT_TRUE(startSeen);
        before = after;
    }
    EXPECT_GT(paintsInFiles, 2 * files.size());
    int lastDrawn = 0;
    for (const auto& logAndBar : w.window.logsAtPaints) {
        EXPECT_GE(logAndBar.second, lastDrawn);
        lastDrawn = logAndBar.second;
    }
    EXPECT_EQ(w.bar.Position(), 0);  // after the message
    EXPECT_FALSE(w.run.Running());
}

// The closing message counts the files whose log got a warning.
TEST(WindowRunFiles, CountsTheFilesWithAWarning) {
    test::TempDir dir;
    fs::create_directory(dir / "out");
    const std::string open = "D00,1,x,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\n";
    test::WriteBytes(dir / "a.sim", open);
    test::WriteBytes(dir / "b.sim", kSurvey);
    test::WriteBytes(dir / "c.sim", open + open);
    Window w;

    w.run.RunBoxes(ListBox({dir / "a.sim", dir / "b.sim", dir / "c.sim"}), dir / "out");

    EXPECT_EQ(w.window.messages,
              std::vector<std::string>{FinishedWith(1, 2, 0) +
                                       "\n警告のあったファイル: 2 件。ログを確かめてください。"});
    EXPECT_EQ(test::ReadBytes(dir / "out/c.sim"), open + open);
}

// A file that fails leaves its error under its name and the others go on; the end is the
// error box's text with the counts and each failed file.
TEST(WindowRunFiles, AFailingFileInTheMiddleDoesNotStopTheOthers) {
    using namespace std::string_literals;
    test::TempDir dir;
    fs::create_directory(dir / "in");
    fs::create_directory(dir / "out");
    test::WriteBytes(dir / "in/a.sim", kSurvey);
    test::WriteBytes(dir / "in/b.sim",
                     "\xFF\xFEG\0"
                     "0\0\r\0\n\0"s);
    test::WriteBytes(dir / "in/c.sim", kSurvey);
    const std::string error = presentation::ErrorText(ENotSimaText::Utf16(dir / "in/b.sim"));
    Window w;

    std::string errorBox;
    try {
        w.run.RunBoxes(ListBox({dir / "in/a.sim", dir / "in/b.sim", dir / "in/c.sim"}),
                       dir / "out");
    } catch (const FilesFailed& failed) {
        errorBox = failed.what();
    }

    EXPECT_EQ(errorBox, FinishedWith(2, 0, 1) + "\n\n失敗したファイル:\nb.sim: " + error);
    EXPECT_TRUE(w.window.messages.empty());
    EXPECT_EQ(w.log.shown, "ファイル:a.sim\n" + kSurveyLog + "\nファイル:b.sim\nエラー: " + error +
                               "\nファイル:c.sim\n" + kSurveyLog);
    EXPECT_TRUE(w.log.finished);
    EXPECT_TRUE(w.bar.painting);
    EXPECT_FALSE(w.run.Running());
    EXPECT_EQ(test::ReadBytes(dir / "out/a.sim"), kCleaned);
    EXPECT_EQ(test::ReadBytes(dir / "out/c.sim"), kCleaned);
    EXPECT_FALSE(fs::exists(dir / "out/b.sim"));
    EXPECT_EQ(fs::directory_iterator(dir / "out") == fs::directory_iterator(), false);
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir / "out"))
        written.push_back(entry.path().filename().u8string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"a.sim", "c.sim"}));  // no temporary left
}

// Refused before anything is written or asked, with an error that names what is wrong.
TEST(WindowRunFiles, RefusesBeforeAnythingRuns) {
    test::TempDir dir;
    fs::create_directory(dir / "in");
    fs::create_directory(dir / "in2");
    fs::create_directory(dir / "out");
    for (const char* name : {"in/a.sim", "in/b.sim", "in2/a.sim"})
        test::WriteBytes(dir / name, kSurvey);
    const fs::path a = dir / "in/a.sim";
    const fs::path b = dir / "in/b.sim";
    const std::string other =
        "。ファイルが複数のときは、出力先に既存のフォルダーを指定してください";
    const struct {
        const char* name;
        fs::path inputBox;
        fs::path outputBox;
        std::string error;
    } cases[] = {
        {"a file that is not there", ListBox({a, dir / "in/無い.sim", b}), dir / "out",
         "ファイル \"" + Shown(dir / "in/無い.sim") + "\" が見つかりません"},
        {"no output folder", ListBox({a, b}), "",
         "ファイルが複数のときは、削除後のSIMAファイルの欄に出力先のフォルダーを指定してください"},
        {"a folder that is not there", ListBox({a, b}), dir / "無い",
         "フォルダー \"" + (dir / "無い").u8string() + "\" が見つかりません" + other},
        {"a file for the folder", ListBox({a, b}), dir / "in2/a.sim",
         "フォルダー \"" + (dir / "in2/a.sim").u8string() + "\" が見つかりません" + other},
        {"two files of one name", ListBox({a, b, dir / "in2/a.sim"}), dir / "out",
         "ファイル \"" + Shown(a) + "\" と \"" + Shown(dir / "in2/a.sim") +
             "\" は名前が同じため、一つのフォルダーに書き出せません"},
        {"no closing quote", fs::u8path("\"" + a.u8string() + "\" \"" + b.u8string()), dir / "out",
         "ファイル名を囲む \" が閉じていません: \"" + b.u8string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.window.answers = {true, true};
        try {
            w.run.RunBoxes(c.inputBox, c.outputBox);
            ADD_FAILURE() << "ran";
        } catch (const Exception& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
        EXPECT_TRUE(w.window.questions.empty());
        EXPECT_EQ(w.log.shown, "");
        EXPECT_TRUE(fs::is_empty(dir / "out"));
        EXPECT_EQ(test::ReadBytes(a), kSurvey);
        EXPECT_FALSE(w.run.Running());
    }
}

// One path in quotes is a run of one file: a file for the output, the one message.
TEST(WindowRunFiles, OneQuotedPathIsTheOneFileRun) {
    test::TempDir dir;
    Window w;
    w.run.RunBoxes(ListBox({kFixtures / "survey.sim", kFixtures / "survey.sim"})
                       .native()
                       .substr(0, (kFixtures / "survey.sim").native().size() + 2),
                   dir / "out.sim");
    EXPECT_EQ(w.window.messages, std::vector<std::string>{"重複の削除が終了しました。"});
    EXPECT_EQ(w.log.shown, kSurveyLog);
    EXPECT_EQ(test::ReadBytes(dir / "out.sim"), kCleaned);
}

}  // namespace
}  // namespace lotmend::form

namespace lotmend::form {
namespace {

// The opener's seam: the pages it was given, and what they held then.
struct Browser {
    std::vector<fs::path> pages;
    std::vector<std::string> contents;
    BrowserOpener Opener() {
        return [this](const fs::path& page) {
            pages.push_back(page);
            contents.push_back(test::ReadBytes(page));
        };
    }
};

// Cleaned onto itself, the file's page still shows what the run removed from it.
TEST(WindowRunPage, TheLastRunsPageGoesToTheBrowser) {
    test::TempDir dir;
    test::WriteBytes(dir / "a.sim", kSurvey);
    Window w;
    Browser browser;
    EXPECT_FALSE(w.run.HasPage());
    w.run.ShowPage(browser.Opener());
    EXPECT_TRUE(browser.pages.empty());

    w.run.RunBoxes(dir / "a.sim", dir / "a.sim");
    EXPECT_EQ(test::ReadBytes(dir / "a.sim"), kCleaned);
    ASSERT_TRUE(w.run.HasPage());
    w.run.ShowPage(browser.Opener());
    w.run.ShowPage(browser.Opener());
    ASSERT_EQ(browser.pages.size(), 2u);
    EXPECT_NE(browser.pages[0], browser.pages[1]);  // a page never replaced under the browser
    const std::string& page = browser.contents[0];
    EXPECT_EQ(test::Occurrences(page, "<section class=\"file\">"), 1u);
    EXPECT_EQ(test::Occurrences(page, "<polygon class=\"parcel"), 3u);
    EXPECT_NE(page.find((dir / "a.sim").u8string()), std::string::npos);
    EXPECT_NE(page.find("3 parcels, 2 lines removed, 1 parcel changed"), std::string::npos);
    // In a folder of the temporary folder that the user alone may enter.
    EXPECT_EQ((browser.pages[0].parent_path().parent_path() / "").lexically_normal(),
              (fs::temp_directory_path() / "").lexically_normal());
#ifndef _WIN32
    struct stat folder {};
    ASSERT_EQ(::stat(browser.pages[0].parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
#endif

    // A run that fails leaves no page of its own, and none of the run before.
    EXPECT_THROW(w.run.RunBoxes(dir / "missing.sim", dir / "b.sim"), std::exception);
    EXPECT_FALSE(w.run.HasPage());
}

TEST(WindowRunPage, ThePageOfSeveralFilesCoversThemAll) {
    test::TempDir dir;
    fs::create_directory(dir / "out");
    test::WriteBytes(dir / "a.sim", kSurvey);
    test::WriteBytes(dir / "b.sim",
                     "\xFF\xFE"
                     "G\0");  // UTF-16: fails
    test::WriteBytes(dir / "c.sim", kCleaned);
    Window w;
    EXPECT_THROW(
        w.run.RunBoxes(ListBox({dir / "a.sim", dir / "b.sim", dir / "c.sim"}), dir / "out"),
        FilesFailed);
    Browser browser;
    w.run.ShowPage(browser.Opener());
    ASSERT_EQ(browser.contents.size(), 1u);
    const std::string& page = browser.contents[0];
    EXPECT_EQ(test::Occurrences(page, "<section class=\"file\">"), 3u);
    EXPECT_EQ(test::Occurrences(page, "<svg class=\"drawing\""), 2u);
    EXPECT_EQ(test::Occurrences(page, "class=\"error\">not read: "), 1u);
    EXPECT_LT(page.find("a.sim"), page.find("b.sim"));
    EXPECT_LT(page.find("b.sim"), page.find("c.sim"));
}

}  // namespace
}  // namespace lotmend::form
