#include <signal.h>

#include <cerrno>

#include "TemporaryFiles.h"

namespace lotmend {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void RemoveTemporariesAndEnd(int signal) {
    const int savedErrno = errno;
    RemoveTemporaryFilesNow();
    // The signal is blocked until this handler returns; then its default action ends the
    // process, which its parent sees as ended by that signal.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    errno = savedErrno;
}

}  // namespace

void InstallTemporaryCleanupOnSignals() {
    struct sigaction action = {};
    action.sa_handler = RemoveTemporariesAndEnd;
    // One handler at a time: a second signal waits until the first has ended the process.
    sigemptyset(&action.sa_mask);
    for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndingSignals) {
        struct sigaction previous;
        // Ignored by whoever started the process (nohup, a shell's background job): it
        // stays so.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace lotmend
