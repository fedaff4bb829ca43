#pragma once

#include <string>
#include <string_view>

// How text from files (their names, their lines) reaches a terminal or a log, so that none of
// it can break one line into two or send a terminal its control sequences.

namespace lotmend::presentation {

// A file's name as every line that names it shows it: as it is, or, when it holds a control
// character (C0, DEL, C1), a line break, a line or paragraph separator (U+2028, U+2029) or
// a byte that is no UTF-8, quoted as a POSIX shell reads it back and as the coreutils show
// it ('x'$'\n''y'). A log keeps one line per record.
std::string QuotedFileName(std::string_view name);

// The text with every control character but the tab, each line or paragraph separator, and
// every byte that is no UTF-8, shown as a visible escape (\033): for a terminal, which would
// act on them (its lines keep their breaks), and for a line whose parts must not break it (an
// error's text naming a file).
enum class LineBreaks { kKept, kEscaped };
std::string VisibleControls(std::string_view text, LineBreaks breaks = LineBreaks::kKept);

// A name or an error that names files, as one line of a window's log or box: every control
// character, line break and separator shown as its escape (VisibleControls, kEscaped).
std::string OneLineName(std::string_view text);

}  // namespace lotmend::presentation
