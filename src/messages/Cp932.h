#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lotmend {

// Decodes Windows code page 932 (Shift-JIS) text to UTF-8 for display and appends it to
// `utf8`. Each byte that does not start a valid character becomes U+FFFD. Used only for
// what is shown, never for lines that are written.
void AppendCp932AsUtf8(std::string_view bytes, std::string& utf8);
// The same for the first `most` bytes or so of `bytes`, for a text shown in pieces: decodes
// whole characters until at least `most` bytes (or all) are taken, and returns how many were
// (one more than `most` where a character of two bytes ends there).
std::size_t AppendCp932PieceAsUtf8(std::string_view bytes, std::size_t most, std::string& utf8);

// The system's decoding of one byte, or of a byte pair whose first byte is no character by
// itself; false when they are not a valid character. AppendCp932AsUtf8 asks it once for
// every such byte and pair and keeps the answers in a table.
bool DecodeCp932Character(std::string_view bytes, std::string& utf8);

}  // namespace lotmend
