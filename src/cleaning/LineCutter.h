#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lotmend {

// Where a line ends: at CR LF, at a lone CR, at a lone LF; LF CR is two breaks. This file is
// the one place that says so: giving lines (LineSource::Next) and counting them (LineCounter)
// both cut by it. The rule is written once over lanes, bytes looked at together: one byte,
// 16 where the processor can, else eight. With lines of 15 to 50 bytes, the search for the
// next break and the count are the engine's hottest loops.
namespace lanes {

struct One {
    using Bytes = unsigned char;
    using Mask = bool;
    static constexpr std::size_t kWidth = 1;
    static Bytes Load(const unsigned char* at) { return *at; }
    static Mask Is(Bytes bytes, char byte) { return bytes == static_cast<unsigned char>(byte); }
    static Mask Or(Mask a, Mask b) { return a | b; }
    static Mask And(Mask a, Mask b) { return a & b; }
    static Mask AndNot(Mask no, Mask yes) { return !no & yes; }
    static unsigned Bits(Mask mask) { return mask; }
    // Counts the lanes of masks, over up to kRounds masks.
    struct Counter {
        std::size_t count = 0;
        void Add(Mask mask) { count += mask; }
        std::size_t Sum() const { return count; }
    };
    static constexpr int kRounds = 255;
};

// Eight bytes in a word, each lane's mask 0x80 or 0; on a little-endian processor the
// first byte is the lowest.
struct Eight {
    using Bytes = std::uint64_t;
    using Mask = std::uint64_t;
    static constexpr std::size_t kWidth = 8;
    static constexpr std::uint64_t kOnes = 0x0101010101010101;
    static constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7F;
    static Bytes Load(const unsigned char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        return word;
    }
    // The high bit of a byte of `x | (x & kLow) + kLow` is set where that byte is not zero,
    // with no carry into the next byte.
    static Mask Is(Bytes bytes, char byte) {
        const std::uint64_t x = bytes ^ (kOnes * static_cast<unsigned char>(byte));
        return ~(((x & kLow) + kLow) | x) & ~kLow;
    }
    static Mask Or(Mask a, Mask b) { return a | b; }
    static Mask And(Mask a, Mask b) { return a & b; }
    static Mask AndNot(Mask no, Mask yes) { return ~no & yes; }
    // A bit per lane: the multiplication gathers the high bits into the top byte.
    static unsigned Bits(Mask mask) {
        return static_cast<unsigned>(((mask >> 7) * 0x0102040810204080) >> 56);
    }
    // A byte counter per lane, as Sixteen's.
    struct Counter {
        std::uint64_t lanes = 0;
        void Add(Mask mask) { lanes += mask >> 7; }
        std::size_t Sum() const {
            constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FF;
            const std::uint64_t pairs = (lanes & kEvenBytes) + ((lanes >> 8) & kEvenBytes);
            return static_cast<std::size_t>((pairs * 0x0001000100010001) >> 48);
        }
    };
    static constexpr int kRounds = 255;
};

#ifdef __SSE2__
struct Sixteen {
    using Bytes = __m128i;
    using Mask = __m128i;  // each byte 0xFF or 0
    static constexpr std::size_t kWidth = 16;
    static Bytes Load(const unsigned char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    }
    static Mask Is(Bytes bytes, char byte) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte)); }
    static Mask Or(Mask a, Mask b) { return _mm_or_si128(a, b); }
    static Mask And(Mask a, Mask b) { return _mm_and_si128(a, b); }
    static Mask AndNot(Mask no, Mask yes) { return _mm_andnot_si128(no, yes); }
    static unsigned Bits(Mask mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); }
    // A byte counter per lane, each +1 per set lane: summed up before 255 rounds can
    // overflow one.
    struct Counter {
        __m128i lanes = _mm_setzero_si128();
        void Add(Mask mask) { lanes = _mm_sub_epi8(lanes, mask); }
        std::size_t Sum() const {
            const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
            return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                   static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
        }
    };
    static constexpr int kRounds = 255;
};
#endif

// The widest lanes this processor has.
#if defined(__SSE2__)
using Widest = Sixteen;
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
using Widest = Eight;
#else
using Widest = One;
#endif

}  // namespace lanes

// The rule, for each lane's byte in `bytes`, followed in the text by the one in `next`.

// CR and LF are the bytes of line breaks.
template <typename L>
typename L::Mask IsBreak(typename L::Bytes bytes) {
    return L::Or(L::Is(bytes, '\r'), L::Is(bytes, '\n'));
}
// A CR that an LF follows is one break with it: CR LF.
template <typename L>
typename L::Mask StartsCrLf(typename L::Bytes bytes, typename L::Bytes next) {
    return L::And(L::Is(bytes, '\r'), L::Is(next, '\n'));
}
// So every break byte but the CR of CR LF ends a break, and the next line starts after it.
template <typename L>
typename L::Mask EndsBreak(typename L::Bytes bytes, typename L::Bytes next) {
    return L::AndNot(StartsCrLf<L>(bytes, next), IsBreak<L>(bytes));
}

