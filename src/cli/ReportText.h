#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "BreakWatch.h"
#include "CleaningHost.h"

// The texts that tell what cleaning a file removes or changes. `file` is the file's name as
// given on the command line.

// One removed line, appended to `out`: "FILE:LINE: 画地:NAME: removed TEXT (why)", LINE
// counting the input's lines from 1.
void AppendRemovedLine(std::string& out, std::string_view file,
                       const lotmend::CleanedParcel& parcel, const lotmend::RemovedPoint& point);

// "FILE: 3 parcels, 2 lines removed".
std::string FileSummary(std::string_view file, std::size_t parcels, std::size_t removedLines);

// What would change in a file: "FILE: would change: 2 lines removed, line breaks made CR LF";
// empty when nothing would.
std::string ChangeVerdict(std::string_view file, const FileChanges& changes);

// "FILE: unchanged": a file cleaned in place that cleaning did not change, left as it was.
std::string UnchangedLine(std::string_view file);
