#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lotmend::messages {

// Fills a pattern: "%s" takes the next argument, "%2$s" the second (a translation may put
// them in another order), "%%" is "%". Anything else is copied as it stands.
void AppendFormatted(std::string& out, std::string_view pattern,
                     std::initializer_list<std::string_view> args);
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace lotmend::messages
