#include "CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "Format.h"
#include "Messages.h"
#include "TerminalText.h"

using lotmend::messages::Format;
using lotmend::messages::Translate;
using lotmend::presentation::OneLineName;

namespace {

// The long options without a short one.
enum : int { kCheck = 256, kReport, kVersion, kForce, kHtml };

const option kLongOptions[] = {
    {"in-place", no_argument, nullptr, 'i'},
    {"output-dir", required_argument, nullptr, 'o'},
    {"check", no_argument, nullptr, kCheck},
    {"report", no_argument, nullptr, kReport},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"force", no_argument, nullptr, kForce},
    // Only as --html=FILE: "--html a.sim b.sim" would take a survey for the page.
    {"html", optional_argument, nullptr, kHtml},
    {nullptr, 0, nullptr, 0},
};
// "-": files come back in their place, as option 1, and the arguments are never reordered;
// ":": a missing value comes back as ':', told apart from an unknown option.
constexpr char kShortOptions[] = "-:hio:q";
constexpr int kFile = 1;

CommandLine UsageError(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::kUsageError;
    line.error = std::move(error);
    return line;
}

// The error getopt_long reported (`result` '?' or ':') while it read `arg`.
std::string OptionError(int result, std::string_view arg) {
    const bool isLong = arg.rfind("--", 0) == 0;
    const bool valueGiven = isLong && arg.find('=') != std::string_view::npos;
    std::string spelled(arg.substr(0, arg.find('=')));
    // A short option is named alone, out of its bundle; a byte of a longer UTF-8 character
    // would not print.
    const auto byte = static_cast<unsigned char>(optopt);
    if (!isLong && byte > 0 && byte < 0x80) spelled = std::string("-") + static_cast<char>(byte);
    // A long option given a value it does not take is reported by glibc as '?', by
    // mingw-w64 as ':'; either names the option in optopt.
    if (valueGiven && optopt != 0)
        return Format(Translate("option '%s' takes no value"), {OneLineName(spelled)});
    if (result == ':')
        return Format(Translate("option '%s' needs a folder"), {OneLineName(spelled)});
    return Format(Translate("unknown option '%s'"), {OneLineName(spelled)});
}

// "/?", "/q": an option as Windows programs spell theirs, not a file at the drive's root.
bool IsWindowsOption(const std::string& arg) {
#ifdef _WIN32
    if (arg == "/?") return true;
    if (arg.size() < 2 || arg[0] != '/') return false;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::error_code ignored;
    return std::all_of(arg.begin() + 1, arg.end(), isLetter) &&
           !std::filesystem::exists(std::filesystem::u8path(arg), ignored);
#else
    (void)arg;
    return false;
#endif
}

// Whether the files fit the mode; the error when not.
std::string FilesError(const Options& options) {
    const std::vector<std::string>& files = options.files;
    if (files.empty()) return Translate("missing operand");
    if (options.mode == Options::Mode::kPair) {
        if (files.size() == 1)
            return Format(Translate("missing operand after '%s'"), {OneLineName(files.front())});
        if (files.size() > 2)
            return Format(Translate("extra operand '%s'"), {OneLineName(files[2])});
        return "";
    }
    const auto stdinCount = std::count(files.begin(), files.end(), "-");
    if (options.mode != Options::Mode::kCheck && stdinCount > 0)
        return Translate("- (standard input) has no file to write back to: give INPUT OUTPUT");
    if (stdinCount > 1) return Translate("- (standard input) can be read only once");
    return "";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, Options::Mode mode) {
    // getopt_long takes a C program's arguments, and may write to them.
    std::vector<std::string> owned{"lotmend-clean"};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(owned.size());

    CommandLine line;
    Options& options = line.options;
    bool inPlace = false, check = false, outputDir = false;
    opterr = 0;  // the messages are ours, in the user's language
    optind = 0;  // starts afresh, also on a second call
    for (;;) {
        const int at = std::max(optind, 1);  // the argument getopt_long reads next
        const int result = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
        if (result == -1) break;
        switch (result) {
            case kFile:
                if (IsWindowsOption(optarg)) {
                    // As copy and xcopy take it: replace without asking.
                    if (std::string_view(optarg) == "/Y" || std::string_view(optarg) == "/y") {
                        options.force = true;
                        break;
                    }
                    if (std::string_view(optarg) != "/?")
                        return UsageError(
                            Format(Translate("unknown option '%s'"), {OneLineName(optarg)}));
                    line.action = CommandLine::Action::kHelp;
                    return line;
                }
                options.files.push_back(optarg);
                break;
            case 'h':
                line.action = CommandLine::Action::kHelp;
                return line;
            case kVersion:
                line.action = CommandLine::Action::kVersion;
                return line;
            case 'i':
                inPlace = true;
                break;
            case 'o':
                if (outputDir) return UsageError(Translate("-o given twice"));
                options.outputDir = optarg;
                outputDir = true;
                break;
            case kCheck:
                check = true;
                break;
            case kReport:
                options.report = true;
                break;
            case 'q':
                options.quiet = true;
                break;
            case kForce:
                options.force = true;
                break;
            case kHtml:
                if (optarg == nullptr || *optarg == '\0' || std::string_view(optarg) == "-")
                    return UsageError(Translate("--html needs a file: --html=REPORT.html"));
                options.html = optarg;
                break;
            default:
                return UsageError(OptionError(result, argv[at]));
        }
    }
    // After "--": files, whatever their names.
    options.files.insert(options.files.end(), argv.begin() + optind, argv.begin() + argc);

    if (inPlace + check + outputDir > 1)
        return UsageError(Translate("-i, -o and --check exclude each other"));
    if (outputDir && options.outputDir.empty()) return UsageError(Translate("-o needs a folder"));
    options.mode = inPlace     ? Options::Mode::kInPlace
                   : outputDir ? Options::Mode::kOutputDir
                   : check     ? Options::Mode::kCheck
                               : mode;
    std::string error = FilesError(options);
    return error.empty() ? line : UsageError(std::move(error));
}
