#pragma once

#include "Line.h"

namespace lotmend {

// The record code of a line: its first three bytes (fewer when the line is shorter).
inline Line RecordCode(Line line) { return line.substr(0, 3); }

inline constexpr char kOpensParcelCode[] = "D00";
inline constexpr char kClosesParcelCode[] = "D99";
inline bool OpensParcel(Line line) { return RecordCode(line) == kOpensParcelCode; }
inline bool ClosesParcel(Line line) { return RecordCode(line) == kClosesParcelCode; }

// The first byte of both codes: where the line count looks for parcels, it looks first for
// the lines that start with it.
inline constexpr char kParcelCodeStart = 'D';
static_assert(kOpensParcelCode[0] == kParcelCodeStart && kClosesParcelCode[0] == kParcelCodeStart,
              "both parcel codes start with kParcelCodeStart");

// The parcel name text of a D00 line: everything after the code and the character that
// follows it.
inline Line ParcelNameText(Line d00Line) { return d00Line.size() > 4 ? d00Line.substr(4) : Line(); }

}  // namespace lotmend
