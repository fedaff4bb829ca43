#include "StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "ConsoleText.h"
#include "Errors.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    throw lotmend::Exception(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

StandardInput::StandardInput() { UseBinaryMode(stdin); }

std::size_t StandardInput::Read(char* into, std::size_t size) {
    const std::size_t got = std::fread(into, 1, size, stdin);
    if (got == 0 && std::ferror(stdin)) Fail("cannot read standard input");
    return got;
}

StandardOutput::StandardOutput() { UseBinaryMode(stdout); }

void StandardOutput::Write(const char* data, std::size_t size) {
    if (std::fwrite(data, 1, size, stdout) != size) Fail("cannot write to standard output");
}

void StandardOutput::Commit() {
    if (std::fflush(stdout) != 0) Fail("cannot write to standard output");
}
