#include <windows.h>

#include "Messages.h"

namespace lotmend::messages {

// Windows users choose the language of their programs' texts as the display language.
Language UserLanguage() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::kJapanese
                                                                        : Language::kEnglish;
}

// FormatMessageW, asked for no language in particular, looks the system's texts up in the
// thread's language, then the user's: Windows gives them in the user's language already.
void UseUserLanguageForSystemTexts() {}

}  // namespace lotmend::messages
