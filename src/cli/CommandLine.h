#pragma once

#include <string>
#include <vector>

// What the arguments ask for.
struct Options {
    enum class Mode {
        kPair,       // INPUT OUTPUT
        kInPlace,    // -i FILE...: each file cleaned onto itself
        kOutputDir,  // -o DIR FILE...: each file cleaned into DIR under its own name
        kCheck,      // --check FILE...: nothing written, only told
    };
    Mode mode = Mode::kPair;
    // kPair: INPUT and OUTPUT; otherwise the files. "-" is standard input (or output).
    std::vector<std::string> files;
    std::string outputDir;
    bool report = false;
    std::string html;  // --html: the page of the run, when not empty
    bool quiet = false;
    // INPUT OUTPUT replaces an OUTPUT that is there without asking (Windows asks first).
    bool force = false;
};

struct CommandLine {
    enum class Action { kRun, kHelp, kVersion, kUsageError };
    Action action = Action::kRun;
    Options options;
    std::string error;  // for kUsageError: one line, in the user's language
};

// `args` are the arguments after the program's name: UTF-8 on Windows, the system's bytes
// elsewhere. Options follow GNU habits (getopt_long): bundled short options (-qi), values
// attached or apart (-oDIR, -o DIR, --output-dir=DIR), long options by any unambiguous
// start, options anywhere among the files, and "--" before files whose names start with "-".
// On Windows, "/?" asks for the help too, and any other "/" and letters that name no file is
// refused as an option. `mode` is what the files ask for when no option says.
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             Options::Mode mode = Options::Mode::kPair);
