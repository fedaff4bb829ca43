#include "WindowRun.h"

#include <map>
#include <memory>
#include <numeric>
#include <utility>

#include "CleaningRun.h"
#include "ErrorBoxText.h"
#include "Errors.h"
#include "FileChanges.h"
#include "FileList.h"
#include "FileNameKey.h"
#include "InputFile.h"
#include "LogControl.h"
#include "Messages.h"
#include "OutputFile.h"
#include "OutputIfChanged.h"
#include "ProgressBarControl.h"
#include "RunDisplay.h"
#include "SystemTexts.h"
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
// through which the file's lines move it. Tells what cleaning changes in the file run last.
class FilesHost final : public WindowHost {
public:
    FilesHost(LogControl& log, ProgressBarControl& bar, RunWindow& window,
              std::chrono::milliseconds paintInterval, std::vector<std::uintmax_t> sizes)
        : WindowHost(log, bar, window, paintInterval), sizes_(std::move(sizes)) {
        ClearLog();
        SetProgressPosition(0);
        SetProgressMax(static_cast<std::int64_t>(
            std::accumulate(sizes_.begin(), sizes_.end(), std::uintmax_t{0})));
    }

    // The run of file `index` (in the order of the sizes) comes next; `logLine` names it.
    void StartFile(std::size_t index, const std::string& logLine) {
        file_ = index;
        start_ = static_cast<std::int64_t>(
            std::accumulate(sizes_.begin(), sizes_.begin() + index, std::uintmax_t{0}));
        RunBegun();
        AddLogLine(logLine);
        SetProgressPosition(start_);
    }
    // Also after a failed run: the bar goes on from the next file's share.
    void EndFile() { SetProgressPosition(start_ + static_cast<std::int64_t>(sizes_[file_])); }
    FileChanges Changes() const { return ChangesOf(shape_, lines_, removedLines_); }
    // Whether the log got a warning for the file run last.
    bool FileWarned() const { return Warned(); }

