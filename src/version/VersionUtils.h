#pragma once

#include <string>

// The file version of the running program ("1.0.0.0"), or an empty text when none is found.
std::string GetExeFileVersion();

// The footer's version caption: "Version: " and the version (alone when there is none).
std::string FooterVersionCaption();
