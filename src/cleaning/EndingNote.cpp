#include "EndingNote.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace lotmend {

// Written by the system's own calls, safe in a handler.
void WriteToStandardError(const char* bytes, std::size_t size) noexcept;

namespace {

// The ending note: bytes that a handler may write at any moment. A longer note is copied into
// a larger buffer before it is published; the size is published after the bytes it counts.
std::atomic<char*> noteBytes{nullptr};
std::atomic<std::size_t> noteSize{0};
std::size_t noteCapacity = 0;

}  // namespace

void AppendToEndingNote(std::string_view text) {
    const std::size_t size = noteSize.load();
    char* bytes = noteBytes.load();
    if (size + text.size() > noteCapacity) {
        const std::size_t capacity = std::max(2 * noteCapacity, size + text.size() + 4096);
        char* larger = new char[capacity];
        if (size > 0) std::memcpy(larger, bytes, size);
        noteBytes.store(larger);
        // A handler runs on this thread: none is reading the old buffer now.
        delete[] bytes;
        bytes = larger;
        noteCapacity = capacity;
    }
    std::memcpy(bytes + size, text.data(), text.size());
    noteSize.store(size + text.size());
}

void WriteEndingNote() noexcept {
    const std::size_t size = noteSize.load();
    if (size > 0) WriteToStandardError(noteBytes.load(), size);
}

}  // namespace lotmend
