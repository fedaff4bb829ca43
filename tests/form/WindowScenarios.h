#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lotmend::test {

// A box the window showed: its text (UTF-8, lines broken by "\n"), whether it asked (Yes and
// No, No the default), with the warning icon, and whether it was the error box.
struct ShownBox {
    std::string text;
    bool question = false;
    bool warning = false;  // the warning icon
    bool error = false;
    bool barFull = false;  // the bar was drawn full under it
};

// A window used as a user uses it, for the scenarios every window must pass. Each window's
// tests drive their own through it.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // Types into a path box (a quoted list of paths too), replacing what it held.
    virtual void TypeInput(const std::filesystem::path& text) = 0;
    virtual void TypeOutput(const std::filesystem::path& text) = 0;
    virtual std::filesystem::path InputBox() = 0;
    virtual std::filesystem::path OutputBox() = 0;
    // The input's 参照...: its dialog gives `files`.
    virtual void PickInputs(const std::vector<std::filesystem::path>& files) = 0;
    // The output's 参照...: the Save dialog (or, for several files, the folder picker) gives
    // `path`, which the Save dialog has asked about if it is there.
    virtual void PickOutput(const std::filesystem::path& path) = 0;
    // What starting the program with files (dropping them on it, "Send to") gives it.
    virtual void GiveFiles(const std::vector<std::filesystem::path>& files) = 0;
    // Clicks 実行 and answers every box it opens until the run is over: a question with
    // `answer` (true: Yes), called while the question is up; any other with OK.
    virtual std::vector<ShownBox> Run(const std::function<bool(const ShownBox&)>& answer) = 0;
    // The log box's text, lines broken by "\n".
    virtual std::string Log() = 0;
    // Whether 図... can be clicked.
    virtual bool PageButtonEnabled() = 0;
    // Clicks 図...: the text of each page it handed to the browser.
    virtual std::vector<std::string> OpenPage() = 0;

    // The window's question before it replaces `file`: its Save dialog's own.
    virtual std::string ReplaceQuestion(const std::filesystem::path& file) const = 0;
    // A path the system takes for a device.
    virtual std::filesystem::path Device() const = 0;
    // Another name of the same file: a hard link beside it here, its short 8.3 name on
    // Windows. Nothing where there is none.
    virtual std::optional<std::filesystem::path> OtherNameOf(const std::filesystem::path& file) = 0;
    // The short 8.3 name of a file, on Windows; nothing elsewhere.
    virtual std::optional<std::filesystem::path> ShortNameOf(const std::filesystem::path& file) = 0;
};

// One scenario: what a user does, in `dir` (an empty folder of its own), and what must follow.
struct WindowScenario {
    const char* name;
    void (*run)(WindowDriver& window, const std::filesystem::path& dir);
};

// The scenarios, for a parameterised test per window.
const std::vector<WindowScenario>& WindowScenarios();

}  // namespace lotmend::test
