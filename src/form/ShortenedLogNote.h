#pragma once

#include <cstddef>
#include <string>

namespace lotmend::form {

// The first line of a log box that keeps only the newest lines of a long run: how many older
// lines it does not show, and where to get them all. UTF-8.
std::string ShortenedLogNote(std::size_t linesNotShown);

}  // namespace lotmend::form
