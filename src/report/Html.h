#pragma once

#include <string>
#include <string_view>

namespace lotmend::report {

// Appends `utf8` to `html` as text: the characters that markup is made of become entities,
// and control characters (but tab and line breaks) U+FFFD, which no page may hold.
void AppendHtmlText(std::string& html, std::string_view utf8);

// Appends a file's bytes, read as code page 932, as text.
void AppendCp932AsHtml(std::string& html, std::string_view bytes);

// A number with two decimals ("200.00"), whatever the process's locale.
std::string Decimal(double value);

}  // namespace lotmend::report
