#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The texts a face shows the user, in the user's language: English as written in the code,
// or Japanese from the catalogue po/ja.po, which the build turns into a table. No toolkit
// and no gettext library at run time, so that every program stays one file.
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

// Fills a pattern: "%s" takes the next argument, "%2$s" the second (a translation may put
// them in another order), "%%" is "%". Anything else is copied as it stands.
void AppendFormatted(std::string& out, std::string_view pattern,
                     std::initializer_list<std::string_view> args);
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace lotmend::messages
