/*
 * Decodes one byte or byte pair through MultiByteToWideChar and accepts it only when the result is
 * exactly one UTF-16 unit.
 */
#include "Cp932.h"
#include "Win32Support_win32.h"

namespace lotmend {

bool DecodeCp932Character(std::string_view bytes, std::string& utf8) {
    constexpr UINT kCp932 = 932;
    wchar_t decoded[2];
    if (::MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data(),
                              static_cast<int>(bytes.size()), decoded, 2) != 1)
        return false;
    utf8 += Utf8FromWide(std::wstring_view(decoded, 1));
    return true;
}

}  // namespace lotmend
