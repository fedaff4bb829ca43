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

}  // namespace lotmend
