// lotmend-clean: cleans one SIMA file from the command line, with the same engine as the
// window.

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "CleaningRun.h"
#include "ConsoleHost.h"
#include "ErrorBoxText.h"
#include "ExeVersion.h"
#include "TemporaryFiles.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] = "usage: lotmend-clean [--help] [--version] [--] INPUT OUTPUT\n";

const char kHelp[] =
    "\n"
    "Writes a cleaned copy of the SIMA file INPUT to OUTPUT: in every parcel (D00 .. D99)\n"
    "a last point that repeats the first one and every line that repeats the line before\n"
    "it are removed; all other lines are copied unchanged, and every line ends in CR LF.\n"
    "A NUL byte ends the text: nothing after it is copied.\n"
    "OUTPUT is replaced only once it has been written completely; it may be INPUT.\n"
    "\n"
    "Prints one line per parcel and a closing message. On failure prints the error to\n"
    "standard error and exits with 1; wrong arguments exit with 2.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

int Clean(const std::string& input, const std::string& output) {
    lotmend::InstallTemporaryCleanupOnSignals();
    ConsoleHost host(stdout);
    try {
        lotmend::CleanSimaFile(std::filesystem::u8path(input), std::filesystem::u8path(output),
                               host);
    } catch (const std::exception& error) {
        host.Flush();  // the log so far comes before the error
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", lotmend::form::ErrorBoxText(error).c_str());
        return kExitFailure;
    }
    host.Flush();
    // A failed write of a large piece leaves nothing for fflush to fail on; the stream's error
    // flag remembers it.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "lotmend-clean: cannot write to standard output: %s\n",
                     std::strerror(errno));
        return kExitFailure;
    }
    return 0;
}

// `args` are the arguments after the program's name: UTF-8 on Windows, the system's bytes
// elsewhere.
int Main(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            paths.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("%s%s", kUsage, kHelp);
            return 0;
        } else if (arg == "--version") {
            std::printf("lotmend-clean %s\n", lotmend::ReadExeFileVersion().c_str());
            return 0;
        } else {
            std::fprintf(stderr, "lotmend-clean: unknown option %s\n%s", arg.c_str(), kUsage);
            return kExitUsage;
        }
    }
    if (paths.size() != 2) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    return Clean(paths[0], paths[1]);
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
