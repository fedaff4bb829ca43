#include "RunAhead.h"

#include <utility>

#include "CleaningRun.h"
#include "InputFile.h"
#include "TemporaryFiles.h"

namespace {

// Raised on the second thread when the input turns out not to be a small file.
struct HandedBack {};

// The input of a run made ahead: a small file, read whole. A larger one is handed back, to be
// mapped by the main thread, and no more of it is read.
class SmallInput final : public lotmend::ByteSource {
public:
    explicit SmallInput(const std::filesystem::path& path) : file_(path) {}

    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t got = file_.Read(into, size);
        read_ += got;
        if (read_ >= lotmend::InputFile::kSmallestMapped) throw HandedBack();
        return got;
    }
    std::filesystem::path Path() const override { return file_.Path(); }
    bool Map(std::string_view& /*bytes*/) override { return false; }
    bool Changed() const override { return false; }

private:
    lotmend::InputFile file_;
    std::size_t read_ = 0;
};

}  // namespace

// Keeps a run's events and its output's bytes in a RecordedRun.
class RunRecorder final : public lotmend::CleaningHost, public lotmend::ByteSink {
public:
    RunRecorder(RecordedRun& run, bool wantsCleanedParcels)
        : run_(run), wantsCleanedParcels_(wantsCleanedParcels) {}

    void OutputMade() { Add(Kind::kOutputMade); }
    void Failed(std::exception_ptr failure) { run_.failure_ = std::move(failure); }

    void RunBegun() override { Add(Kind::kRunBegun); }
    void InputRead() override { Add(Kind::kInputRead); }
    void LinesCounted(std::size_t count) override { Add(Kind::kLinesCounted, count); }
    void TextMeasured(const lotmend::TextShape& shape) override {
        Add(Kind::kTextMeasured, shape.crLfBreaks, shape.cutAtNul ? 1 : 0);
    }
    void LinesDone(std::size_t lines) override { Add(Kind::kLinesDone, lines); }
    void ParcelBegun(lotmend::Line nameText, std::size_t firstLine) override {
        Add(Kind::kParcelBegun, Keep(nameText), nameText.size(), firstLine);
    }
    void ParcelUnclosed() override { Add(Kind::kParcelUnclosed); }
    void RunFinished() override { Add(Kind::kRunFinished); }
    bool WantsCleanedParcels() const override { return wantsCleanedParcels_; }
    void ParcelCleaned(const lotmend::CleanedParcel& parcel) override {
        for (const lotmend::RemovedPoint& point : parcel.removed)
            run_.removed_.push_back(
                {point.index, Keep(point.line), point.line.size(), point.closingPoint});
        Add(Kind::kParcelCleaned, Keep(parcel.nameText), parcel.nameText.size(), parcel.firstLine,
            parcel.removed.size());
    }

    void Write(const char* data, std::size_t size) override {
        Add(Kind::kWritten, Keep({data, size}), size);
    }
    void Commit() override { Add(Kind::kCommitted); }

private:
    using Kind = RecordedRun::Kind;

    void Add(Kind kind, std::size_t first = 0, std::size_t second = 0, std::size_t third = 0,
             std::size_t fourth = 0) {
        run_.events_.push_back({kind, first, second, third, fourth});
    }
    // The bytes, copied: the input's and the writer's buffers are gone when the run is played.
    std::size_t Keep(std::string_view bytes) {
        const std::size_t at = run_.text_.size();
        run_.text_.append(bytes);
        return at;
    }

    RecordedRun& run_;
    const bool wantsCleanedParcels_;
};

namespace {

// An output that passes what it is given on to the recorder.
class RecordedOutput final : public lotmend::ByteSink {
public:
    explicit RecordedOutput(RunRecorder& recorder) : recorder_(recorder) {}
    void Write(const char* data, std::size_t size) override { recorder_.Write(data, size); }
    void Commit() override { recorder_.Commit(); }

private:
    RunRecorder& recorder_;
};

// Keeps the run of a small regular file in `run`; returns false for any other file.
bool Record(const std::filesystem::path& input, bool wantsCleanedParcels, RecordedRun& run) {
    // A pipe is left alone: what the second thread read of it would be lost to the main one.
    std::error_code unknown;
    if (!std::filesystem::is_regular_file(input, unknown)) return false;
    RunRecorder recorder(run, wantsCleanedParcels);
    try {
        lotmend::CleanSima([&] { return std::make_unique<SmallInput>(input); },
                           [&] {
                               recorder.OutputMade();
                               return std::make_unique<RecordedOutput>(recorder);
                           },
                           recorder);
    } catch (const HandedBack&) {
        return false;
    } catch (...) {
        recorder.Failed(std::current_exception());
    }
    return true;
}

}  // namespace

