#include "SecondProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

SecondProcess::~SecondProcess() {
    // Left by an exception: the copy writes its text at the socket's end, as it would in turn.
    CloseIfOpen(turnRead_);
    CloseIfOpen(turnWrite_);
}

bool SecondProcess::Start() {
    // A socket, not a pipe: the turn is given with MSG_NOSIGNAL, so that a copy that has
    // died already brings no SIGPIPE.
    int turn[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, turn) != 0) return false;
    // Ignored, SIGCHLD would let the system reap the copy, and its status would be lost.
    signal(SIGCHLD, SIG_DFL);
    // Text buffered before the copy is made would be written twice.
    std::fflush(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(turn[0]);
        close(turn[1]);
        return false;
    }
    pid_ = pid;
    if (pid == 0) {
        close(turn[1]);
        turnRead_ = turn[0];
        // Ended with the first process, the copy removes its temporary files as on any
        // ending signal; the check covers a first process that ended before the request.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) raise(SIGTERM);
    } else {
        close(turn[0]);
        turnWrite_ = turn[1];
    }
    return true;
}

void SecondProcess::AwaitTurn() {
    char go;
    while (read(turnRead_, &go, 1) < 0 && errno == EINTR) {
    }
    CloseIfOpen(turnRead_);
}

int SecondProcess::Finish() {
    std::fflush(nullptr);
    const char go = 1;
    while (send(turnWrite_, &go, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
    CloseIfOpen(turnWrite_);
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    if (ended != pid_) return 1;  // the copy's end is unknown: its files may have failed
    if (WIFSIGNALED(status)) {
        signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
