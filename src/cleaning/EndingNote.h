#pragma once

#include <string_view>

namespace lotmend {

// Adds UTF-8 text to the note that an ending by a signal leaves on standard error, once the
// temporary files are removed: what the process had done by then that the user must know of
// (the files it had replaced). For the one thread that the signals interrupt.
void AppendToEndingNote(std::string_view text);

// Writes the note to standard error; safe in a signal handler.
void WriteEndingNote() noexcept;

}  // namespace lotmend
