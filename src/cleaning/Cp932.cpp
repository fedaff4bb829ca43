#include "Cp932.h"

#include <algorithm>

namespace lotmend {

std::string Cp932ToUtf8(std::string_view bytes) {
    // Code page 932 agrees with ASCII below 0x80; most parcel names need no conversion.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::string(bytes);
    return DecodeCp932(bytes);
}

}  // namespace lotmend
