#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A wildcard pattern among the arguments, and how many files it was replaced by.
struct PatternMatch {
    std::string pattern;  // UTF-8, as given
    std::size_t files = 0;
};

#ifdef _WIN32
// Windows shells hand "*.sim" to the program as it is, and users expect the program to
// expand it, as the system's own tools do: each argument with * or ? that names files is
// replaced by them, the folder as given before each name, in the order of their names. An
// argument that names none stays as it is; options and "/?" are never patterns.
std::vector<PatternMatch> ExpandWildcards(std::vector<std::wstring>& args);
#endif
