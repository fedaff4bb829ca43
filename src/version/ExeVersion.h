#pragma once

#include <filesystem>
#include <string>

namespace lotmend {

// The file version that the running program carries, as text. On Windows it is the
// "FileVersion" string of the program's version resource in the string table "041103A4"
// (Japanese, code page 932), or empty when that is missing. Elsewhere programs carry no
// such resource, and it is the version the program was built as.
std::string ReadExeFileVersion();

#ifdef _WIN32
// The same for any file: empty when the file has no such string or cannot be read, or when
// its path cannot be spelt in the ANSI code page, which the version functions take.
std::string ReadFileVersion(const std::filesystem::path& file);
#endif

}  // namespace lotmend
