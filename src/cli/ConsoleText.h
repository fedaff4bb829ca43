#pragma once

#include <cstdio>
#include <string_view>

// The few things lotmend-clean needs of the system's standard streams.

// Writes UTF-8 text to a standard stream. A Windows console gets it as UTF-16, which it
// shows whatever its code page; anything else (a file, a pipe, a Unix terminal) gets the
// bytes.
void WriteText(std::FILE* stream, std::string_view utf8);

// Whether the stream is a terminal (on Windows, a console).
bool IsTerminal(std::FILE* stream);

// Makes the stream pass bytes unchanged: no LF to CR LF on Windows. For file data.
void UseBinaryMode(std::FILE* stream);
