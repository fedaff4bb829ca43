/*
 * Keys are the name's own bytes: "A.sim" and "a.sim" stay two names.
 */
#include "FileNameKey.h"

namespace lotmend::run {

std::filesystem::path::string_type FileNameKey(const std::filesystem::path& name) {
    return name.native();
}

}  // namespace lotmend::run
