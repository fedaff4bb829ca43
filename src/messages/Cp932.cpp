#include "Cp932.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace lotmend {
namespace {

// One character's UTF-8 form; size 0 where the bytes are no character.
struct Utf8Character {
    std::uint8_t size = 0;
    char bytes[7] = {};
};

constexpr Utf8Character kReplacement = {3, "\xEF\xBF\xBD"};  // U+FFFD

// The system's answer for every single byte and every byte pair, asked once: decoding a
// parcel name through the system's converter cost more than cleaning its whole parcel.
class Cp932Table {
public:
    Cp932Table() {
        std::string utf8;
        // Bytes below 0x80 need no entry: code page 932 agrees with ASCII there.
        for (int first = 0x80; first < 256; ++first) {
            const char lead = static_cast<char>(first);
            single_[first] = Character(std::string_view(&lead, 1), utf8);
            // Only a byte that is no character by itself may start a pair.
            if (single_[first].size == 0) pairs_[first] = PairsStartingWith(lead, utf8);
        }
    }

    // Decodes whole characters from the start of `bytes` until at least `most` bytes are
    // taken, or all; returns how many were taken (one more than `most` where a pair ends
    // there).
    std::size_t Append(std::string_view bytes, std::size_t most, std::string& out) const {
        const std::size_t start = out.size();
        const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
        const auto* end = first + bytes.size();
        const auto* stop = first + std::min(most, bytes.size());
        out.resize(start +
                   static_cast<std::size_t>(stop - first + 1) * sizeof(Utf8Character::bytes));
        char* to = out.data() + start;
        const auto* from = first;
        while (from < stop) {
            if (*from < 0x80) {  // ASCII: most bytes of a name
                *to++ = static_cast<char>(*from++);
                continue;
            }
            const Utf8Character* character = &single_[*from];
            std::size_t length = 1;
            if (character->size == 0 && pairs_[*from] && end - from >= 2 &&
                (*pairs_[*from])[from[1]].size != 0) {
                character = &(*pairs_[*from])[from[1]];
                length = 2;
            }
            if (character->size == 0) character = &kReplacement;
            // All seven bytes, a copy of fixed size, which is far cheaper than one of the
            // character's size; `out` has room for it.
            std::memcpy(to, character->bytes, sizeof(character->bytes));
            to += character->size;
            from += length;
        }
        out.resize(static_cast<std::size_t>(to - out.data()));
        return static_cast<std::size_t>(from - first);
    }

private:
    using Row = std::array<Utf8Character, 256>;

    static Utf8Character Character(std::string_view bytes, std::string& utf8) {
        Utf8Character character;
        utf8.clear();
        if (DecodeCp932Character(bytes, utf8) && !utf8.empty() &&
            utf8.size() <= sizeof(character.bytes)) {
            character.size = static_cast<std::uint8_t>(utf8.size());
            std::memcpy(character.bytes, utf8.data(), utf8.size());
        }
        return character;
    }

    // Null when no pair starts with `lead`.
    static std::unique_ptr<Row> PairsStartingWith(char lead, std::string& utf8) {
        auto row = std::make_unique<Row>();
        bool any = false;
        for (int second = 0; second < 256; ++second) {
            const char pair[] = {lead, static_cast<char>(second)};
            (*row)[second] = Character(std::string_view(pair, 2), utf8);
            any = any || (*row)[second].size != 0;
        }
        return any ? std::move(row) : nullptr;
    }

    std::array<Utf8Character, 256> single_;
    std::array<std::unique_ptr<Row>, 256> pairs_;
};

}  // namespace

void AppendCp932AsUtf8(std::string_view bytes, std::string& utf8) {
    // In pieces, so that a name of hundreds of megabytes needs room for one piece's
    // characters at a time beside its text, not seven bytes for each of its bytes.
    constexpr std::size_t kPiece = std::size_t{64} << 10;
    for (std::size_t at = 0; at < bytes.size();)
        at += AppendCp932PieceAsUtf8(bytes.substr(at), kPiece, utf8);
}

std::size_t AppendCp932PieceAsUtf8(std::string_view bytes, std::size_t most, std::string& utf8) {
    // Up to the first byte at or above 0x80 the text is ASCII and needs no table: a file of
    // ASCII names needs no converter.
    const std::string_view head = bytes.substr(0, most);
    const auto ascii =
        std::find_if(head.begin(), head.end(), [](char c) { return (c & 0x80) != 0; });
    const auto plain = static_cast<std::size_t>(ascii - head.begin());
    utf8.append(head.data(), plain);
    if (plain == head.size()) return plain;
    static const Cp932Table table;
    return plain + table.Append(bytes.substr(plain), most - plain, utf8);
}

}  // namespace lotmend
