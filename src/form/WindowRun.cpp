#include "WindowRun.h"

#include <exception>
#include <optional>
#include <utility>

#include "ErrorText.h"
#include "Errors.h"
#include "FileList.h"
#include "FilesRun.h"
#include "Format.h"
#include "LogControl.h"
#include "ProgressBarControl.h"
#include "RunDisplay.h"
#include "RunProgress.h"
#include "FixedTexts.h"
#include "TerminalText.h"
#include "WindowTexts.h"

namespace lotmend::form {
namespace {

namespace fs = std::filesystem;

// Reading the clock on every one of the run's bar steps (a batch of lines each) would cost
// more than the step.
constexpr int kStepsPerClockCheck = 64;

class WindowHost : public presentation::RunDisplay {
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

// A run over several files, shown as one: the log is cleared once and each file's name comes
// before its parcels, and the bar goes over all the files, each taking the share of its size,
// through which the file's lines move it.
class FilesHost final : public WindowHost {
public:
    FilesHost(LogControl& log, ProgressBarControl& bar, RunWindow& window,
              std::chrono::milliseconds paintInterval, std::vector<std::uintmax_t> sizes)
        : WindowHost(log, bar, window, paintInterval), progress_(std::move(sizes)) {
        ClearLog();
        SetProgressPosition(0);
        SetProgressMax(static_cast<std::int64_t>(progress_.Total()));
    }

    // The run of file `index` (in the order of the sizes) comes next; `logLine` names it.
    void StartFile(std::size_t index, const std::string& logLine) {
        file_ = index;
        RunBegun();
        AddLogLine(logLine);
        SetProgressPosition(static_cast<std::int64_t>(progress_.Start(index)));
    }
    // Also after a failed run: the bar goes on from the next file's share.
    void EndFile() { SetProgressPosition(static_cast<std::int64_t>(progress_.End(file_))); }
    // Whether the log got a warning for the file run last.
    bool FileWarned() const { return Warned(); }

    // Also when the run starts again on a file that changed meanwhile.
    void RunBegun() override {
        lines_ = 0;
        ForgetWarnings();
    }
    void LinesCounted(std::size_t count) override { lines_ = count; }
    void LinesDone(std::size_t lines) override {
        SetProgressPosition(static_cast<std::int64_t>(progress_.At(file_, lines, lines_)));
    }
    void RunFinished() override {}

private:
    run::RunProgress progress_;
    std::size_t file_ = 0;
    std::size_t lines_ = 0;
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

std::string RefusalText(const run::Refusal& refusal) {
    switch (refusal.kind) {
        case run::Refusal::Kind::kInputMissing:
            return messages::Format(messages::kListedFileMissing, {FullPathText(refusal.first)});
        case run::Refusal::Kind::kFolderNeeded:
            return messages::kOutputFolderNeeded;
        case run::Refusal::Kind::kFolderMissing:
            return messages::Format(messages::kOutputFolderMissing,
                                    {presentation::OneLineName(refusal.first.u8string())});
        case run::Refusal::Kind::kSameNames:
            break;
    }
    return messages::Format(messages::kSameFileNames,
                            {FullPathText(refusal.first), FullPathText(refusal.second)});
}

// A failed file's error, as one line of the log.
std::string OneLineErrorText(const run::FileOutcome& outcome) {
    return presentation::OneLineName(presentation::ErrorText(outcome.error));
}

// What the window does for the run's questions, and what a run shows of it; the run's view
// of the window's log and bar is made when the first file begins, after the questions.
class WindowFace : public run::RunFace {
public:
    WindowFace(LogControl& log, ProgressBarControl& bar, RunWindow& window,
               std::chrono::milliseconds paintInterval, bool& running, const run::Plan& plan)
        : log_(log),
          bar_(bar),
          window_(window),
          paintInterval_(paintInterval),
          running_(running),
          plan_(plan) {}

    bool Ask(const run::Question& question) override {
        switch (question.kind) {
            case run::Question::Kind::kReplaceOriginals:
                return window_.Ask(messages::kReplaceOriginalsQuestion);
            case run::Question::Kind::kReplaceInFolder:
                return window_.Ask(
                    messages::Format(messages::kReplaceInFolderQuestion,
                                     {presentation::OneLineName(question.path.u8string()),
                                      std::to_string(question.count)}));
            case run::Question::Kind::kReplaceFile:
            case run::Question::Kind::kWriteToOther:
                return window_.AskToReplace(question.path);
        }
        return false;
    }

protected:
    LogControl& log_;
    ProgressBarControl& bar_;
    RunWindow& window_;
    std::chrono::milliseconds paintInterval_;
    bool& running_;
    const run::Plan& plan_;
    std::optional<RunningFlag> flag_;  // from the first file on: the questions come before
};

// One file: its run ends in the closing message; its error leaves as an exception.
class OneFileFace final : public WindowFace {
public:
    using WindowFace::WindowFace;

