#include "FileNameKey.h"

std::filesystem::path::string_type FilePathKey(const std::filesystem::path& path) {
    // Looked up once: lotmend-clean never changes its working folder.
    static const std::filesystem::path workingFolder = [] {
        std::error_code unknown;  // then relative paths are compared as given
        return std::filesystem::current_path(unknown);
    }();
    return FileNameKey((workingFolder / path).lexically_normal());
}
