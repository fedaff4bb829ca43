#include "CloseFault.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

int closeError = 0;  // 0: close() behaves as usual

}  // namespace

namespace lotmend::test {

FailingCloses::FailingCloses(int error) { closeError = error; }
FailingCloses::~FailingCloses() { closeError = 0; }

}  // namespace lotmend::test

// Takes the place of the C library's close() in this program; the C library's own
// streams close through an internal name and are not affected.
extern "C" int close(int fd) {
    const int flags = closeError != 0 ? ::fcntl(fd, F_GETFL) : -1;
    const long result = ::syscall(SYS_close, fd);
    if (result != 0 || flags == -1 || (flags & O_ACCMODE) == O_RDONLY)
        return static_cast<int>(result);
    errno = closeError;
    return -1;
}
