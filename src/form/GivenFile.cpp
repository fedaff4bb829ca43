#include "GivenFile.h"

namespace lotmend::form {

std::optional<std::filesystem::path> GivenFile(
    const std::vector<std::filesystem::path>& arguments) {
    if (arguments.size() < 2) return std::nullopt;
    const std::filesystem::path& given = arguments[1];
    std::error_code error;
    if (!std::filesystem::exists(given, error)) return given;
    const std::filesystem::path full = std::filesystem::absolute(given, error);
    if (error) return given;
    // Without "." and "..", unless a symbolic link before a ".." makes that another file.
    const std::filesystem::path normal = full.lexically_normal();
    return std::filesystem::equivalent(normal, given, error) ? normal : full;
}

}  // namespace lotmend::form
