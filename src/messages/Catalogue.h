#pragma once

#include <cstddef>

namespace lotmend::messages {

// One text of a catalogue: the English text as the code writes it, and its translation.
struct Translation {
    const char* english;
    const char* text;
};

// Made by the build from po/ja.po (CatalogueTable.py), sorted by the English texts' bytes.
extern const Translation kJapanese[];
extern const std::size_t kJapaneseCount;

}  // namespace lotmend::messages
