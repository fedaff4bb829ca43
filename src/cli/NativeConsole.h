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

// Whether the program was given a console of its own, as Explorer gives it to a program whose
// icon files are dropped onto or that is double-clicked, rather than started in a console
// that a command prompt keeps open: the console then closes when the program ends. The
// sign is that the console has no other process. LOTMEND_OWN_CONSOLE=1 or 0 says it
// instead, for tests. Never on POSIX.
bool HasOwnConsole();

// Shows `prompt`, then waits for Enter: on a console, keys pressed before are not taken for it.
// Elsewhere it reads a line of standard input, or up to its end.
void WaitForEnter(std::string_view prompt);

// Shows `prompt` on the console (the terminal's standard error) and reads the answer from it:
// true for "y" or "yes" in any case; anything else, Enter alone included, is no. False at
// once when standard input is no console.
bool AskYesNo(std::string_view prompt);
