#include "CommandLine.h"

#include <algorithm>

namespace {

CommandLine UsageError(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::kUsageError;
    line.error = std::move(error);
    return line;
}

// Whether the files fit a mode that takes a list of them; the error when not.
std::string FileListError(const Options& options) {
    const std::vector<std::string>& files = options.files;
    if (files.empty()) return "no FILE given";
    const auto stdinCount = std::count(files.begin(), files.end(), "-");
    if (options.mode != Options::Mode::kCheck && stdinCount > 0)
        return "- (standard input) has no file to write back to: give INPUT OUTPUT";
    if (stdinCount > 1) return "- (standard input) can be read only once";
    return "";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    Options& options = line.options;
    bool inPlace = false, check = false, outputDir = false, optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::kHelp;
            return line;
        } else if (arg == "--version") {
            line.action = CommandLine::Action::kVersion;
            return line;
        } else if (arg == "-i" || arg == "--in-place") {
            inPlace = true;
        } else if (arg == "-o" || arg == "--output-dir") {
            if (outputDir) return UsageError("-o given twice");
            if (++i == args.size()) return UsageError(arg + " needs a folder");
            options.outputDir = args[i];
            outputDir = true;
        } else if (arg.rfind("--output-dir=", 0) == 0) {
            if (outputDir) return UsageError("-o given twice");
            options.outputDir = arg.substr(arg.find('=') + 1);
            outputDir = true;
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--report") {
            options.report = true;
        } else if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
        } else {
            return UsageError("unknown option " + arg);
        }
    }
    if (inPlace + check + outputDir > 1) return UsageError("-i, -o and --check exclude each other");
    if (outputDir && options.outputDir.empty()) return UsageError("-o needs a folder");
    options.mode = inPlace     ? Options::Mode::kInPlace
                   : outputDir ? Options::Mode::kOutputDir
                   : check     ? Options::Mode::kCheck
                               : Options::Mode::kPair;
    if (options.mode == Options::Mode::kPair)
        return options.files.size() == 2 ? line : UsageError("");
    std::string error = FileListError(options);
    return error.empty() ? line : UsageError(std::move(error));
}
