/*
 * Picks the deciding locale name and compares only its language part, so that "ja_JP.UTF-8" counts
 * as "ja".
 */
#include "LocaleLanguage.h"

namespace lotmend::messages {

Language LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "ja" ? Language::kJapanese : Language::kEnglish;
}

std::string_view MessagesLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return value;
    // LanguageOfLocale turns the empty name into English.
    return {};
}

}  // namespace lotmend::messages
