#pragma once

#include <cstddef>
#include <vector>

#include "ParcelCleaner.h"
#include "Line.h"
#include "LineSource.h"

namespace lotmend {

// One parcel of a run, with the lines removed from it.
struct CleanedParcel {
    Line nameText;          // its D00 line's name text, the bytes as in the file
    std::size_t firstLine;  // the index of its D00 line in the input, from 0
    // Indexes count from the D00 line. Empty for a parcel without a D99.
    const std::vector<RemovedPoint>& removed;
};

// What a cleaning run tells the face that runs it (a window, the command line), as events
// with their data. The face turns them into words, its log, its bar and its messages; the
// engine shows nothing itself.
class CleaningHost {
public:
    virtual ~CleaningHost() = default;

    // The run begins; nothing has been read yet.
    virtual void RunBegun() = 0;
    // The input holds `count` lines; nothing has been written yet.
    virtual void LinesCounted(std::size_t count) = 0;
    // The input lines read so far. Told in batches (see tuning::kLinesPerReport), and always
    // before any other event, so that whenever the run reports, the face knows how far it is.
    virtual void LinesDone(std::size_t lines) = 0;
    // A parcel begins at its D00 line, input line `firstLine` (from 0), whose name text is
    // `nameText`, the bytes as in the file.
    virtual void ParcelBegun(Line nameText, std::size_t firstLine) = 0;
    // The parcel begun at input line `firstLine`, whose name text is `nameText`, has ended
    // without a D99 line (at the next D00 line or at the end of the file); its lines were
    // written as they stand. Told before the next parcel begins.
    virtual void ParcelUnclosed(Line nameText, std::size_t firstLine) = 0;
    // The output is complete and in place. Not told for an output handed on to be put in
    // place later with others (see ByteSink::PutInPlaceLater): whoever puts it there tells.
    virtual void RunFinished() = 0;

    // Called after each read of the input (at most a megabyte), also while the run counts the
    // lines before it reports anything: where a window checks that it has not gone too long
    // without painting.
    virtual void InputRead() {}

    // For faces that report what a run removed (a run's page, the command line's counts):
    // asked once per run, and when it says yes, every parcel is handed to ParcelCleaned once
    // it is written. A face that says no spares the run keeping each parcel's removed lines.
    virtual bool WantsCleanedParcels() const { return false; }

    // For faces that tell whether cleaning changes a file: the shape of the input's text,
    // told with LinesCounted. Found by the same look at the bytes that counts the lines.
    virtual void TextMeasured(const TextShape& /*shape*/) {}
    virtual void ParcelCleaned(const CleanedParcel& /*parcel*/) {}
};

}  // namespace lotmend