    CleaningHost& FileBegins(std::size_t) override {
        flag_.emplace(running_);
        host_.emplace(log_, bar_, window_, paintInterval_);
        return *host_;
    }
    void FileEnds(std::size_t, const run::FileOutcome& outcome) override {
        if (outcome.state == run::FileOutcome::State::kFailed) {
            error_ = outcome.error;
            return;
        }
        // The file could not keep all of its owner, access list or attributes: the log says
        // so, before the closing message.
        if (!outcome.notice.empty()) host_->AddLogLine(presentation::OneLineName(outcome.notice));
        host_->RunFinished();
    }
    // After the run: its error, once the whole log is on screen and the bar paints again.
    void End() {
        host_.reset();
        flag_.reset();
        if (error_) std::rethrow_exception(error_);
    }

private:
    std::optional<WindowHost> host_;
    std::exception_ptr error_;
};

// Several files: one log and one bar over all of them, one message at the end with the
// counts, or FilesFailed when any failed.
class FilesFace final : public WindowFace {
public:
    using WindowFace::WindowFace;

    CleaningHost& FileBegins(std::size_t index) override {
        if (!host_) {
            flag_.emplace(running_);
            host_.emplace(log_, bar_, window_, paintInterval_, run::InputSizes(plan_));
        }
        name_ = presentation::OneLineName(plan_.files[index].input.filename().u8string());
        host_->StartFile(index, messages::kFileLogPrefix + name_);
        return *host_;
    }
    void FileEnds(std::size_t index, const run::FileOutcome& outcome) override {
        switch (outcome.state) {
            case run::FileOutcome::State::kFailed: {
                const std::string text = OneLineErrorText(outcome);
                host_->AddLogLine(messages::kFileErrorPrefix + text);
                failures_ += "\n" + messages::Format(messages::kFailedFileLine, {name_, text});
                ++failed_;
                break;
            }
            case run::FileOutcome::State::kUnchanged:
                ++unchanged_;
                host_->AddLogLine(plan_.files[index].inPlace ? messages::kFileLeftAsItWas
                                                             : messages::kFileCopiedUnchanged);
                break;
            case run::FileOutcome::State::kCleaned:
                ++cleaned_;
                break;
            case run::FileOutcome::State::kNotReached:
                break;
        }
        if (!outcome.notice.empty()) host_->AddLogLine(presentation::OneLineName(outcome.notice));
        if (host_->FileWarned()) ++warned_;
        host_->EndFile();
    }
    void End() {
        if (!host_) return;
        std::string summary = std::string(messages::kCleaningFinishedMessage) + "\n" +
                              messages::Format(messages::kFilesSummary, {std::to_string(cleaned_),
                                                                         std::to_string(unchanged_),
                                                                         std::to_string(failed_)});
        if (warned_ > 0)
            summary +=
                "\n" + messages::Format(messages::kFilesWarnedNote, {std::to_string(warned_)});
        if (failed_ == 0) {
            host_->ShowMessage(summary);
            host_->SetProgressPosition(0);
        }
        host_.reset();
        flag_.reset();
        if (failed_ > 0)
            throw FilesFailed(summary + "\n\n" + messages::kFailedFilesHeading + failures_);
    }

private:
    std::optional<FilesHost> host_;
    std::string name_;
    std::size_t cleaned_ = 0, unchanged_ = 0, failed_ = 0, warned_ = 0;
    std::string failures_;
};

// Runs the plan, then ends the face's view of the run, also when the run leaves by an error.
template <typename Face>
void RunAndEnd(const run::Plan& plan, Face& face, const run::RunOptions& options) {
    try {
        run::RunPlanned(plan, face, options);
    } catch (...) {
        face.End();
        throw;
    }
    face.End();
}

}  // namespace

WindowRun::WindowRun(LogControl& log, ProgressBarControl& bar, RunWindow& window,
                     std::chrono::milliseconds paintInterval)
    : log_(log), bar_(bar), window_(window), paintInterval_(paintInterval) {}

void WindowRun::RunBoxes(const fs::path& inputBox, const fs::path& outputBox) {
    if (running_) return;  // a click that came through while the window repainted
    run::Request request;
    request.output = outputBox;
    request.outputFromInputFolder = true;
    if (IsFileList(inputBox.native())) {
        request.inputs = ReadFileList(inputBox.native());
        if (request.inputs.empty()) return;
    } else {
        request.inputs = {inputBox};
    }
    if (request.inputs.size() == 1) {
        request.mode = run::Request::Mode::kPair;
        request.confirmed = confirmed_;
    } else {
        request.mode = run::Request::Mode::kIntoFolder;
        request.inputsMustExist = true;
    }
    const run::Plan plan = run::PlanRun(request);
    if (plan.output != outputBox) window_.ShowOutputPath(plan.output);
    if (plan.refusal) throw Exception(RefusalText(*plan.refusal));
    report_.Clear();
    run::RunOptions options;
    options.watch = &report_;  // for the page of the run, should the user ask for it
    if (request.mode == run::Request::Mode::kPair) {
        OneFileFace face(log_, bar_, window_, paintInterval_, running_, plan);
        RunAndEnd(plan, face, options);
        return;
    }
    FilesFace face(log_, bar_, window_, paintInterval_, running_, plan);
    options.wantsChanges = true;  // its counts tell the files cleaning changed
    RunAndEnd(plan, face, options);
}

void WindowRun::ShowPage(const BrowserOpener& open) const {
    if (!HasPage()) return;
    open(WritePageForBrowser(report_.Page()));
}

void WindowRun::OutputConfirmed(const fs::path& input, const fs::path& output) {
    confirmed_ = run::Confirm(input, output);
}

}  // namespace lotmend::form
