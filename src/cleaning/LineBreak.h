#pragma once

#include <cstdint>
#include <cstring>

namespace lotmend {

// The first CR or LF in [from, end), or end. Looks at eight bytes at a time where it can:
// with lines of 15 to 50 bytes, this scan is the engine's hottest loop.
inline const char* FindLineBreak(const char* from, const char* end) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    while (end - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, from, 8);
        // A byte of `cr` or `lf` is zero where the word holds CR or LF. The lowest byte
        // flagged by (x - 1) & ~x & 0x80 is always a true zero byte.
        const std::uint64_t cr = word ^ (kOnes * '\r');
        const std::uint64_t lf = word ^ (kOnes * '\n');
        const std::uint64_t found = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighBits;
        if (found != 0) return from + (__builtin_ctzll(found) >> 3);
        from += 8;
    }
#endif
    while (from != end && *from != '\r' && *from != '\n') ++from;
    return from;
}

}  // namespace lotmend
