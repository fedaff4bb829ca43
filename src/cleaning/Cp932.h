#pragma once

#include <string>
#include <string_view>

namespace lotmend {

// Decodes Windows code page 932 (Shift-JIS) text to UTF-8 for display. Each byte that does
// not start a valid character becomes U+FFFD. Used only for what is shown, never for lines
// that are written.
std::string Cp932ToUtf8(std::string_view bytes);

// The system's decoding behind Cp932ToUtf8, by the same rules, for text that is not all
// ASCII.
std::string DecodeCp932(std::string_view bytes);

}  // namespace lotmend
