#include "StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "NativeConsole.h"
#include "Errors.h"
#include "Format.h"
#include "Messages.h"

namespace {

// `what` says what failed, with a %s for the system's reason.
[[noreturn]] void Fail(const char* what) {
    throw lotmend::Exception(lotmend::messages::Format(what, {std::strerror(errno)}));
}

}  // namespace

StandardInput::StandardInput() { UseBinaryMode(stdin); }

std::size_t StandardInput::Read(char* into, std::size_t size) {
    const std::size_t got = std::fread(into, 1, size, stdin);
    // Bytes that came before an error are still returned; zero without the error flag is the end
    // of input.
    if (got == 0 && std::ferror(stdin))
        Fail(lotmend::messages::Translate("cannot read standard input: %s"));
    return got;
}

StandardOutput::StandardOutput() { UseBinaryMode(stdout); }

void StandardOutput::Write(const char* data, std::size_t size) {
    if (std::fwrite(data, 1, size, stdout) != size)
        Fail(lotmend::messages::Translate("cannot write to standard output: %s"));
}

void StandardOutput::Commit() {
    // fwrite may only have filled stdio's buffer, so a full disk can first show here.
    if (std::fflush(stdout) != 0)
        Fail(lotmend::messages::Translate("cannot write to standard output: %s"));
}

std::string StandardOutputError() {
    // A failed write of a large piece leaves nothing for fflush to fail on; the stream's error
    // flag remembers it.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return "";
    return lotmend::messages::Format(
        lotmend::messages::Translate("cannot write to standard output: %s"),
        {std::strerror(errno)});
}
