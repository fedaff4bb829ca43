#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DuplicatePoints.h"

namespace lotmend {

// One parcel of a run, with the lines removed from it.
struct CleanedParcel {
    std::string_view logLine;  // as logged: "画地:" and the parcel's name
    std::size_t firstLine;     // the index of its D00 line in the input, from 0
    // Indexes count from the D00 line. Empty for a parcel the file ended in.
    const std::vector<RemovedPoint>& removed;
};

// What a cleaning run needs of the window (or whatever stands in for it). Texts are UTF-8.
class CleaningHost {
public:
    virtual ~CleaningHost() = default;

    virtual void ClearLog() = 0;
    virtual void AddLogLine(const std::string& text) = 0;
    // The bar keeps its position inside 0 .. its maximum.
    virtual void SetProgressPosition(std::int64_t position) = 0;
    virtual std::int64_t ProgressPosition() const = 0;
    virtual void SetProgressMax(std::int64_t max) = 0;
    // Returns when the user has closed the message.
    virtual void ShowMessage(const std::string& text) = 0;

    // Called after each piece of the input file (a megabyte) is read or looked at, also while
    // the run counts the lines before it reports anything: where a window checks that it has
    // not gone too long without painting.
    virtual void InputRead() {}

    // For hosts that report what a run removed: asked once per run, and when it says yes,
    // every parcel is handed to ParcelCleaned after its log line. The window says no, and its
    // run does no more work than before.
    virtual bool WantsCleanedParcels() const { return false; }
    virtual void ParcelCleaned(const CleanedParcel& /*parcel*/) {}
};

}  // namespace lotmend
