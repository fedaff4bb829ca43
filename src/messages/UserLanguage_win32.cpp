#include <windows.h>

#include "Messages.h"

namespace lotmend::messages {

// Windows users choose the language of their programs' texts as the display language.
Language UserLanguage() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::kJapanese
                                                                        : Language::kEnglish;
}

}  // namespace lotmend::messages
