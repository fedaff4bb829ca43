#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <vector>

#include "TemporaryFiles.h"

namespace lotmend {
namespace {

// Every signal whose default action ends the process and that can be caught: from a user
// (Ctrl+C, Ctrl+\\), the session, a pipe, a timer, a resource limit, another program, and
// the faults, which end the process as they would after the files are gone. SIGKILL and
// SIGSTOP cannot be caught.
std::vector<int> EndingSignalList() {
    std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    signals.push_back(SIGPWR);
#endif
#ifdef SIGEMT
    signals.push_back(SIGEMT);
#endif
#ifdef SIGLOST
    signals.push_back(SIGLOST);
#endif
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

const std::vector<int>& EndingSignals() {
    static const std::vector<int> signals = EndingSignalList();
    return signals;
}

const sigset_t& EndingSignalSet() {
    static const sigset_t set = [] {
        sigset_t signals;
        sigemptyset(&signals);
        for (int signal : EndingSignals()) sigaddset(&signals, signal);
        return signals;
    }();
    return set;
}

// The creations under way on this thread, and the mask the outermost one puts back.
thread_local int creations = 0;
thread_local sigset_t maskBeforeCreation;

// The thread that writes the outputs, the one whose creations hold the signals back.
pthread_t outputThread;

// A thread's own failure, which cannot wait: the thread that meets it handles it.
bool IsFaultOfThisThread(int signal) {
    return signal == SIGABRT || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
           signal == SIGSEGV || signal == SIGSYS || signal == SIGTRAP;
}

extern "C" void RemoveTemporariesAndEnd(int signal) {
    const int savedErrno = errno;
    // A signal sent to the process reaches any thread that does not hold it back (the Qt
    // window starts threads of its own), also while the output thread holds it back to
    // create a temporary file, which would then be left behind. Handed on to the output
    // thread, it waits there until the file is recorded.
    if (!pthread_equal(pthread_self(), outputThread) && !IsFaultOfThisThread(signal)) {
        pthread_kill(outputThread, signal);
        errno = savedErrno;
        return;
    }
    RemoveTemporaryFilesNow();
    // The signal is blocked until this handler returns; then its default action ends the
    // process, which its parent sees as ended by that signal.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    errno = savedErrno;
}

}  // namespace

void InstallTemporaryCleanupOnSignals() {
    outputThread = pthread_self();
    struct sigaction action = {};
    action.sa_handler = RemoveTemporariesAndEnd;
    // One handler at a time: a second signal waits until the first has ended the process.
    action.sa_mask = EndingSignalSet();
    action.sa_flags = SA_RESTART;
    for (int signal : EndingSignals()) {
        struct sigaction previous;
        // Ignored by whoever started the process (nohup, a shell's background job): it
        // stays so.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

TemporaryFileCreation::TemporaryFileCreation() {
    if (creations++ > 0) return;
    pthread_sigmask(SIG_BLOCK, &EndingSignalSet(), &maskBeforeCreation);
}

TemporaryFileCreation::~TemporaryFileCreation() {
    if (--creations > 0) return;
    pthread_sigmask(SIG_SETMASK, &maskBeforeCreation, nullptr);
}

}  // namespace lotmend
