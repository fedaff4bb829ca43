/*
 * Builds the note that heads a shortened log, with its count grouped in threes.
 */
#include "ShortenedLogNote.h"

#include "Format.h"
#include "WindowTexts.h"

namespace lotmend::form {
namespace {

// 1234567 as "1,234,567", as Japanese texts write counts.
std::string WithThousandsSeparators(std::size_t number) {
    std::string digits = std::to_string(number);
    // Works from the right so earlier positions stay valid: 1234567 becomes 1234,567, then
    // 1,234,567.
    for (std::size_t end = digits.size(); end > 3; end -= 3) digits.insert(end - 3, ",");
    return digits;
}

}  // namespace

std::string ShortenedLogNote(std::size_t linesNotShown) {
    return messages::Format(messages::kShortenedLogNote, {WithThousandsSeparators(linesNotShown)});
}

}  // namespace lotmend::form
