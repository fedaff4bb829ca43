// lotmend-clean: cleans SIMA files from the command line, with the same engine as the window.

#include <string>
#include <vector>

#include "CommandLine.h"
#include "ConsoleText.h"
#include "ExeVersion.h"
#include "HelpText.h"
#include "Jobs.h"
#include "Messages.h"
#include "RunJobs.h"
#include "TemporaryFiles.h"
#include "TerminalText.h"

namespace {

constexpr int kExitUsage = 2;

// One line that says what is wrong, as GNU tools do; with `tryHelp`, where to read more.
int UsageError(const std::string& error, bool tryHelp) {
    std::string text = "lotmend-clean: " + error + "\n";
    if (tryHelp) text += std::string(TryHelpLine()) + "\n";
    // A file's name in the text is quoted where it needs to be; an option's is shown so.
    WriteText(stderr, IsTerminal(stderr) ? lotmend::presentation::VisibleControls(text) : text);
    return kExitUsage;
}

int Main(const std::vector<std::string>& args) {
    lotmend::messages::UseLanguage(lotmend::messages::UserLanguage());
    const CommandLine line = ParseCommandLine(args);
    switch (line.action) {
        case CommandLine::Action::kHelp:
            WriteText(stdout, HelpText());
            return 0;
        case CommandLine::Action::kVersion:
            WriteText(stdout, "lotmend-clean " + lotmend::ReadExeFileVersion() + "\n");
            return 0;
        case CommandLine::Action::kUsageError:
            return UsageError(line.error, true);
        case CommandLine::Action::kRun:
            break;
    }
    // The arguments are right, the files are not: the line names the file and what to do.
    std::string error;
    const std::vector<Job> jobs = PlanJobs(line.options, error);
    if (!error.empty()) return UsageError(error, false);
    lotmend::InstallTemporaryCleanupOnSignals();
    return RunJobs(line.options, jobs);
}

}  // namespace

#ifdef _WIN32
// The wide entry gets every file name as it is; the narrow one only what the ANSI code page
// can spell.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(std::filesystem::path(argv[i]).u8string());
    return Main(args);
}
#else
int main(int argc, char** argv) { return Main(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
