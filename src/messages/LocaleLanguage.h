#pragma once

#include <string_view>

#include "Messages.h"

namespace lotmend::messages {

// The language a POSIX locale name asks for: Japanese for "ja" and "ja_JP.UTF-8" and the
// like, English for anything else, "C" and "POSIX" among them.
Language LanguageOfLocale(std::string_view locale);

// The locale that decides the messages' language: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty, as gettext takes them; empty when none is. Null means unset.
std::string_view MessagesLocale(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace lotmend::messages
