#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lotmend {

// The first CR or LF in [from, end), or end. With lines of 15 to 50 bytes this scan is the
// engine's hottest loop, so it looks at 16 bytes at a time where the processor can, else at
// eight.
inline const char* FindLineBreak(const char* from, const char* end) {
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - from >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (found != 0) return from + __builtin_ctz(static_cast<unsigned>(found));
        from += 16;
    }
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    while (end - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, from, 8);
        // A byte of `cr` or `lf` is zero where the word holds CR or LF. The lowest byte
        // flagged by (x - 1) & ~x & 0x80 is always a true zero byte.
        const std::uint64_t crBytes = word ^ (kOnes * '\r');
        const std::uint64_t lfBytes = word ^ (kOnes * '\n');
        const std::uint64_t found =
            (((crBytes - kOnes) & ~crBytes) | ((lfBytes - kOnes) & ~lfBytes)) & kHighBits;
        if (found != 0) return from + (__builtin_ctzll(found) >> 3);
        from += 8;
    }
#endif
    while (from != end && *from != '\r' && *from != '\n') ++from;
    return from;
}

// What CountLineEnds finds.
struct LineEnds {
    std::size_t ends = 0;  // lines that end
    std::size_t crLf = 0;  // of them, those that end in CR LF
};

// How many lines end in data[0 .. size): every LF does, and every CR that data[i + 1] does
// not follow with LF; and how many CRs data[i + 1] does follow with LF. Calls starts(i + 1),
// in order, for every line whose first byte data[i + 1] is `first`, so that lines of one kind
// are found in the same look at the bytes. Reads data[size] as well, which the caller must
// hold.
template <typename Starts>
inline LineEnds CountLineEnds(const unsigned char* data, std::size_t size, char first,
                              Starts starts) {
    LineEnds found;
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i d = _mm_set1_epi8(first);
    while (size - i >= 16) {
        // Byte counters, each +1 per line end; summed up before 255 rounds can overflow one.
        __m128i ends = _mm_setzero_si128();
        __m128i crLfs = _mm_setzero_si128();
        // The rounds that found a line starting with `first`, and where: noted without a
        // branch, told after the rounds. For parcel codes, a branch per round, taken at every
        // D00 and D99 line and at no other, was mispredicted at each.
        const std::size_t roundsStart = i;
        unsigned char dRounds[255];
        std::uint16_t dMasks[255];
        int dFound = 0;
        for (int round = 0; round < 255 && size - i >= 16; ++round, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
            const __m128i isCr = _mm_cmpeq_epi8(bytes, cr);
            const __m128i isLf = _mm_cmpeq_epi8(bytes, lf);
            const __m128i nextIsLf = _mm_cmpeq_epi8(next, lf);
            const __m128i end = _mm_or_si128(isLf, _mm_andnot_si128(nextIsLf, isCr));
            ends = _mm_sub_epi8(ends, end);
            crLfs = _mm_sub_epi8(crLfs, _mm_and_si128(isCr, nextIsLf));
            const int dStarts =
                _mm_movemask_epi8(_mm_and_si128(_mm_or_si128(isCr, isLf), _mm_cmpeq_epi8(next, d)));
            dRounds[dFound] = static_cast<unsigned char>(round);
            dMasks[dFound] = static_cast<std::uint16_t>(dStarts);
            dFound += dStarts != 0;
        }
        for (int k = 0; k < dFound; ++k)
            for (unsigned bits = dMasks[k]; bits != 0; bits &= bits - 1)
                starts(roundsStart + 16 * std::size_t{dRounds[k]} +
                       static_cast<std::size_t>(__builtin_ctz(bits)) + 1);
        const auto sum = [](__m128i counters) {
            const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
            return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                   static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
        };
        found.ends += sum(ends);
        found.crLf += sum(crLfs);
    }
#endif
    for (; i < size; ++i) {
        const bool isBreak = (data[i] == '\r') | (data[i] == '\n');
        const bool crLf = (data[i] == '\r') & (data[i + 1] == '\n');
        found.ends += (data[i] == '\n') | ((data[i] == '\r') & !crLf);
        found.crLf += crLf;
        if (isBreak && data[i + 1] == static_cast<unsigned char>(first)) starts(i + 1);
    }
    return found;
}

}  // namespace lotmend
