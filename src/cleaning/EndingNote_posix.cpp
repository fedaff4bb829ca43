/*
 * Passes bytes to standard error through write alone, resuming after short or interrupted writes
 * and giving up silently on other failures.
 */
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace lotmend {

void WriteToStandardError(const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace lotmend
