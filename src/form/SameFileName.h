#pragma once

#include <filesystem>

namespace lotmend::form {

// Whether two file names are one name to the file system: byte for byte on POSIX, whatever
// their case on Windows.
bool SameFileName(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace lotmend::form