// Moves `from` on to the first break byte in [from, end) and says true, or on to where fewer
// than L::kWidth bytes are left and says false.
template <typename L>
bool FindBreakByte(const char*& from, const char* end) {
    for (; static_cast<std::size_t>(end - from) >= L::kWidth; from += L::kWidth) {
        const unsigned found =
            L::Bits(IsBreak<L>(L::Load(reinterpret_cast<const unsigned char*>(from))));
        if (found != 0) {
            from += __builtin_ctz(found);
            return true;
        }
    }
    return false;
}

// The first CR or LF in [from, end), or end.
inline const char* FindLineBreak(const char* from, const char* end) {
    if (FindBreakByte<lanes::Widest>(from, end)) return from;
    FindBreakByte<lanes::One>(from, end);
    return from;
}

// The break that ends a line which goes on at `from`: where it starts, and its size, 1 or 2.
// Size 0 when [from, end) holds none, and when `more` (bytes may follow `end`) and the last
// byte held is a CR, which the byte after it pairs or leaves alone.
struct LineBreak {
    const char* at;
    std::size_t size;
};
inline LineBreak FindBreak(const char* from, const char* end, bool more) {
    const char* at = FindLineBreak(from, end);
    if (at == end) return {end, 0};
    const auto byte = static_cast<unsigned char>(at[0]);
    // The last byte held, when an LF after it would make it CR LF, waits for that byte.
    if (at + 1 == end) return {at, more && StartsCrLf<lanes::One>(byte, '\n') ? 0u : 1u};
    std::size_t size = 1;
    if (StartsCrLf<lanes::One>(byte, static_cast<unsigned char>(at[1]))) {
        // A branch, which the empty statement keeps one: made arithmetic, the size would
        // hold the next search back until the byte after the CR is read and compared
        // (the classic file 5% slower).
        asm("");
        ++size;
    }
    return {at, size};
}

// What CountLineEnds finds.
struct LineEnds {
    std::size_t ends = 0;  // breaks that end
    std::size_t crLf = 0;  // breaks that start, CR LF
};

// Counts in data[i .. size), L::kWidth bytes at a time, as far as whole steps go; returns
// where it stopped. See CountLineEnds.
template <typename L, typename Starts>
std::size_t CountLanes(const unsigned char* data, std::size_t i, std::size_t size, char first,
                       Starts& starts, LineEnds& found) {
    while (size - i >= L::kWidth) {
        typename L::Counter ends;
        typename L::Counter crLfs;
        // The rounds that found a line starting with `first`, and where: noted without a
        // branch, told after the rounds. For parcel codes, a branch per round, taken at every
        // D00 and D99 line and at no other, was mispredicted at each.
        const std::size_t roundsStart = i;
        unsigned char firstRounds[L::kRounds];
        std::uint16_t firstMasks[L::kRounds];
        int firstFound = 0;
        for (int round = 0; round < L::kRounds && size - i >= L::kWidth; ++round, i += L::kWidth) {
            const typename L::Bytes bytes = L::Load(data + i);
            const typename L::Bytes next = L::Load(data + i + 1);
            const typename L::Mask end = EndsBreak<L>(bytes, next);
            ends.Add(end);
            crLfs.Add(StartsCrLf<L>(bytes, next));
            const unsigned firstStarts = L::Bits(L::And(end, L::Is(next, first)));
            firstRounds[firstFound] = static_cast<unsigned char>(round);
            firstMasks[firstFound] = static_cast<std::uint16_t>(firstStarts);
            firstFound += firstStarts != 0;
        }
        for (int k = 0; k < firstFound; ++k)
            for (unsigned bits = firstMasks[k]; bits != 0; bits &= bits - 1)
                starts(roundsStart + L::kWidth * std::size_t{firstRounds[k]} +
                       static_cast<std::size_t>(__builtin_ctz(bits)) + 1);
        found.ends += ends.Sum();
        found.crLf += crLfs.Sum();
    }
    return i;
}

// How many breaks end in data[0 .. size), and how many CR LF breaks start there. Calls
// starts(i + 1), in order, for every line whose first byte data[i + 1] is `first`, so that
// lines of one kind are found in the same look at the bytes. Reads data[size] as well, which
// the caller must hold: the byte after data[size - 1] decides whether a CR there ends a break.
template <typename Starts>
LineEnds CountLineEnds(const unsigned char* data, std::size_t size, char first, Starts starts) {
    LineEnds found;
    const std::size_t i = CountLanes<lanes::Widest>(data, 0, size, first, starts, found);
    CountLanes<lanes::One>(data, i, size, first, starts, found);
    return found;
}

}  // namespace lotmend
