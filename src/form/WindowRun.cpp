#include "WindowRun.h"

#include "CleaningRun.h"
#include "Errors.h"
#include "LogControl.h"
#include "ProgressBarControl.h"
#include "RunDisplay.h"

namespace lotmend::form {
namespace {

// Reading the clock on every one of the run's bar steps (a batch of lines each) would cost
// more than the step.
constexpr int kStepsPerClockCheck = 64;

class WindowHost final : public presentation::RunDisplay {
public:
    WindowHost(LogControl& log, ProgressBarControl& bar, RunWindow& window,
               std::chrono::milliseconds paintInterval)
        : log_(log), bar_(bar), window_(window), paintInterval_(paintInterval) {
        // The bar is drawn when the window is, not on its own: a bar that repaints itself at
        // once whenever its drawing moves by a chunk, some forty times a run, cost more than
        // all other drawing of the run.
        bar_.EnablePainting(false);
    }
    // Also on the way out of a failed run: the error box comes after the whole log.
    ~WindowHost() override {
        bar_.EnablePainting(true);
        log_.FinishLines();
    }

    void ClearLog() override { log_.ClearLines(); }
    void AddLogLine(const std::string& text) override { log_.AddLine(text); }
    void SetProgressPosition(std::int64_t position) override {
        bar_.SetPosition(position);
        if (++stepsSinceClockCheck_ < kStepsPerClockCheck) return;
        stepsSinceClockCheck_ = 0;
        PaintIfDue();
    }
    void SetProgressMax(std::int64_t max) override { bar_.SetMax(max); }
    void ShowMessage(const std::string& text) override {
        log_.FinishLines();
        bar_.EnablePainting(true);  // the window is drawn under the message
        window_.ShowMessage(text);
    }
    // Also while the input's lines are counted, before any bar step.
    void InputRead() override { PaintIfDue(); }

private:
    void PaintIfDue() {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPaint_ < paintInterval_) return;
        log_.FlushLines();
        bar_.EnablePainting(true);
        window_.PaintPending();
        bar_.EnablePainting(false);
        lastPaint_ = std::chrono::steady_clock::now();
    }

    LogControl& log_;
    ProgressBarControl& bar_;
    RunWindow& window_;
    std::chrono::milliseconds paintInterval_;
    std::chrono::steady_clock::time_point lastPaint_ = std::chrono::steady_clock::now();
    int stepsSinceClockCheck_ = 0;
};

// Marks a run as going on for as long as it lives.
class RunningFlag {
public:
    explicit RunningFlag(bool& running) : running_(running) { running_ = true; }
    ~RunningFlag() { running_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& running_;
};

}  // namespace

WindowRun::WindowRun(LogControl& log, ProgressBarControl& bar, RunWindow& window,
                     std::chrono::milliseconds paintInterval)
    : log_(log), bar_(bar), window_(window), paintInterval_(paintInterval) {}

void WindowRun::Run(const std::filesystem::path& input, const std::filesystem::path& output) {
    if (running_) return;  // a click that came through while the window repainted
    const RunningFlag running(running_);
    WindowHost host(log_, bar_, window_, paintInterval_);
    // A replaced file that could not keep all of its owner, access list or attributes: the
    // log says so, before the closing message.
    SetNoticeHandler([this](const std::string& text) { log_.AddLine(text); });
    const struct NoticesEnd {
        ~NoticesEnd() { SetNoticeHandler(nullptr); }
    } noticesEnd;
    CleanSimaFile(input, output, host);
}

}  // namespace lotmend::form
