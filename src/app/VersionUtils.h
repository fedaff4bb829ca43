#pragma once

#include <string>

// The file version of the running program ("1.0.0.0"), or an empty text when none is found.
std::string GetExeFileVersion();
