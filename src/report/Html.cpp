#include "Html.h"

#include <charconv>
#include <cmath>

#include "Cp932.h"

namespace lotmend::report {

void AppendHtmlText(std::string& html, std::string_view utf8) {
    for (const char c : utf8) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            case '\'':
                html += "&#39;";
                break;
            default:
                if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') ||
                    c == 0x7F)
                    html += "\xEF\xBF\xBD";
                else
                    html += c;
        }
    }
}

void AppendCp932AsHtml(std::string& html, std::string_view bytes) {
    std::string utf8;
    AppendCp932AsUtf8(bytes, utf8);
    AppendHtmlText(html, utf8);
}

std::string Decimal(double value) {
    if (!std::isfinite(value)) return "-";
    if (value == 0) value = 0;  // no "-0.00"
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    std::string text(digits, end);
    return text == "-0.00" ? "0.00" : text;
}

}  // namespace lotmend::report