void RecordedRun::Play(
    lotmend::CleaningHost& host,
    const std::function<std::unique_ptr<lotmend::ByteSink>()>& makeOutput) const {
    const auto text = [&](std::size_t at, std::size_t size) {
        return lotmend::Line(text_.data() + at, size);
    };
    std::unique_ptr<lotmend::ByteSink> output;
    std::vector<lotmend::RemovedPoint> removed;
    std::size_t nextRemoved = 0;
    for (const Event& event : events_) {
        switch (event.kind) {
            case Kind::kRunBegun:
                host.RunBegun();
                break;
            case Kind::kInputRead:
                host.InputRead();
                break;
            case Kind::kLinesCounted:
                host.LinesCounted(event.first);
                break;
            case Kind::kTextMeasured:
                host.TextMeasured({event.first, event.second != 0});
                break;
            case Kind::kOutputMade:
                output = makeOutput();
                break;
            case Kind::kLinesDone:
                host.LinesDone(event.first);
                break;
            case Kind::kParcelBegun:
                host.ParcelBegun(text(event.first, event.second), event.third);
                break;
            case Kind::kParcelUnclosed:
                host.ParcelUnclosed();
                break;
            case Kind::kParcelCleaned:
                removed.clear();
                for (std::size_t i = 0; i < event.fourth; ++i, ++nextRemoved) {
                    const Removed& point = removed_[nextRemoved];
                    removed.push_back(
                        {point.index, text(point.at, point.size), point.closingPoint});
                }
                host.ParcelCleaned({text(event.first, event.second), event.third, removed});
                break;
            case Kind::kWritten:
                output->Write(text_.data() + event.first, event.second);
                break;
            case Kind::kCommitted:
                output->Commit();
                break;
            case Kind::kRunFinished:
                host.RunFinished();
                break;
        }
    }
    if (failure_) std::rethrow_exception(failure_);
}

void RecordedRun::Clear() {
    events_.clear();
    text_.clear();
    removed_.clear();
    failure_ = nullptr;
}

namespace {

// How far the second thread runs ahead: far enough that neither thread waits for the other
// at every file, not so far that many outputs wait in memory.
constexpr std::size_t kMostAhead = 8;

}  // namespace

RunAhead::RunAhead(std::vector<std::filesystem::path> inputs, bool wantsCleanedParcels)
    : inputs_(std::move(inputs)),
      wantsCleanedParcels_(wantsCleanedParcels),
      done_(inputs_.size()),
      thread_([this] { Work(); }) {}

RunAhead::~RunAhead() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::unique_ptr<RecordedRun> RunAhead::Take(std::size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return made_ > index; });
    taken_ = index + 1;
    std::unique_ptr<RecordedRun> run = std::move(done_[index]);
    lock.unlock();
    changed_.notify_all();  // room for one more ahead
    return run;
}

void RunAhead::GiveBack(std::unique_ptr<RecordedRun> run) {
    run->Clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(run));
}

void RunAhead::Work() {
    // The signals that end the process are handled by the main thread, which knows when a
    // temporary file is being created.
    lotmend::LeaveEndingSignalsToOtherThreads();
    std::unique_lock<std::mutex> lock(mutex_);
    for (std::size_t index = 0; index < inputs_.size(); ++index) {
        changed_.wait(lock, [&] { return ending_ || index < taken_ + kMostAhead; });
        if (ending_) return;
        std::unique_ptr<RecordedRun> run;
        if (!inputs_[index].empty()) {
            if (spare_.empty()) {
                run = std::make_unique<RecordedRun>();
            } else {
                run = std::move(spare_.back());
                spare_.pop_back();
            }
            lock.unlock();
            if (!Record(inputs_[index], wantsCleanedParcels_, *run)) run.reset();
            lock.lock();
        }
        done_[index] = std::move(run);
        made_ = index + 1;
        changed_.notify_all();
    }
}
