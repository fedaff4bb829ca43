#pragma once

// Small helpers shared by the engine's POSIX files.

#include <cerrno>

namespace lotmend {

// Repeats a system call that a signal interrupted before it did anything (EINTR): opening
// a FIFO that waits for its other end, reading, writing, syncing.
template <typename Call>
auto RetryInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) return result;
    }
}

}  // namespace lotmend
