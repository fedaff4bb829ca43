/*
 * Counts CR LF breaks and notes the first NUL in the bytes that Read and Map pass on unchanged,
 * carrying its state from one call to the next.
 */
#include "BreakWatch.h"

#include <cstring>

std::size_t BreakWatch::Read(char* into, std::size_t size) {
    const std::size_t got = source_->Read(into, size);
    Watch(into, got);
    return got;
}

bool BreakWatch::Map(std::string_view& bytes) {
    if (!source_->Map(bytes)) return false;
    Watch(bytes.data(), bytes.size());
    return true;
}

void BreakWatch::Watch(const char* bytes, std::size_t size) {
    if (!watching_ || size == 0) return;
    const char* const begin = bytes;
    const char* end = begin + size;
    // Only the text before a NUL counts. memchr keeps the look at every byte cheap.
    if (const void* nul = std::memchr(begin, '\0', size)) {
        end = static_cast<const char*>(nul);
        shape_.nul = true;
        watching_ = false;
    }
    for (const char* lf = begin;
         (lf = static_cast<const char*>(std::memchr(lf, '\n', static_cast<std::size_t>(end - lf))));
         ++lf) {
        // An LF that opens a block is judged by the last byte of the block before: "a\r" and then
        // "\nb" count as one break.
        if (lf == begin ? afterCr_ : lf[-1] == '\r') ++shape_.crLfBreaks;
    }
    if (end != begin) afterCr_ = end[-1] == '\r';
}
