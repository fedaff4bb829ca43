#include "GivenFile.h"

namespace lotmend::form {
namespace {

// The full path of a file that is there; none for anything else.
std::optional<std::filesystem::path> FullPathOfFile(const std::filesystem::path& given) {
    std::error_code error;
    if (!std::filesystem::exists(given, error)) return std::nullopt;
    const std::filesystem::path full = std::filesystem::absolute(given, error);
    if (error) return std::nullopt;
    // Without "." and "..", unless a symbolic link before a ".." makes that another file.
    const std::filesystem::path normal = full.lexically_normal();
    return std::filesystem::equivalent(normal, given, error) ? normal : full;
}

}  // namespace

std::optional<std::filesystem::path> GivenFile(
    const std::vector<std::filesystem::path>& arguments) {
    if (arguments.size() < 2) return std::nullopt;
    return FullPathOfFile(arguments[1]).value_or(arguments[1]);
}

std::vector<std::filesystem::path> GivenFiles(const std::vector<std::filesystem::path>& arguments) {
    std::vector<std::filesystem::path> files;
    if (const auto first = GivenFile(arguments)) files.push_back(*first);
    for (std::size_t i = 2; i < arguments.size(); ++i)
        if (const auto file = FullPathOfFile(arguments[i])) files.push_back(*file);
    return files;
}

}  // namespace lotmend::form
