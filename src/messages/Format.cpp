/*
 * Expands a message pattern in one pass from left to right. AppendFormatted copies the text before
 * each "%", cuts the pattern so that it starts there, and lets DirectiveAt say what follows.
 * Arguments go out as they are, so a "%" inside one is not expanded.
 */
#include "Format.h"

#include <cstddef>

namespace lotmend::messages {
namespace {

// A directive at the start of a pattern: "%s" takes the next argument, "%N$s" the Nth.
struct Directive {
    std::size_t length = 0;  // 0: none
    bool numbered = false;
    std::size_t argument = 0;  // for a numbered one, from 0
};

Directive DirectiveAt(std::string_view pattern) {
    if (pattern.substr(0, 2) == "%s") return {2, false, 0};
    std::size_t at = 1;
    std::size_t number = 0;
    while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9')
        number = number * 10 + static_cast<std::size_t>(pattern[at++] - '0');
    if (number == 0 || pattern.substr(at, 2) != "$s") return {};
    // "%2$s" reads number 2 and stops at 2, giving length 4 and argument 1. The number 0 has no
    // argument and was turned away above, before the subtraction could wrap.
    return {at + 2, true, number - 1};
}

}  // namespace

void AppendFormatted(std::string& out, std::string_view pattern,
                     std::initializer_list<std::string_view> args) {
    std::size_t next = 0;  // the argument the next "%s" takes
    for (std::size_t percent; (percent = pattern.find('%')) != std::string_view::npos;) {
        out.append(pattern.substr(0, percent));
        pattern.remove_prefix(percent);
        if (pattern.substr(0, 2) == "%%") {
            out += '%';
            pattern.remove_prefix(2);
            continue;
        }
        const Directive directive = DirectiveAt(pattern);
        const std::size_t argument = directive.numbered ? directive.argument : next;
        if (directive.length == 0 || argument >= args.size()) {
            // The "%" alone is consumed here and the rest follows as plain text, so "%3$s" with
            // two arguments comes out unchanged.
            out += '%';
            pattern.remove_prefix(1);
            continue;
        }
        out.append(args.begin()[argument]);
        // A numbered directive leaves the count alone: "%2$s %s" gives the second argument, then
        // the first.
        if (!directive.numbered) ++next;
        pattern.remove_prefix(directive.length);
    }
    out.append(pattern);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    AppendFormatted(out, pattern, args);
    return out;
}

}  // namespace lotmend::messages
