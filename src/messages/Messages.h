#pragma once

#include <cstdint>

// The texts a face shows the user, in the user's language: English as written in the code,
// or Japanese from the catalogue po/ja.po, which the build turns into a table. No toolkit
// and no gettext library at run time, so that every program stays one file. The texts that
// are Japanese in every language, which scripts match, are FixedTexts.h, WindowTexts.h and
// FileErrorTexts.h.
namespace lotmend::messages {

enum class Language { kEnglish, kJapanese };

// The language the user reads: see UserLanguage_posix.cpp and UserLanguage_win32.cpp.
Language UserLanguage();

// The language the texts are given in from now on; English until this is called.
void UseLanguage(Language language);

// The C library's own texts (strerror's reason a file failed) in the user's language from now
// on, as the messages' locale asks, in UTF-8 as every text here. Windows gives its texts in
// the user's display language already.
void UseUserLanguageForSystemTexts();

// `english` in the language in use: its translation, or itself when the catalogue has none.
// xgettext finds the texts by this name (see po/README).
const char* Translate(const char* english);
// The same for a text that counts something: `singular` or `plural` by `count` in English.
// Japanese has one form for every count.
const char* TranslatePlural(const char* singular, const char* plural, std::uintmax_t count);

}  // namespace lotmend::messages