    // Also when the run starts again on a file that changed meanwhile.
    void RunBegun() override {
        lines_ = 0;
        shape_ = {};
        removedLines_ = 0;
        ForgetWarnings();
    }
    void LinesCounted(std::size_t count) override { lines_ = count; }
    void TextMeasured(const TextShape& shape) override { shape_ = shape; }
    void LinesDone(std::size_t lines) override {
        const double share = lines_ == 0
                                 ? 0.0
                                 : static_cast<double>(sizes_[file_]) * static_cast<double>(lines) /
                                       static_cast<double>(lines_);
        SetProgressPosition(start_ + static_cast<std::int64_t>(share));
    }
    void RunFinished() override {}
    bool WantsCleanedParcels() const override { return true; }
    void ParcelCleaned(const CleanedParcel& parcel) override {
        removedLines_ += parcel.removed.size();
    }

private:
    std::vector<std::uintmax_t> sizes_;
    std::size_t file_ = 0;
    std::int64_t start_ = 0;
    std::size_t lines_ = 0;
    TextShape shape_;
    std::size_t removedLines_ = 0;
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

// The output box's path, a relative one taken from the input file's folder rather than the
// program's, in full. An empty one stays so, for the run to refuse.
fs::path OutputPath(const fs::path& inputBox, const fs::path& outputBox) {
    if (outputBox.empty() || outputBox.is_absolute()) return outputBox;
    std::error_code error;
    // "\x.sim" and "C:x.sim" name their drive or folder themselves.
    const fs::path from = outputBox.has_root_name() || outputBox.has_root_directory()
                              ? outputBox
                              : fs::absolute(inputBox, error).parent_path() / outputBox;
    const fs::path full = fs::absolute(from, error);
    return error ? from : full;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !a.empty() && fs::equivalent(a, b, error);
}

std::string FullPathText(const fs::path& path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return (error ? path : full).u8string();
}

// A file's name or an error as one line of the log or a box: the control characters that a
// name may hold on POSIX are shown as "?", so that no name makes a line of its own.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

// What the files of a run become: where each goes, whether that is the file itself, and how
// many other files are replaced. Refuses, before anything is written, a file that is not
// there, an output folder that is not, and two files of one name.
struct FilesPlan {
    std::vector<fs::path> outputs;
    std::vector<bool> inPlace;
    bool anyInPlace = false;
    std::size_t replaced = 0;
};

FilesPlan PlanFiles(const std::vector<fs::path>& inputs, const fs::path& folder) {
    std::error_code error;
    for (const fs::path& input : inputs)
        if (!fs::exists(input, error))
            throw Exception(messages::Format(messages::kListedFileMissing, {FullPathText(input)}));
    if (folder.empty()) throw Exception(messages::kOutputFolderNeeded);
    if (!fs::is_directory(folder, error))
        throw Exception(messages::Format(messages::kOutputFolderMissing, {folder.u8string()}));
    std::map<fs::path::string_type, const fs::path*> named;
    for (const fs::path& input : inputs) {
        const auto [earlier, added] = named.emplace(FileNameKey(input.filename()), &input);
        if (!added)
            throw Exception(messages::Format(
                messages::kSameFileNames, {FullPathText(*earlier->second), FullPathText(input)}));
    }
    FilesPlan plan;
    for (const fs::path& input : inputs) {
        const fs::path output = folder / input.filename();
        const bool inPlace = SameFile(input, output);
        plan.outputs.push_back(output);
        plan.inPlace.push_back(inPlace);
        plan.anyInPlace |= inPlace;
        if (!inPlace && fs::exists(output, error)) ++plan.replaced;
    }
    return plan;
}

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

void WindowRun::RunBoxes(const fs::path& inputBox, const fs::path& outputBox) {
    if (running_) return;
    if (!IsFileList(inputBox.native())) {
        RunFile(inputBox, outputBox);
        return;
    }
    const std::vector<fs::path> inputs = ReadFileList(inputBox.native());
    if (inputs.size() == 1)
        RunFile(inputs.front(), outputBox);
    else if (inputs.size() > 1)
        RunFiles(inputs, outputBox);
}

void WindowRun::RunFile(const fs::path& inputBox, const fs::path& outputBox) {
    const fs::path output = OutputPath(inputBox, outputBox);
    if (output != outputBox) window_.ShowOutputPath(output);
    std::error_code error;
    const bool told = SameFile(inputBox, output) || SameFile(confirmedOutput_, output);
    if (!told && fs::is_regular_file(output, error) && !window_.AskToReplace(output)) return;
    Run(inputBox, output);
    confirmedOutput_ = output;  // this window made it: running again replaces it without a word
}

void WindowRun::RunFiles(const std::vector<fs::path>& inputs, const fs::path& outputBox) {
    const fs::path folder = OutputPath(inputs.front(), outputBox);
    if (folder != outputBox) window_.ShowOutputPath(folder);
    const FilesPlan plan = PlanFiles(inputs, folder);
    if (plan.anyInPlace && !window_.Ask(messages::kReplaceOriginalsQuestion)) return;
    if (plan.replaced > 0 &&
        !window_.Ask(messages::Format(messages::kReplaceInFolderQuestion,
                                      {folder.u8string(), std::to_string(plan.replaced)})))
        return;

    const RunningFlag running(running_);
    std::vector<std::uintmax_t> sizes;
    for (const fs::path& input : inputs) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(input, error);
        sizes.push_back(error ? 0 : size);
    }
    FilesHost host(log_, bar_, window_, paintInterval_, std::move(sizes));
    std::size_t cleaned = 0, unchanged = 0, failed = 0, warned = 0;
    std::string failures;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string name = OneLine(inputs[i].filename().u8string());
        host.StartFile(i, messages::kFileLogPrefix + name);
        try {
            CleanSima([&] { return std::make_unique<InputFile>(inputs[i]); },
                      [&]() -> std::unique_ptr<ByteSink> {
                          auto output = std::make_unique<OutputFile>(plan.outputs[i]);
                          if (!plan.inPlace[i]) return output;
                          // In place, a file that cleaning would not change keeps its bytes
                          // and its time.
                          return std::make_unique<OutputIfChanged>(
                              std::move(output), [&] { return !host.Changes().Any(); });
                      },
                      host);
            if (host.Changes().Any()) {
                ++cleaned;
            } else {
                ++unchanged;
                host.AddLogLine(plan.inPlace[i] ? messages::kFileLeftAsItWas
                                                : messages::kFileCopiedUnchanged);
            }
        } catch (const std::exception& error) {
            const std::string text = OneLine(presentation::ErrorBoxText(error));
            host.AddLogLine(messages::kFileErrorPrefix + text);
            failures += "\n" + messages::Format(messages::kFailedFileLine, {name, text});
            ++failed;
        }
        if (host.FileWarned()) ++warned;
        host.EndFile();
    }
    std::string summary = std::string(messages::kCleaningFinishedMessage) + "\n" +
                          messages::Format(messages::kFilesSummary,
                                           {std::to_string(cleaned), std::to_string(unchanged),
                                            std::to_string(failed)});
    if (warned > 0)
        summary += "\n" + messages::Format(messages::kFilesWarnedNote, {std::to_string(warned)});
    if (failed > 0) throw FilesFailed(summary + "\n\n" + messages::kFailedFilesHeading + failures);
    host.ShowMessage(summary);
    host.SetProgressPosition(0);
}

}  // namespace lotmend::form
