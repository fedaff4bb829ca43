#include "ConsoleHost.h"

void ConsoleHost::PutLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fputc('\n', out_);
}
