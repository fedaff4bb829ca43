// The least a line tool can do, for the benchmark to measure lotmend-clean against: one pass
// of read() through one reused buffer, every line cut at CR, LF or CR LF and written back with
// CR LF, no parcels, no log, no temporary file.
//
//   plain_loop INPUT OUTPUT

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "LineCutter.h"

namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 20;

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size != 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done <= 0) return false;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plain_loop INPUT OUTPUT\n");
        return 2;
    }
    const int in = ::open(argv[1], O_RDONLY);
    const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) return 1;
    std::vector<char> buffer(kBuffer);
    std::vector<char> written;
    written.reserve(2 * kBuffer);
    std::size_t kept = 0;  // the start of a line not ended yet, moved to the front
    for (;;) {
        const ssize_t got = ::read(in, buffer.data() + kept, buffer.size() - kept);
        if (got < 0) return 1;
        const bool more = got != 0;
        const char* pos = buffer.data();
        const char* end = buffer.data() + kept + got;
        while (pos != end) {
            const lotmend::LineBreak found = lotmend::FindBreak(pos, end, more);
            if (found.size == 0 && more) break;  // the line or its break goes on in the next read
            written.insert(written.end(), pos, found.at);
            written.push_back('\r');
            written.push_back('\n');
            pos = found.at + found.size;
        }
        if (!WriteAll(out, written.data(), written.size())) return 1;
        written.clear();
        if (!more) break;
        kept = static_cast<std::size_t>(end - pos);
        if (kept == buffer.size()) buffer.resize(buffer.size() * 2);
        std::memmove(buffer.data(), pos, kept);
    }
    return ::close(out) == 0 ? 0 : 1;
}
