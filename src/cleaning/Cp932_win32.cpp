#include "Cp932.h"
#include "Win32Support.h"

namespace lotmend {

std::string DecodeCp932(std::string_view bytes) {
    constexpr UINT kCp932 = 932;
    std::wstring wide;
    wide.reserve(bytes.size());
    // One character at a time, so that a byte that starts no valid character costs only
    // itself: it becomes U+FFFD and decoding goes on with the next byte.
    for (std::size_t i = 0; i < bytes.size();) {
        const bool pair =
            ::IsDBCSLeadByteEx(kCp932, static_cast<BYTE>(bytes[i])) && i + 1 < bytes.size();
        const int length = pair ? 2 : 1;
        wchar_t decoded[2];
        if (::MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data() + i, length, decoded,
                                  2) == 1) {
            wide += decoded[0];
            i += static_cast<std::size_t>(length);
        } else {
            wide += L'\xFFFD';
            ++i;
        }
    }
    return Utf8FromWide(wide);
}

}  // namespace lotmend
