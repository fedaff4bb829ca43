#include "TerminalText.h"

namespace lotmend::presentation {
namespace {

// False past the end of the text, so a character cut short there counts as invalid.
bool Continuation(std::string_view text, std::size_t at, unsigned char low = 0x80,
                  unsigned char high = 0xBF) {
    if (at >= text.size()) return false;
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

// The bytes of the character at `at`, and whether it is one to escape: a control character
// (C0, DEL, or C1 as UTF-8), or a byte that starts no valid UTF-8 character (alone).
struct Character {
    std::size_t size;
    bool control;
};

Character CharacterAt(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return {1, true};
    if (byte < 0x80) return {1, false};
    if (byte >= 0xC2 && byte <= 0xDF && Continuation(text, at + 1))
        return {2, byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0};
    if (byte >= 0xE0 && byte <= 0xEF) {
        // No overlong forms, no surrogates.
        const unsigned char low = byte == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = byte == 0xED ? 0x9F : 0xBF;
        if (Continuation(text, at + 1, low, high) && Continuation(text, at + 2)) {
            // The line and paragraph separators (U+2028, U+2029) end a line for many viewers.
            const bool separator = byte == 0xE2 &&
                                   static_cast<unsigned char>(text[at + 1]) == 0x80 &&
                                   (static_cast<unsigned char>(text[at + 2]) & 0xFE) == 0xA8;
            return {3, separator};
        }
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        const unsigned char low = byte == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = byte == 0xF4 ? 0x8F : 0xBF;
        if (Continuation(text, at + 1, low, high) && Continuation(text, at + 2) &&
            Continuation(text, at + 3))
            return {4, false};
    }
    return {1, true};
}

// A byte as the shell's $'...' and the C language write it.
void AppendEscape(std::string& out, unsigned char byte) {
    static constexpr char kNamed[] = "abtnvfr";  // 7 to 13
    out += '\\';
    if (byte >= 7 && byte <= 13) {
        out += kNamed[byte - 7];
        return;
    }
    // Always three octal digits, so that a digit following in the text is not read as part of the
    // escape: 0x1B gives \033.
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string QuotedFileName(std::string_view name) {
    bool plain = true;
    for (std::size_t at = 0; at < name.size() && plain;) {
        const Character character = CharacterAt(name, at);
        plain = !character.control;
        at += character.size;
    }
    // Without a control character the name is returned unquoted, even with spaces or quotes in it.
    if (plain) return std::string(name);
    // Quoted: plain runs in '...', a quote as \', control runs in $'...'.
    std::string out = "'";
    bool inEscapes = false;
    for (std::size_t at = 0; at < name.size();) {
        const Character character = CharacterAt(name, at);
        if (character.control) {
            // Closes the '...' run and opens $'...': a name of "a", a newline and "b" becomes
            // 'a'$'\n''b'.
            if (!inEscapes) out += "'$'";
            inEscapes = true;
            for (std::size_t i = 0; i < character.size; ++i)
                AppendEscape(out, static_cast<unsigned char>(name[at + i]));
        } else if (name[at] == '\'') {
            // The first quote closes whichever run is open, '...' or $'...', and the last opens a
            // plain one, so this serves both states.
            out += "'\\''";
            inEscapes = false;
        } else {
            if (inEscapes) out += "''";
            inEscapes = false;
            out.append(name, at, character.size);
        }
        at += character.size;
    }
    return out + "'";
}

std::string VisibleControls(std::string_view text, LineBreaks breaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Character character = CharacterAt(text, at);
        // A tab is kept in either mode, a newline only with kKept.
        const bool kept = text[at] == '\t' || (text[at] == '\n' && breaks == LineBreaks::kKept);
        if (!character.control || kept) {
            out.append(text, at, character.size);
        } else {
            // A C1 control has two bytes and each gets its own escape: C2 85 becomes \302\205.
            for (std::size_t i = 0; i < character.size; ++i)
                AppendEscape(out, static_cast<unsigned char>(text[at + i]));
        }
        at += character.size;
    }
    return out;
}

std::string OneLineName(std::string_view text) {
    return VisibleControls(text, LineBreaks::kEscaped);
}

}  // namespace lotmend::presentation
