// lotmend-clean: cleans one SIMA file from the command line, with the same engine as the
// window.

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <vector>

#include "CleaningRun.h"
#include "ConsoleHost.h"
#include "Errors.h"
#include "Version.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] = "usage: lotmend-clean [--help] [--version] [--] INPUT OUTPUT\n";

const char kHelp[] =
    "\n"
    "Writes a cleaned copy of the SIMA file INPUT to OUTPUT: in every parcel (D00 .. D99)\n"
    "a last point that repeats the first one and every line that repeats the line before\n"
    "it are removed; all other lines are copied unchanged, and every line ends in CR LF.\n"
    "OUTPUT is replaced only once it has been written completely; it may be INPUT.\n"
    "\n"
    "Prints one line per parcel and a closing message. On failure prints the error to\n"
    "standard error and exits with 1; wrong arguments exit with 2.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

int Clean(const char* input, const char* output) {
    ConsoleHost host(stdout);
    try {
        lotmend::CleanSimaFile(input, output, host);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", lotmend::ErrorBoxText(error).c_str());
        return kExitFailure;
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "lotmend-clean: cannot write to standard output: %s\n",
                     std::strerror(errno));
        return kExitFailure;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> paths;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (optionsEnded || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
            paths.push_back(arg);
        } else if (std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::printf("%s%s", kUsage, kHelp);
            return 0;
        } else if (std::strcmp(arg, "--version") == 0) {
            std::printf("lotmend-clean %s\n", LOTMEND_VERSION);
            return 0;
        } else {
            std::fprintf(stderr, "lotmend-clean: unknown option %s\n%s", arg, kUsage);
            return kExitUsage;
        }
    }
    if (paths.size() != 2) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    return Clean(paths[0], paths[1]);
}
