#pragma once

#include <filesystem>

// A key under which two file names are equal when the file system takes them for one name:
// byte for byte here, whatever their case on Windows.
std::filesystem::path::string_type FileNameKey(const std::filesystem::path& name);

// A key under which two paths are equal when they name one file through the same folders,
// whatever their spelling relative to the working folder.
std::filesystem::path::string_type FilePathKey(const std::filesystem::path& path);
