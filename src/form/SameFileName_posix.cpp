/*
 * Compares paths as spelled, so "a//b" and "a/b" differ here.
 */
#include "SameFileName.h"

namespace lotmend::form {

bool SameFileName(const std::filesystem::path& a, const std::filesystem::path& b) {
    return a.native() == b.native();
}

}  // namespace lotmend::form
