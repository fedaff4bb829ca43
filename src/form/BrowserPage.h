#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace lotmend::form {

// Opens a page in the user's default browser; raises an error when it cannot. The windows'
// own (the system's) are replaced in tests.
using BrowserOpener = std::function<void(const std::filesystem::path& page)>;

// Writes `page` to a new file in a folder of the user's temporary folder that this process
// made for its pages and only the user may enter, so that no other user can put a link in
// its place; returns the file's path. The pages stay for the browser to read after the
// window has gone.
std::filesystem::path WritePageForBrowser(const std::string& page);

}  // namespace lotmend::form
