#include <windows.h>

#include "FileNameKey.h"

namespace lotmend::run {

std::filesystem::path::string_type FileNameKey(const std::filesystem::path& name) {
    // NTFS compares names by their upper case, as the invariant locale spells it.
    const std::wstring& text = name.native();
    std::wstring upper(text.size(), L'\0');
    const int size = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(),
                                     static_cast<int>(text.size()), upper.data(),
                                     static_cast<int>(upper.size()), nullptr, nullptr, 0);
    if (size <= 0) return text;
    upper.resize(static_cast<std::size_t>(size));
    return upper;
}

}  // namespace lotmend::run
