#include "SurveyRecorder.h"

#include <algorithm>
#include <cstring>

#include "LineSource.h"

namespace lotmend::survey {
namespace {

// An input whose bytes are kept as they are read. The engine may read a file twice (once to
// count its lines): only the last reading is kept.
class WatchedInput final : public ByteSource {
public:
    WatchedInput(std::unique_ptr<ByteSource> source, std::string& bytes)
        : source_(std::move(source)), bytes_(bytes) {
        bytes_.clear();
    }

    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t got = source_->Read(into, size);
        bytes_.append(into, got);
        return got;
    }
    std::filesystem::path Path() const override { return source_->Path(); }
    std::uint64_t SizeHint() const override { return source_->SizeHint(); }
    bool CanRewind() const override { return source_->CanRewind(); }
    void Rewind() override {
        source_->Rewind();
        bytes_.clear();
    }
    bool Changed() const override { return source_->Changed(); }
    // Without it, a copy made from an older version of the file would replace another
    // program's edit.
    std::function<void()> ChangeCheck() const override { return source_->ChangeCheck(); }

private:
    std::unique_ptr<ByteSource> source_;
    std::string& bytes_;
};

class RecordedBytes final : public ByteSource {
public:
    explicit RecordedBytes(const std::string& bytes) : bytes_(bytes) {}
    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, bytes_.size() - at_);
        std::memcpy(into, bytes_.data() + at_, count);
        at_ += count;
        return count;
    }
    std::uint64_t SizeHint() const override { return bytes_.size(); }
    bool CanRewind() const override { return true; }
    void Rewind() override { at_ = 0; }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

Survey ReadSurvey(const CleaningRecord& record) {
    // The lines as the engine cut them: the same reader, over the same bytes.
    LineSource lines(std::make_unique<RecordedBytes>(record.bytes));
    SurveyReader reader(record.parcels);
    do {
        for (Line line; lines.Next(line);) reader.Add(line);
    } while (lines.Refill());
    return reader.Finish();
}

std::unique_ptr<ByteSource> SurveyRecorder::Watch(std::unique_ptr<ByteSource> input) {
    return std::make_unique<WatchedInput>(std::move(input), record_.bytes);
}

CleaningRecord SurveyRecorder::Take() {
    CleaningRecord taken = std::move(record_);
    record_ = {};
    return taken;
}

void SurveyRecorder::RunBegun() {
    record_.parcels.clear();
    face_.RunBegun();
}

void SurveyRecorder::ParcelBegun(Line nameText, std::size_t firstLine) {
    record_.parcels.push_back({firstLine, false, {}});
    face_.ParcelBegun(nameText, firstLine);
}

void SurveyRecorder::ParcelUnclosed(Line nameText, std::size_t firstLine) {
    for (auto record = record_.parcels.rbegin(); record != record_.parcels.rend(); ++record)
        if (record->firstLine == firstLine) {
            record->unclosed = true;
            break;
        }
    face_.ParcelUnclosed(nameText, firstLine);
}

void SurveyRecorder::ParcelCleaned(const CleanedParcel& parcel) {
    // Told once the parcel is written: it is the last begun, or near it.
    for (auto record = record_.parcels.rbegin(); record != record_.parcels.rend(); ++record) {
        if (record->firstLine != parcel.firstLine) continue;
        for (const RemovedPoint& point : parcel.removed)
            record->removed.push_back({point.index, point.closingPoint});
        break;
    }
    if (face_.WantsCleanedParcels()) face_.ParcelCleaned(parcel);
}

}  // namespace lotmend::survey
