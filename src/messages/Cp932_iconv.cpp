/*
 * Answers whether one byte or byte pair is a CP932 character by running it through a single iconv
 * descriptor, opened on first use and kept until the process ends.
 */
#include <iconv.h>

#include "Cp932.h"
#include "Errors.h"
#include "FixedTexts.h"

namespace lotmend {
namespace {

class Cp932Converter {
public:
    Cp932Converter() : cd_(iconv_open("UTF-8", "CP932")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw Exception(messages::kNoCp932Conversion);
    }
    ~Cp932Converter() { iconv_close(cd_); }
    Cp932Converter(const Cp932Converter&) = delete;
    Cp932Converter& operator=(const Cp932Converter&) = delete;

    bool DecodeWhole(std::string_view bytes, std::string& utf8) {
        // Puts the descriptor back in its initial state, so that an earlier failed call, such as
        // one on a lone lead byte, cannot affect this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Ample for one character's UTF-8; a longer result would make iconv fail and count as
        // invalid.
        char buffer[16];
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char* out = buffer;
        std::size_t outLeft = sizeof(buffer);
        // A lead byte without its second byte fails as well (EINVAL).
        if (iconv(cd_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return false;
        utf8.append(buffer, out);
        return inLeft == 0;
    }

private:
    iconv_t cd_;
};

}  // namespace

bool DecodeCp932Character(std::string_view bytes, std::string& utf8) {
    static Cp932Converter converter;
    return converter.DecodeWhole(bytes, utf8);
}

}  // namespace lotmend
