#pragma once

#include <cstddef>
#include <string>

// What --help shows, in the user's language.
std::string HelpText();

// The line after a usage error.
const char* TryHelpLine();

// What the program says when started with a console of its own and no file (a double click
// on it in Explorer): how to use it.
std::string OwnConsoleUsageText();

// The last lines of a run started with a console of its own (files dropped onto the
// program): how many files it did, and whether any failed.
std::string OwnConsoleSummary(std::size_t files, bool failed);

// What the console says before it closes.
const char* PressEnterLine();
