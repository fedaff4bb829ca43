#pragma once

#include "LineList.h"

namespace lotmend {

// The record code of a line: its first three bytes (fewer when the line is shorter).
inline Line RecordCode(Line line) { return line.substr(0, 3); }

inline bool OpensParcel(Line line) { return RecordCode(line) == "D00"; }
inline bool ClosesParcel(Line line) { return RecordCode(line) == "D99"; }

// The parcel name text of a D00 line: everything after the code and the character that
// follows it.
inline Line ParcelNameText(Line d00Line) { return d00Line.size() > 4 ? d00Line.substr(4) : Line(); }

// Where the last line of `text` that closes a parcel starts; nullptr when none does.
inline const char* LastParcelClose(Line text) {
    for (std::size_t at = text.rfind("D99"); at != Line::npos; at = text.rfind("D99", at - 1)) {
        if (at == 0 || text[at - 1] == '\r' || text[at - 1] == '\n') return text.data() + at;
    }
    return nullptr;
}

}  // namespace lotmend
