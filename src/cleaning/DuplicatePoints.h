#pragma once

#include "LineList.h"

namespace lotmend {

// Cleans one parcel block (D00 line, points, D99 line) in place: drops a last point that
// repeats the first point, then shrinks every run of equal adjacent lines to its first line.
void DeleteDuplicatePoints(TStringList& block);

}  // namespace lotmend
