#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace lotmend::form {

// A file given to the window program on its command line, which is what dropping a file onto
// the program or its shortcut, "Send to" and "Open with" do: the first argument after the
// program's own name (`arguments` as the system gives them, the program first). The input box
// gets the file's full path, or the path as given when no file is there, so that the run
// reports it as usual. None when no file was given.
std::optional<std::filesystem::path> GivenFile(const std::vector<std::filesystem::path>& arguments);

// Every file given so, as several dropped files are: the first as GivenFile has it, then each
// further argument that names a file there, as its full path. Other arguments are ignored.
// Empty when no file was given.
std::vector<std::filesystem::path> GivenFiles(const std::vector<std::filesystem::path>& arguments);

}  // namespace lotmend::form
