#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "CleaningHost.h"
#include "Survey.h"

namespace lotmend::survey {

// What a cleaning run read and told of its parcels: enough to read the file as a survey
// afterwards, whatever became of the file since (cleaned in place, a pipe read once).
struct CleaningRecord {
    std::string bytes;  // the input, as the run read it
    std::vector<ParcelRecord> parcels;
};

// The survey of the file a run read; raises what the engine's reading raises (it never does
// for bytes the run has read).
Survey ReadSurvey(const CleaningRecord& record);

// Stands between a cleaning run and the face it reports to: hands every event on to the face
// and records the run's input and parcels. The face's run does no other work: which lines
// are removed is the engine's word, told through ParcelCleaned.
class SurveyRecorder final : public CleaningHost {
public:
    explicit SurveyRecorder(CleaningHost& face) : face_(face) {}

    // The run's input, whose bytes are recorded as the run reads them.
    std::unique_ptr<ByteSource> Watch(std::unique_ptr<ByteSource> input);
    // What the run recorded; this recorder starts again empty.
    CleaningRecord Take();

    void RunBegun() override;
    void LinesCounted(std::size_t count) override { face_.LinesCounted(count); }
    void LinesDone(std::size_t lines) override { face_.LinesDone(lines); }
    void ParcelBegun(Line nameText, std::size_t firstLine) override;
    void ParcelUnclosed(Line nameText, std::size_t firstLine) override;
    void RunFinished() override { face_.RunFinished(); }
    void InputRead() override { face_.InputRead(); }
    bool WantsCleanedParcels() const override { return true; }
    void TextMeasured(const TextShape& shape) override { face_.TextMeasured(shape); }
    void ParcelCleaned(const CleanedParcel& parcel) override;

private:
    CleaningHost& face_;
    CleaningRecord record_;
};

}  // namespace lotmend::survey
