#include "ErrorText.h"

#include <new>

#include "FixedTexts.h"

namespace lotmend::presentation {

std::string WithClosingPeriod(const std::string& message) {
    if (message.empty()) return message;
    // Any byte of a multi-byte UTF-8 character is >= 0x80, so every non-ASCII last
    // character sorts after ".".
    const auto last = static_cast<unsigned char>(message.back());
    return last > static_cast<unsigned char>('.') ? message + "." : message;
}

std::string ErrorText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return WithClosingPeriod(messages::kOutOfMemoryError);
    return WithClosingPeriod(error.what());
}

std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return ErrorText(thrown);
    }
}

}  // namespace lotmend::presentation
