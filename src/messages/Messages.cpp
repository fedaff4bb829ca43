/*
 * Keeps one language for the whole program and looks texts up in the Japanese table by their
 * English wording. Callers get the table's pointer or their own back.
 */
#include "Messages.h"

#include <algorithm>
#include <cstring>

#include "Catalogue.h"

namespace lotmend::messages {
namespace {

Language inUse = Language::kEnglish;

const char* Japanese(const char* english) {
    const Translation* const end = kJapanese + kJapaneseCount;
    // The binary search needs kJapanese sorted by strcmp on the English text; an entry out of
    // order could be missed and shown in English.
    const Translation* found =
        std::lower_bound(kJapanese, end, english, [](const Translation& entry, const char* key) {
            return std::strcmp(entry.english, key) < 0;
        });
    return found != end && std::strcmp(found->english, english) == 0 ? found->text : english;
}

}  // namespace

void UseLanguage(Language language) { inUse = language; }

const char* Translate(const char* english) {
    return inUse == Language::kJapanese ? Japanese(english) : english;
}

const char* TranslatePlural(const char* singular, const char* plural, std::uintmax_t count) {
    if (inUse == Language::kJapanese) return Japanese(singular);
    return count == 1 ? singular : plural;
}

}  // namespace lotmend::messages
