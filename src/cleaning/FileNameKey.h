#pragma once

#include <filesystem>

namespace lotmend {

// A key under which two file names are equal when the file system takes them for one name:
// byte for byte here, whatever their case on Windows. For the faces that write several files
// into one folder.
std::filesystem::path::string_type FileNameKey(const std::filesystem::path& name);

}  // namespace lotmend
