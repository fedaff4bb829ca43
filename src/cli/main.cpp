// lotmend-clean: cleans SIMA files from the command line, with the same engine as the window.

#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "NativeConsole.h"
#include "ExeVersion.h"
#include "HelpText.h"
#include "Format.h"
#include "Messages.h"
#include "RunJobs.h"
#include "StandardStreams.h"
#include "TerminalText.h"
#include "Wildcards.h"

using lotmend::messages::Format;
using lotmend::messages::TranslatePlural;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// One line that says what is wrong, as GNU tools do; with `tryHelp`, where to read more.
int UsageError(const std::string& error, bool tryHelp) {
    std::string text = "lotmend-clean: " + error + "\n";
    if (tryHelp) text += std::string(TryHelpLine()) + "\n";
    // A file's name in the text is quoted where it needs to be; an option's is shown so.
    WriteText(stderr, IsTerminal(stderr) ? lotmend::presentation::VisibleControls(text) : text);
    return kExitUsage;
}

// The exit status of an answer written to standard output: a failure when any of it was lost.
int Answered() {
    const std::string error = StandardOutputError();
    if (error.empty()) return 0;
    WriteText(stderr, "lotmend-clean: " + error + "\n");
    return kExitFailure;
}

// What the arguments ask for, done; the exit status.
int Act(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::kHelp:
            WriteText(stdout, HelpText());
            return Answered();
        case CommandLine::Action::kVersion:
            WriteText(stdout, "lotmend-clean " + lotmend::ReadExeFileVersion() + "\n");
            return Answered();
        case CommandLine::Action::kUsageError:
            return UsageError(line.error, true);
        case CommandLine::Action::kRun:
            break;
    }
    return RunJobs(line.options);
}

// Started by Explorer, with files dropped onto the program or none: the files are cleaned
// in place, never taken as INPUT OUTPUT (the second would be replaced by the first), and the
// console, which closes with the program, waits for Enter so that the user reads what
// happened.
int ActInOwnConsole(const std::vector<std::string>& args) {
    int status = 0;
    if (args.empty()) {
        WriteText(stdout, OwnConsoleUsageText());
    } else {
        const CommandLine line = ParseCommandLine(args, Options::Mode::kInPlace);
        status = Act(line);
        if (line.action == CommandLine::Action::kRun && status != kExitUsage)
            WriteText(stdout, "\n" + OwnConsoleSummary(line.options.files.size(), status != 0));
    }
    WaitForEnter(std::string("\n") + PressEnterLine());
    return status;
}

// `patterns` are the wildcards the program expanded itself (Windows).
int Main(const std::vector<std::string>& args, const std::vector<PatternMatch>& patterns) {
    lotmend::messages::UseLanguage(lotmend::messages::UserLanguage());
    lotmend::messages::UseUserLanguageForSystemTexts();
    if (HasOwnConsole()) return ActInOwnConsole(args);
    const CommandLine line = ParseCommandLine(args);
    // A pattern's files are many of a kind: the second would be replaced by the first.
    if (line.action == CommandLine::Action::kRun && line.options.mode == Options::Mode::kPair &&
        !patterns.empty()) {
        const PatternMatch& match = patterns.front();
        return UsageError(
            Format(
                TranslatePlural("the pattern '%1$s' matched %2$s file: a pattern never "
                                "names INPUT OUTPUT; use -i to clean it in place, or -o DIR",
                                "the pattern '%1$s' matched %2$s files: a pattern never "
                                "names INPUT OUTPUT; use -i to clean them in place, or -o DIR",
                                match.files),
                {lotmend::presentation::OneLineName(match.pattern), std::to_string(match.files)}),
            true);
    }
    return Act(line);
}

}  // namespace

#ifdef _WIN32
// The wide entry gets every file name as it is; the narrow one only what the ANSI code page
// can spell.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> wide(argv + 1, argv + argc);
    const std::vector<PatternMatch> patterns = ExpandWildcards(wide);
    std::vector<std::string> args;
    for (const std::wstring& arg : wide) args.push_back(std::filesystem::path(arg).u8string());
    return Main(args, patterns);
}
#else
// The shell has expanded the patterns.
int main(int argc, char** argv) {
    return Main(std::vector<std::string>(argv + 1, argv + argc), {});
}
#endif
