#include <libintl.h>

#include <clocale>
#include <cstdlib>

#include "LocaleLanguage.h"

namespace lotmend::messages {

Language UserLanguage() {
    return LanguageOfLocale(
        MessagesLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

void UseUserLanguageForSystemTexts() {
    // The messages' category alone: LC_CTYPE and LC_NUMERIC would change how the C library
    // classifies bytes and reads numbers, and the engine's bytes stay bytes. The C library
    // gives its translations in LC_CTYPE's code set, ASCII in the C locale ("???" for
    // Japanese), unless its catalogue is bound to one.
    if (std::setlocale(LC_MESSAGES, "") == nullptr) return;  // no such locale: English
    bind_textdomain_codeset("libc", "UTF-8");
}

}  // namespace lotmend::messages
