/*
 * Takes the user's language from the environment's locale variables.
 */
#include <cstdlib>

#include "LocaleLanguage.h"

namespace lotmend::messages {

Language UserLanguage() {
    return LanguageOfLocale(
        MessagesLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

}  // namespace lotmend::messages
