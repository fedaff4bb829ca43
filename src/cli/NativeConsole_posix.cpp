#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "NativeConsole.h"

void WriteText(std::FILE* stream, std::string_view utf8) {
    // A failed write shows in the stream's error flag, which the caller checks.
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

void UseBinaryMode(std::FILE*) {}  // streams here never translate line breaks

bool HasOwnConsole() { return false; }

void WaitForEnter(std::string_view prompt) {
    WriteText(stdout, prompt);
    std::fflush(stdout);
    for (int c = 0; c != EOF && c != '\n';) c = std::getchar();
}

bool AskYesNo(std::string_view prompt) {
    WriteText(stderr, prompt);
    std::fflush(stderr);
    std::string answer;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        answer += static_cast<char>(std::tolower(c));
    return answer == "y" || answer == "yes";
}
