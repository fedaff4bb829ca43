#include "OutputFile.h"

#include <random>
#include <string>

namespace lotmend {

std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target) {
    thread_local std::random_device entropy;
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    // Joined as paths, not as narrow strings, so that any file name survives on Windows.
    std::filesystem::path name = ".";
    name += target.filename();
    name += ".lotmend-" + std::to_string(entropy());
    return folder / name;
}

}  // namespace lotmend
