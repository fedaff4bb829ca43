#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "FileChanges.h"
#include "CleaningHost.h"

// The texts that tell what cleaning a file removes or changes, in the user's language.
// `file` is the file's name as given on the command line.

// The line of a report for one removed line: "FILE:LINE: 画地:NAME: removed TEXT (why)", LINE
// counting the input's lines from 1. Keeps its texts and a buffer for the millions of lines a
// report of a large file may have.
class RemovedLineText {
public:
    RemovedLineText();

    // Appends the line to `out`.
    // `parcelLine` is the parcel's log line.
    void Append(std::string& out, std::string_view file, std::string_view parcelLine,
                const lotmend::CleanedParcel& parcel, const lotmend::RemovedPoint& point);

private:
    const char* repeat_;
    const char* closingPoint_;
    std::string text_;  // the removed line in UTF-8
};

// "FILE: 3 parcels, 2 lines removed".
std::string FileSummary(std::string_view file, std::size_t parcels, std::size_t removedLines);

// What would change in a file: "FILE: would change: 2 lines removed, line breaks made CR LF";
// empty when nothing would.
std::string ChangeVerdict(std::string_view file, const lotmend::FileChanges& changes);

// "FILE: unchanged": a file cleaned in place that cleaning did not change, left as it was.
std::string UnchangedLine(std::string_view file);
