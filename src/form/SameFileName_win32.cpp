#include <windows.h>

#include "SameFileName.h"

namespace lotmend::form {

bool SameFileName(const std::filesystem::path& a, const std::filesystem::path& b) {
    // The comparison the system documents for file names: ordinal, case ignored.
    const std::wstring& left = a.native();
    const std::wstring& right = b.native();
    return ::CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                  static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace lotmend::form
