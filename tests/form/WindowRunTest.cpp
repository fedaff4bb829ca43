#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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

    void PaintPending() override {
        const std::string& log = log_.shown;
        paints.push_back({log.size(), log.empty() ? '\0' : log.back(), log_.finished, bar_.painting,
                          bar_.drawn, run->Running()});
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

    w.run.Run(kFixtures / "survey.sim", dir / "out.sim");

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
        w.run.Run(kFixtures / "survey.sim", dir / "out.sim");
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

    EXPECT_THROW(w.run.Run(kFixtures / "survey.sim", dir / "out.sim"), std::runtime_error);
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
    w.run.Run(kFixtures / "survey.sim", dir / "out.sim");
    EXPECT_FALSE(takesClicks);
    EXPECT_FALSE(mayClose);
    EXPECT_TRUE(w.run.TakesClicks());
    EXPECT_TRUE(w.run.MayClose());

    EXPECT_THROW(w.run.Run(dir / "missing.sim", dir / "out.sim"), std::runtime_error);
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

    w.run.Run(dir / "in.sim", dir / "out.sim");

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
    w.window.duringMessage = [&] { w.run.Run(kFixtures / "survey.sim", dir / "second.sim"); };

    w.run.Run(kFixtures / "survey.sim", dir / "out.sim");

    EXPECT_EQ(w.window.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "second.sim"));
}

}  // namespace
}  // namespace lotmend::form
