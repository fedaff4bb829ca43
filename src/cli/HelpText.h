#pragma once

#include <string>

// What --help shows, in the user's language.
std::string HelpText();

// The line after a usage error.
const char* TryHelpLine();
