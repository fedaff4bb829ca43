#include <errno.h>
#include <iconv.h>

#include "Cp932.h"
#include "Errors.h"

namespace lotmend {
namespace {

class Cp932Decoder {
public:
    Cp932Decoder() : cd_(iconv_open("UTF-8", "CP932")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw Exception("CP932 の文字コード変換を利用できません");
    }
    ~Cp932Decoder() { iconv_close(cd_); }
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    std::string Decode(std::string_view bytes) {
        // One CP932 byte or byte pair never needs more than three UTF-8 bytes, nor does
        // the U+FFFD that replaces an invalid byte.
        std::string out(bytes.size() * 3, '\0');
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char* outPos = out.data();
        std::size_t outLeft = out.size();
        while (inLeft > 0) {
            if (iconv(cd_, &in, &inLeft, &outPos, &outLeft) != static_cast<std::size_t>(-1)) break;
            // EILSEQ or EINVAL: the byte at `in` starts no valid character.
            static constexpr char kReplacement[] = "\xEF\xBF\xBD";
            for (char c : std::string_view(kReplacement)) *outPos++ = c;
            outLeft -= 3;
            ++in;
            --inLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(static_cast<std::size_t>(outPos - out.data()));
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string DecodeCp932(std::string_view bytes) {
    thread_local Cp932Decoder decoder;
    return decoder.Decode(bytes);
}

}  // namespace lotmend
