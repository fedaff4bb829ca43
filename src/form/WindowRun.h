#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "BrowserPage.h"
#include "RunPlan.h"
#include "RunReport.h"

namespace lotmend::form {

class LogControl;
class ProgressBarControl;

// What a window does for a run besides its log and its bar.
class RunWindow {
public:
    virtual ~RunWindow() = default;

    // Lets the window repaint what has changed; user input waits until the run is over.
    virtual void PaintPending() = 0;
    // The run's closing message: modal, captioned with the title, no icon, one OK button.
    // Returns when the user has closed it.
    virtual void ShowMessage(const std::string& text) = 0;
    // The question the window's Save dialog asks before it replaces `file`, with its buttons;
    // true for yes. A window without one never replaces a file it was not told to.
    virtual bool AskToReplace(const std::filesystem::path& /*file*/) { return false; }
    // Puts the full path that a run writes to into the output box.
    virtual void ShowOutputPath(const std::filesystem::path& /*output*/) {}
    // A question of the form's own before a run over several files (Yes and No, No the
    // default, the warning icon); true for yes.
    virtual bool Ask(const std::string& /*question*/) { return false; }
};

// The end of a run over several files of which some failed: the closing message with the
// counts, and each failed file with its error. Shown in the error box.
class FilesFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The Run button of a window: a cleaning run that reports to the window's log box, bar and
// message box. The run holds the window's thread from start to end; about every
// kPaintInterval it lets the window repaint, with the log so far shown. While it goes on,
// the window takes no input (TakesClicks, MayClose).
class WindowRun {
public:
    static constexpr std::chrono::milliseconds kPaintInterval{50};

    WindowRun(LogControl& log, ProgressBarControl& bar, RunWindow& window,
              std::chrono::milliseconds paintInterval = kPaintInterval);

    bool Running() const { return running_; }
    // What a window takes while a run holds its thread, which each window applies: a click
    // that comes through while the window repaints is dropped, as a run takes no input, and
    // closing is refused, as the window must not go away under the run.
    bool TakesClicks() const { return !running_; }
    bool MayClose() const { return !running_; }

    // The Run button: cleans what the input box names into what the output box names, as the
    // user typed, dropped or chose them. A relative output path is taken from the input
    // file's folder, and the output box shows it in full. An existing file other than the
    // input, or anything at the output that is not a regular file (a device), is replaced only
    // after the window's question, unless the Save dialog confirmed that very output for that
    // very input: the same file in both boxes cleans it in place. An error leaves as an
    // exception, after the whole log so far is on screen and the bar paints again, so that the
    // error box comes after both.
    //
    // Several files in the input box (see FileList.h) go into the folder that the output box
    // names, each under its own name, in one run: the bar goes over all of them, each file's
    // share by its size; the log has each file's name, then its parcels; a file that fails
    // leaves its error in the log and the others go on. Before anything is written, a
    // missing file or folder and two files of one name are refused, and the window asks
    // before files are replaced: once for the files' own folder (in place, where a file that
    // cleaning would not change is left untouched, and a file named twice is cleaned once),
    // once for files of the same names elsewhere. What was asked is checked again when each
    // file is written. The end is one message with the counts, or FilesFailed when any failed.
    void RunBoxes(const std::filesystem::path& inputBox, const std::filesystem::path& outputBox);
    // The Save dialog asked before it gave `output`, with `input` in the input box: no second
    // question for that output with that input.
    void OutputConfirmed(const std::filesystem::path& input, const std::filesystem::path& output);

    // Whether the last run read a file through, for its page.
    bool HasPage() const { return !running_ && report_.AnyRead(); }
    // The page of the last run (every file of it, see ReportPage.h), written for the browser
    // and handed to `open`.
    void ShowPage(const BrowserOpener& open) const;

private:
    LogControl& log_;
    ProgressBarControl& bar_;
    RunWindow& window_;
    std::chrono::milliseconds paintInterval_;
    bool running_ = false;
    std::optional<run::Confirmation> confirmed_;
    report::RunReport report_;
};

}  // namespace lotmend::form
