#pragma once

#include <filesystem>

namespace lotmend::run {

// A key under which two file names are equal when the file system takes them for one name:
// byte for byte here, whatever their case on Windows. For a run that writes several files into
// one folder, and for the wildcards lotmend-clean expands on Windows.
std::filesystem::path::string_type FileNameKey(const std::filesystem::path& name);

}  // namespace lotmend::run
