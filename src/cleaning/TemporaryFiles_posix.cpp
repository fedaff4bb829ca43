#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <utility>

#include "TemporaryFiles.h"

namespace lotmend {
namespace {

// Every signal whose default action ends the process and that may come from outside it: a
// user (Ctrl+C, Ctrl+\\), the session, a pipe, a timer or a resource limit. SIGKILL and
// SIGSTOP cannot be caught; the faults of the program itself (SIGSEGV, SIGBUS) leave its
// state untrusted and end it as they are.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGPIPE, SIGQUIT, SIGTERM, SIGALRM, SIGIO,
                                  SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2};

sigset_t EndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : kEndingSignals) sigaddset(&signals, signal);
    return signals;
}

// The creations under way on this thread, and the mask the outermost one puts back.
thread_local int creations = 0;
thread_local sigset_t maskBeforeCreation;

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
    action.sa_mask = EndingSignals();
    action.sa_flags = SA_RESTART;
    for (int signal : kEndingSignals) {
        struct sigaction previous;
        // Ignored by whoever started the process (nohup, a shell's background job): it
        // stays so.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

TemporaryFileCreation::TemporaryFileCreation() {
    if (creations++ > 0) return;
    const sigset_t ending = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, &maskBeforeCreation);
}

TemporaryFileCreation::~TemporaryFileCreation() {
    if (--creations > 0) return;
    pthread_sigmask(SIG_SETMASK, &maskBeforeCreation, nullptr);
}

}  // namespace lotmend
