#pragma once

#include <filesystem>
#include <vector>

namespace lotmend::form {

// A path box's text, in the system's own spelling of paths (UTF-16 on Windows).
using BoxText = std::filesystem::path::string_type;

// Several files in the input box, as the Windows file dialog's name box shows them: each
// full path in double quotes, separated by spaces. A box that starts with a double quote
// holds that form; any other holds one path, as it stands.
bool IsFileList(const BoxText& text);

// The files of a box in that form, in order. Refuses, naming the part it cannot read, a path
// without its closing quote and anything but spaces between the quoted paths.
std::vector<std::filesystem::path> ReadFileList(const BoxText& text);

// What the input box shows for `files`: one file's path alone, as always; several in the
// quoted form.
BoxText WriteFileList(const std::vector<std::filesystem::path>& files);

// Whether the input box names several files, or is on its way to, so that the output box
// names a folder: a box in the quoted form with more than one path, read or not.
bool NamesSeveralFiles(const BoxText& text);

}  // namespace lotmend::form
